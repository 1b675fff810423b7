/*
 * Checks the conversion of a pointer position in window pixels to plane coordinates, with values
 * worked out for an 840 x 502 window. The grid must be fitted to the window first and then to the
 * view plane, since the mapping uses the scale and view edges these calls leave in the shared
 * GridDB.
 */
#include "plane/PlaneMapping.h"

#include <gtest/gtest.h>

#include "model/GridDB.h"
#include "model/ViewPlaneType.h"
#include "support/ModelFixture.h"

class PlaneMappingTest : public ModelFixture {};

TEST_F(PlaneMappingTest, DefaultGridIn840By502) {
  GridDB& grid = *GridDB::Instance();
  grid.FitToClient(840, 502);
  EXPECT_NEAR(grid.scale, 0.896414, 1e-6);

  grid.FitView(kPlaneZ, 840, 502);
  EXPECT_NEAR(grid.viewLeft, -256.494, 1e-3);
  EXPECT_NEAR(grid.viewRight, 496.494, 1e-3);
  EXPECT_NEAR(grid.viewBottom, -45, 1e-3);
  EXPECT_NEAR(grid.viewTop, 405, 1e-3);
  // Pointer y counts down from the window top, so v = (502 - 251) * 0.896414 - 45 = 180.
  PlanePoint centre = PointerToPlane(grid, kPlaneZ, 502, 420, 251, 1, 1, 0, 0);
  EXPECT_NEAR(centre.u, 120, 1e-3);
  EXPECT_NEAR(centre.v, 180, 1e-3);
  EXPECT_NEAR(PointerToPlane(grid, kPlaneZ, 502, 420, 0, 1, 1, 0, 0).v, 405, 1e-3);
  // Zoom scales about the plane origin, not the pointer.
  PlanePoint zoomed = PointerToPlane(grid, kPlaneZ, 502, 420, 251, 1.1f, 1.1f, 0, 0);
  // 120 / 1.1 and 180 / 1.1.
  EXPECT_NEAR(zoomed.u, 109.091, 1e-3);
  EXPECT_NEAR(zoomed.v, 163.636, 1e-3);
  // Pan is subtracted last.
  PlanePoint panned = PointerToPlane(grid, kPlaneZ, 502, 420, 251, 1, 1, 20, -10);
  EXPECT_NEAR(panned.u, 100, 1e-3);
  EXPECT_NEAR(panned.v, 190, 1e-3);

  // The story plane is drawn from the window top: Z grows downward.
  grid.FitView(kPlaneStory, 840, 502);
  centre = PointerToPlane(grid, kPlaneStory, 502, 420, 251, 1, 1, 0, 0);
  // Here y is not flipped: v = 251 * 0.896414 - 105 = 120.
  EXPECT_NEAR(centre.u, 120, 1e-3);
  EXPECT_NEAR(centre.v, 120, 1e-3);
  EXPECT_NEAR(PointerToPlane(grid, kPlaneStory, 502, 420, 0, 1, 1, 0, 0).v, -105, 1e-3);
  EXPECT_NEAR(PointerToPlane(grid, kPlaneStory, 502, 420, 502, 1, 1, 0, 0).v, 345, 1e-3);
}

TEST_F(PlaneMappingTest, EachStepIsRoundedToSinglePrecision) {
  GridDB& grid = *GridDB::Instance();
  grid.FitToClient(840, 502);
  grid.FitView(kPlaneX, 840, 502);
  const int x = 333, y = 77;
  const float placed = static_cast<float>(x * grid.scale + grid.viewLeft);
  const float expectedU = placed / 1.3f - 0.7f;
  const float placedV = static_cast<float>((502 - y) * grid.scale + grid.viewBottom);
  const float expectedV = placedV / 1.3f - 0.7f;
  const PlanePoint point = PointerToPlane(grid, kPlaneX, 502, x, y, 1.3f, 1.3f, 0.7f, 0.7f);
  // Exact equality is intended: the position is rounded to float before the division by zoom, and
  // keeping more precision up to the end could change the last bit.
  EXPECT_EQ(point.u, expectedU);
  EXPECT_EQ(point.v, expectedV);
}
