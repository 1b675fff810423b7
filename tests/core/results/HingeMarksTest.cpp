/*
 * Checks the shapes drawn for plastic hinges against corner coordinates worked out by hand: the
 * legend row, flat square marks, and the panel and joint marks placed in space. Most checks call
 * the HingeMarks functions directly with plain numbers. Those that build a panel or write the
 * shared scale settings run on the model fixture instead. Squares come back as five vertices, the
 * last repeating the first so that the outline closes, and vertex order is checked along with
 * position.
 */
#include "results/HingeMarks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/NodeDB.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneType.h"
#include "support/ModelFixture.h"

namespace {

using HingeMarks::Point2;
using HingeMarks::Point3;

void ExpectSquare(const HingeMarks::Square3& got, const Point3 (&want)[5]) {
  for (int k = 0; k < 5; ++k)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[k][a], want[k][a], 2e-3) << "vertex " << k << " axis " << a;
}

TEST(HingeMarksTest, PlaneReductionDropsTheCoordinateAlongTheNormal) {
  struct Case {
    int type;
    Point2 want;
  };
  // The pair is not always in x, y order: the x plane gives (z, y), so (1, 2, 3) becomes (3, 2),
  // while the story plane gives (x, z).
  for (Case c : {Case{kPlaneX, {3, 2}}, Case{kPlaneStory, {1, 3}}, Case{kPlaneZ, {1, 2}}}) {
    const Point2 p = HingeMarks::ReduceToPlane(c.type, 1, 2, 3);
    EXPECT_EQ(p, c.want) << "plane " << c.type;
  }
}

TEST(HingeMarksTest, LegendRowSitsInsideTheBottomEdgeOrTheStoryPlanesTopEdge) {
  // s = 0.9: z plane window left −195, bottom −45; story plane top −105.
  const auto z = HingeMarks::LegendPlaces(kPlaneZ, -195, -45, 400, 0.9, 1);
  EXPECT_NEAR(z.circleCentre[0], 3, 1e-4);
  EXPECT_NEAR(z.circleCentre[1], -22.5, 1e-4);
  EXPECT_NEAR(z.radius, 4.5, 1e-5);
  EXPECT_NEAR(z.squareCentre[0], 21, 1e-4);
  EXPECT_NEAR(z.halfSide, 4.5, 1e-5);
  EXPECT_NEAR(z.barFrom[0], 39, 1e-4);
  EXPECT_NEAR(z.barTo[0], 48, 1e-4);
  EXPECT_NEAR(z.barTo[1], -22.5, 1e-4);
  EXPECT_NEAR(z.textAt[0], 57, 1e-4);
  EXPECT_NEAR(z.textAt[1], -27, 1e-4);

  const auto story = HingeMarks::LegendPlaces(kPlaneStory, -195, 400, -105, 0.9, 1);
  EXPECT_NEAR(story.circleCentre[1], -82.5, 1e-4);
  // The text offset changes sign here: 4.5 is added to the row's −82.5, where the z plane
  // subtracts it from −22.5.
  EXPECT_NEAR(story.textAt[1], -78, 1e-4);
  EXPECT_NEAR(story.textAt[0], 57, 1e-4);

  // Zoom 2: the anchor stays, spacing and sizes double.
  const auto zoomed = HingeMarks::LegendPlaces(kPlaneX, -195, -45, 400, 0.9, 2);
  EXPECT_NEAR(zoomed.circleCentre[0], 3, 1e-4);
  // Only x stays fixed under zoom. The gap to the bottom edge doubles from 22.5 to 45, which
  // brings the row to −45 + 45 = 0.
  EXPECT_NEAR(zoomed.circleCentre[1], 0, 1e-4);
  EXPECT_NEAR(zoomed.radius, 9, 1e-5);
  EXPECT_NEAR(zoomed.squareCentre[0], 39, 1e-4);
  EXPECT_NEAR(zoomed.textAt[0], 111, 1e-4);
  EXPECT_NEAR(zoomed.textAt[1], -9, 1e-4);

  const auto circle = HingeMarks::LegendCircle(z.circleCentre, z.radius);
  for (const Point2& p : circle) EXPECT_NEAR(std::hypot(p[0] - 3, p[1] + 22.5), 4.5, 1e-4);
  // The outline starts at the leftmost point of the circle.
  EXPECT_NEAR(circle[0][0], 3 - 4.5, 1e-4);
}

TEST(HingeMarksTest, SquareMarkIsTheSameForEitherSign) {
  const auto a = HingeMarks::SquareMark(20, 60, 9);
  // A half side of −9 flips both offsets, so the walk begins at the opposite corner (11, 51), two
  // places further on in want. The modulus is 4 because the fifth vertex is only the repeated
  // first.
  const auto b = HingeMarks::SquareMark(20, 60, -9);
  const Point2 want[5] = {{29, 69}, {11, 69}, {11, 51}, {29, 51}, {29, 69}};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(a[k], want[k]);
  // The negative value runs the other way round the same four corners.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(b[k], want[(k + 2) % 4]);
}

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F to share one
// suite.
class HingeMarksModelTest : public ModelFixture {};

