#include "model/InclinedPlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr float kTol = 1e-3f;
const float kRoot2 = std::sqrt(2.0f);

void ExpectVec(const Vec3f& actual, const Vec3f& expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(actual[i], expected[i], kTol) << what << " component " << i;
  }
}

struct BuiltCase {
  const char* label;
  float a, b, c, d;
  float box[6];  // x min, x max, y min, y max, z min, z max
  Vec3f corner1, corner2, corner3, corner4;
  Vec3f origin;
  float width, height;
  Vec3f horizontalAxis, verticalAxis;
};

// One row per clipping case (X, Z or Y direction contained), each with and
// without a corner that has to be pulled back onto the box.
const BuiltCase kBuiltCases[] = {
    // Contains X: y + z - 300 = 0 in the default model box.
    {"x-parallel", 0, 1, 1, -300, {0, 240, 0, 360, 0, 240},
     {0, 60, 240}, {0, 300, 0}, {240, 300, 0}, {240, 60, 240},
     {0, 60, 240}, 240, 339.411f, {1, 0, 0}, {0, 1 / kRoot2, -1 / kRoot2}},
    // Same plane with a lower box: corner 2 is limited to y = 200, z = 100.
    {"x-parallel limited", 0, 1, 1, -300, {0, 240, 0, 200, 0, 240},
     {0, 60, 240}, {0, 200, 100}, {240, 200, 100}, {240, 60, 240},
     {0, 60, 240}, 240, 197.990f, {1, 0, 0}, {0, 1 / kRoot2, -1 / kRoot2}},
    // A horizontal plane y = 100 also passes the first test.
    {"horizontal", 0, 1, 0, -100, {0, 240, 0, 360, 0, 240},
     {0, 100, 240}, {0, 100, 0}, {240, 100, 0}, {240, 100, 240},
     {0, 100, 240}, 240, 240, {1, 0, 0}, {0, 0, -1}},
    // Contains Z: x + y - 240 = 0.
    {"z-parallel", 1, 1, 0, -240, {0, 240, 0, 360, 0, 240},
     {0, 240, 240}, {0, 240, 0}, {240, 0, 0}, {240, 0, 240},
     {240, 0, 240}, 240, 339.411f, {0, 0, -1}, {-1 / kRoot2, 1 / kRoot2, 0}},
    // x + y - 400 = 0: at x = 0 the plane leaves the box at y = 360.
    {"z-parallel limited", 1, 1, 0, -400, {0, 240, 0, 360, 0, 240},
     {40, 360, 240}, {40, 360, 0}, {240, 160, 0}, {240, 160, 240},
     {240, 160, 240}, 240, 282.843f, {0, 0, -1}, {-1 / kRoot2, 1 / kRoot2, 0}},
    // Contains Y (vertical plane): x + z - 240 = 0.
    {"y-parallel", 1, 0, 1, -240, {0, 240, 0, 360, 0, 240},
     {0, 360, 240}, {240, 360, 0}, {240, 0, 0}, {0, 0, 240},
     {0, 0, 240}, 339.411f, 360, {1 / kRoot2, 0, -1 / kRoot2}, {0, 1, 0}},
    // x + z - 300 = 0: at z = 0 the plane leaves the box at x = 240, z = 60.
    {"y-parallel limited", 1, 0, 1, -300, {0, 240, 0, 360, 0, 240},
     {60, 360, 240}, {240, 360, 60}, {240, 0, 60}, {60, 0, 240},
     {60, 0, 240}, 254.558f, 360, {1 / kRoot2, 0, -1 / kRoot2}, {0, 1, 0}},
};

InclinedPlane Build(const BuiltCase& row) {
  InclinedPlane plane("P", row.a, row.b, row.c, row.d);
  plane.SetBounds(row.box[0], row.box[1], row.box[2], row.box[3], row.box[4], row.box[5]);
  return plane;
}

TEST(InclinedPlaneTest, BuildsRectangleAxesAndOffsetsForEachParallelCase) {
  for (const BuiltCase& row : kBuiltCases) {
    SCOPED_TRACE(row.label);
    const InclinedPlane plane = Build(row);
    ASSERT_TRUE(plane.IsBuilt());

    ExpectVec(plane.corner1, row.corner1, "corner 1");
    ExpectVec(plane.corner2, row.corner2, "corner 2");
    ExpectVec(plane.corner3, row.corner3, "corner 3");
    ExpectVec(plane.corner4, row.corner4, "corner 4");
    ExpectVec(plane.origin, row.origin, "origin");
    ExpectVec(plane.horizontalAxis, row.horizontalAxis, "horizontal axis");
    ExpectVec(plane.verticalAxis, row.verticalAxis, "vertical axis");

    EXPECT_NEAR(plane.Width(), row.width, kTol);
    EXPECT_NEAR(plane.Height(), row.height, kTol);
    EXPECT_EQ(plane.rectangle[0][0], 0.0f);
    EXPECT_EQ(plane.rectangle[0][1], 0.0f);
    EXPECT_EQ(plane.rectangle[1][1], 0.0f);
    EXPECT_EQ(plane.rectangle[2][0], plane.Width());
    EXPECT_EQ(plane.rectangle[3][0], 0.0f);
    EXPECT_EQ(plane.rectangle[3][1], plane.Height());

    const auto dot = [](const Vec3f& p, const Vec3f& q) {
      return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
    };
    EXPECT_NEAR(plane.horizontalOffset, dot(row.horizontalAxis, row.origin), 1e-2);
    EXPECT_NEAR(plane.verticalOffset, dot(row.verticalAxis, row.origin), 1e-2);
    EXPECT_DOUBLE_EQ(plane.negatedD, -row.d);

    // Every corner lies on the plane and inside the box.
    for (const Vec3f& corner : {plane.corner1, plane.corner2, plane.corner3, plane.corner4}) {
      EXPECT_TRUE(plane.Contains(corner[0], corner[1], corner[2], 0.01f));
    }
  }
}