TEST_F(HingeMarksModelTest, PanelMarkFollowsTheUndeformedCornerDirections) {
  NodeDB& nodes = *NodeDB::Instance();
  auto node = [&](int number, float x, float y) {
    auto* n = new Node(number, x, y, 0);
    nodes.AppendPrimeNode(n);
    return n;
  };
  auto* panel = new PanelElement(kPlaneZ, node(1, 0, 0), node(2, 40, 0), node(3, 40, 120), node(4, 0, 120));
  ElementDB::Instance()->panels.push_back(panel);
  // Refreshes the edge directions that PanelMark takes below, so it has to run after the corners
  // are set. The panel measures 40 by 120, yet the mark is a true square of side 18: the
  // directions steer it and the edge lengths do not stretch it.
  panel->ComputeEdgeDirections();
  const auto strip = HingeMarks::PanelMark({20, 60, 0}, panel->edgeDirections, 9);
  const Point3 want[5] = {{11, 51, 0}, {29, 51, 0}, {29, 69, 0}, {11, 69, 0}, {11, 51, 0}};
  ExpectSquare(strip, want);
}

TEST(HingeMarksTest, JointMarkByReleasedRotationAndByThePlaneNormal) {
  struct Case {
    const char* name;
    // A released rotation fixes the square's plane by itself and the axis point is ignored. With
    // "0" the plane passes through P, and its normal is axis minus P.
    std::string dof;
    Point3 P, axis;
    Point3 want[5];
  };
  const Case cases[] = {
      {"RX", "RX", {40, 120, 0}, {0, 0, 0}, {{40, 129, 9}, {40, 111, 9}, {40, 111, -9}, {40, 129, -9}, {40, 129, 9}}},
      {"RY", "RY", {0, 0, 0}, {0, 0, 0}, {{9, 0, 9}, {9, 0, -9}, {-9, 0, -9}, {-9, 0, 9}, {9, 0, 9}}},
      {"RZ", "RZ", {0, 0, 0}, {0, 0, 0}, {{9, 9, 0}, {9, -9, 0}, {-9, -9, 0}, {-9, 9, 0}, {9, 9, 0}}},
      {"plane y + z = 300",
       "0",
       {0, 60, 240},
       {0, 61, 241},
       {{9, 53.636f, 246.364f},
        {9, 66.364f, 233.636f},
        {-9, 66.364f, 233.636f},
        {-9, 53.636f, 246.364f},
        {9, 53.636f, 246.364f}}},
      // Normal (1, 0, 1): z = 10 − x through (5, 0, 5).
      {"plane x + z = 10",
       "0",
       {5, 0, 5},
       {6, 0, 6},
       {{11.364f, 9, -1.364f}, {11.364f, -9, -1.364f}, {-1.364f, -9, 11.364f}, {-1.364f, 9, 11.364f},
        {11.364f, 9, -1.364f}}},
      // Normal (1, 1, 0): y = 10 − x through (5, 5, 0).
      {"plane x + y = 10",
       "0",
       {5, 5, 0},
       {6, 6, 0},
       {{11.364f, -1.364f, 9}, {11.364f, -1.364f, -9}, {-1.364f, 11.364f, -9}, {-1.364f, 11.364f, 9},
        {11.364f, -1.364f, 9}}},
      // No solution along x, along z or for a zero normal.
      {"normal along x", "0", {1, 2, 3}, {5, 2, 3}, {{1, 11, 12}, {1, -7, 12}, {1, -7, -6}, {1, 11, -6}, {1, 11, 12}}},
      {"zero normal", "0", {1, 2, 3}, {1, 2, 3}, {{1, 11, 12}, {1, -7, 12}, {1, -7, -6}, {1, 11, -6}, {1, 11, 12}}},
      {"normal along z", "0", {1, 2, 3}, {1, 2, 7}, {{10, 11, 3}, {10, -7, 3}, {-8, -7, 3}, {-8, 11, 3}, {10, 11, 3}}},
      {"normal along y", "0", {1, 2, 3}, {1, 9, 3}, {{1 + 9, 2, 3 + 9}, {10, 2, -6}, {-8, 2, -6}, {-8, 2, 12}, {10, 2, 12}}},
  };
  // For a slanted normal the half side is shared between two axes: 9/√2 = 6.364 turns y = 60 and z
  // = 240 into 53.636 and 246.364. A zero normal gives the same square as a normal along x.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mark = HingeMarks::JointMark(c.P, c.dof, c.axis, 9);
    ExpectSquare(mark, c.want);
    for (const auto& p : mark)
      for (float v : p) EXPECT_TRUE(std::isfinite(v));
  }
}

// The scales are static members, so one call changes the marks of all elements of these kinds.
TEST_F(HingeMarksModelTest, OneSymbolScaleSetsAllFive) {
  HingeMarks::SetHingeSymbolScale(900);
  EXPECT_EQ(LineElement::circleScale, 900);
  EXPECT_EQ(LineElement::squareScale, 900);
  EXPECT_EQ(LineElement::axialScale, 900);
  EXPECT_EQ(PanelElement::markerScale, 900);
  EXPECT_EQ(JointElement::markerScale, 900);
}

}  // namespace