TEST(InclinedPlaneTest, PlaneCoordinatesMapCornersOntoTheRectangle) {
  for (const BuiltCase& row : kBuiltCases) {
    SCOPED_TRACE(row.label);
    const InclinedPlane plane = Build(row);
    ASSERT_TRUE(plane.IsBuilt());
    const float w = plane.Width();
    const float h = plane.Height();
    // The origin corner is (0, 0); the corner opposite to it is (W, H).
    const Vec3f& o = plane.origin;
    EXPECT_NEAR(plane.PlaneU(o[0], o[1], o[2]), 0, kTol);
    EXPECT_NEAR(plane.PlaneV(o[0], o[1], o[2]), 0, kTol);
    // Corner 1 is the origin in the first case (opposite: corner 3), corner 4
    // in the other two (opposite: corner 2).
    const Vec3f& far = plane.origin == plane.corner1 ? plane.corner3 : plane.corner2;
    EXPECT_NEAR(plane.PlaneU(far[0], far[1], far[2]), w, kTol);
    EXPECT_NEAR(plane.PlaneV(far[0], far[1], far[2]), h, kTol);
  }
  // The worked example in detail: corner 4 is along the horizontal edge,
  // corner 2 along the vertical one.
  const InclinedPlane plane = Build(kBuiltCases[0]);
  EXPECT_NEAR(plane.PlaneU(240, 60, 240), 240, kTol);
  EXPECT_NEAR(plane.PlaneV(240, 60, 240), 0, kTol);
  EXPECT_NEAR(plane.PlaneU(0, 300, 0), 0, kTol);
  EXPECT_NEAR(plane.PlaneV(0, 300, 0), 339.411f, kTol);
  // Midpoint of the plane's surface.
  EXPECT_NEAR(plane.PlaneU(120, 180, 120), 120, kTol);
  EXPECT_NEAR(plane.PlaneV(120, 180, 120), 169.706f, kTol);
}

TEST(InclinedPlaneTest, PlanesThatCannotBeShownStayUnbuilt) {
  struct Row {
    const char* label;
    float a, b, c, d;
  };
  const Row rows[] = {
      {"oblique to every axis", 1, 1, 1, -300},
      {"first case with b = 0", 0, 0, 1, -100},
      {"second case with b = 0", 1, 0, 0, -100},
      {"first case limited with c = 0", 0, 1, 0, -500},
      {"misses the box", 0, 1, 1, -1000},
      {"all coefficients zero", 0, 0, 0, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    InclinedPlane plane("Q", row.a, row.b, row.c, row.d);
    plane.SetBounds(0, 240, 0, 360, 0, 240);
    EXPECT_FALSE(plane.IsBuilt());
    EXPECT_EQ(plane.Width(), 0.0f);
    EXPECT_EQ(plane.Height(), 0.0f);
    EXPECT_FALSE(std::isnan(plane.PlaneU(10, 20, 30)));
    // The box is stored whatever happens.
    EXPECT_EQ(plane.yMax, 360.0f);
  }
}

TEST(InclinedPlaneTest, RebuildingWithABoxThePlaneMissesDropsTheOldRectangle) {
  InclinedPlane plane("R", 0, 1, 1, -300);
  plane.SetBounds(0, 240, 0, 360, 0, 240);
  ASSERT_TRUE(plane.IsBuilt());
  plane.SetBounds(0, 240, 0, 50, 0, 50);  // y + z never reaches 300 here
  EXPECT_FALSE(plane.IsBuilt());
  EXPECT_EQ(plane.Width(), 0.0f);
  EXPECT_EQ(plane.Height(), 0.0f);
  EXPECT_EQ(plane.horizontalOffset, 0.0);
}

TEST(InclinedPlaneTest, ContainsNeedsTheResidualBelowToleranceAndThePointInTheBox) {
  InclinedPlane plane("C", 0, 1, 1, -300);
  plane.SetBounds(0, 240, 0, 360, 0, 240);
  EXPECT_EQ(plane.name, "C");

  EXPECT_TRUE(plane.Contains(100, 150, 150, 0.5f));
  EXPECT_TRUE(plane.Contains(100, 150.25f, 150, 0.5f));   // residual 0.25
  EXPECT_FALSE(plane.Contains(100, 150.5f, 150, 0.5f));   // residual equals the tolerance
  EXPECT_FALSE(plane.Contains(100, 149, 150, 0.5f));
  // Box bounds are included, points beyond them are not.
  EXPECT_TRUE(plane.Contains(0, 60, 240, 0.5f));
  EXPECT_TRUE(plane.Contains(240, 300, 0, 0.5f));
  EXPECT_FALSE(plane.Contains(-1, 150, 150, 0.5f));
  EXPECT_FALSE(plane.Contains(241, 150, 150, 0.5f));
  EXPECT_FALSE(plane.Contains(100, 310, -10, 0.5f));
  EXPECT_FALSE(plane.Contains(100, -10, 310, 0.5f));
}

}  // namespace
