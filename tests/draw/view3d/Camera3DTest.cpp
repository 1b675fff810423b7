/*
 * Checks the numbers behind the 3D camera: its start zoom from the grid scale, the zoom that
 * frames the grid, the shift that centres it, and the steps made by keys, drags and the wheel. The
 * grid tests work on the shared GridDB instance and change its lines in place without putting them
 * back themselves. After new lines are set, FitToClient runs before grid.scale is used. The input
 * tests need no grid and apply free functions to a local Camera3D.
 */
#include "view3d/Camera3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "model/GridDB.h"
#include "model/ViewPlaneType.h"
#include "support/ModelFixture.h"

namespace {

class Camera3DTest : public ModelFixture {};

TEST_F(Camera3DTest, ANewViewOfTheDefaultGridZoomsByTheInverseScaleAndTurnsAboutTheGridsMiddle) {
  GridDB& grid = *GridDB::Instance();
  grid.FitToClient(840, 502);
  // The zoom below is the inverse of this scale, 1 / 0.896414 = 1.115556, so a wrong scale stops
  // the test here.
  ASSERT_NEAR(grid.scale, 0.896414, 1e-6);
  const Camera3D camera = InitialCamera(grid.scale);
  EXPECT_NEAR(camera.ScaleX, 1.115556, 1e-5);
  EXPECT_FLOAT_EQ(camera.ScaleY, camera.ScaleX);
  EXPECT_FLOAT_EQ(camera.ScaleZ, camera.ScaleX);
  EXPECT_EQ(camera.RotationX + camera.RotationY + camera.RotationZ, 0.0f);
  EXPECT_EQ(camera.PanX + camera.PanY + camera.PanZ, 0.0f);
  float shift[3];
  SceneCentring(grid, shift);
  // The shift is minus the middle of the grid in each direction, here 120, 180 and 120, which
  // brings the middle to the origin.
  EXPECT_NEAR(shift[0], -120, 1e-3);
  EXPECT_NEAR(shift[1], -180, 1e-3);
  EXPECT_NEAR(shift[2], -120, 1e-3);
}

// The framing zoom shows the sphere around the grid's box inside the
// narrower angle of view; the same building in other units gets the zoom
// divided by their factor, and a zoom above 1 ÷ the grid scale is never
// taken. A grid that starts far from the origin is centred all the same.
TEST_F(Camera3DTest, TheFramingZoomFitsTheGridsBoxWhateverItsUnitAndPlace) {
  GridDB& grid = *GridDB::Instance();
  struct Case {
    float factor, offset;
  };
  for (const Case c : {Case{1, 0}, Case{100, 0}, Case{1000, 0}, Case{100, 50000}}) {
    SCOPED_TRACE(c.factor);
    // With factor 100 and offset 50000 the lines are at 50000 and 51800, so the middle is 50900
    // and the expected shift -50900. The storey direction gets no offset.
    grid.gridLines[kPlaneX] = {c.offset, 18 * c.factor + c.offset};
    grid.gridLines[kPlaneStory] = {0, 10 * c.factor};
    grid.gridLines[kPlaneZ] = {c.offset, 16 * c.factor + c.offset};
    grid.FitToClient(840, 502);
    const float zoom = FramingZoom(grid, 600, 700);
    // The small factor allows for float rounding when the zoom equals the limit.
    EXPECT_LE(zoom, 1 / grid.scale * 1.000001);
    // The sphere's radius on the screen, seen 1000 away: at most the
    // sine of the narrower half angle (sideways, the view being taller
    // than wide) times the distance.
    const double radius = zoom * c.factor * std::sqrt(18.0 * 18 + 10 * 10 + 16 * 16) / 2;
    // The vertical half angle is 15 degrees; 600 / 700 narrows its tangent to about 0.230
    // sideways. Dividing by the root of 1 + side * side turns that tangent into the sine, so the
    // radius may reach about 224.
    const double side = std::tan(15 * 3.14159265358979 / 180) * 600 / 700;
    EXPECT_LE(radius, 1000 * side / std::sqrt(1 + side * side));
    // Without a lower bound a tiny zoom would pass too; the sphere has to fill at least nine
    // tenths of the room.
    EXPECT_GT(radius, 0.9 * 1000 * side / std::sqrt(1 + side * side));
    float shift[3];
    SceneCentring(grid, shift);
    EXPECT_FLOAT_EQ(shift[0], -(9 * c.factor + c.offset));
    EXPECT_FLOAT_EQ(shift[2], -(8 * c.factor + c.offset));
  }
  // A flat, wide grid: 1 ÷ the grid scale already shows it.
  grid.gridLines[kPlaneX] = {0, 100};
  grid.gridLines[kPlaneStory] = {0, 1};
  grid.gridLines[kPlaneZ] = {0, 1};
  grid.FitToClient(840, 502);
  // The sphere has a radius of about 50 and alone would allow a zoom near 5.2, so the inverse grid
  // scale is the smaller value and wins.
  EXPECT_FLOAT_EQ(FramingZoom(grid, 1200, 700), static_cast<float>(1 / grid.scale));
}

TEST_F(Camera3DTest, AnEmptyGridDirectionCentresByZero) {
  GridDB& grid = *GridDB::Instance();
  grid.gridLines[kPlaneX].clear();
  float shift[3];
  SceneCentring(grid, shift);
  // A direction without lines has no middle to take and must give exactly zero, while the other
  // directions are still centred.
  EXPECT_EQ(shift[0], 0.0f);
  EXPECT_NEAR(shift[1], -180, 1e-3);
}

TEST_F(Camera3DTest, KeysTurnAndPanByFiveAndLeftThenRightRestores) {
  struct Case {
    CameraKey key;
    // A pointer to member lets one loop check a different field for each key.
    float Camera3D::*field;
    float change;
  };
  const Case cases[] = {
      {CameraKey::Left, &Camera3D::RotationY, -5}, {CameraKey::Right, &Camera3D::RotationY, 5},
      {CameraKey::Up, &Camera3D::RotationX, -5},   {CameraKey::Down, &Camera3D::RotationX, 5},
      {CameraKey::A, &Camera3D::PanZ, -5},         {CameraKey::D, &Camera3D::PanZ, 5},
      {CameraKey::E, &Camera3D::PanX, -5},         {CameraKey::Q, &Camera3D::PanX, 5},
      {CameraKey::S, &Camera3D::PanY, -5},         {CameraKey::W, &Camera3D::PanY, 5},
  };
  for (const Case& c : cases) {
    // A fresh camera for each key keeps the steps from adding up, and its angles and pans start at
    // zero, so the field equals the change.
    Camera3D camera = InitialCamera(0.5);
    ApplyCameraKey(camera, c.key);
    EXPECT_FLOAT_EQ(camera.*c.field, c.change);
  }
  Camera3D camera = InitialCamera(0.5);
  camera.RotationY = 12.5f;
  ApplyCameraKey(camera, CameraKey::Left);
  ApplyCameraKey(camera, CameraKey::Right);
  EXPECT_FLOAT_EQ(camera.RotationY, 12.5f);
  const Camera3D before = camera;
  ApplyCameraKey(camera, CameraKey::Other);
  // Comparing the whole object catches a change in any field, including the scales that the table
  // does not cover.
  EXPECT_EQ(0, std::memcmp(&before, &camera, sizeof camera));
}

TEST_F(Camera3DTest, DragsRotateByATenthDegreePerPixelAndPanByThePixelDifference) {
  Camera3D camera;
  RotateDrag(camera, 100, 100, 110, 100);
  EXPECT_FLOAT_EQ(camera.RotationY, 1.0f);
  EXPECT_FLOAT_EQ(camera.RotationX, 0.0f);
  // The drag starts where the last one ended, and its 20 pixels in y turn about x by 2 degrees
  // without needing a reset.
  RotateDrag(camera, 110, 100, 110, 120);
  EXPECT_FLOAT_EQ(camera.RotationX, 2.0f);

  Camera3D pan;
  TranslateDrag(pan, 200, 300, 300, 250);
  EXPECT_FLOAT_EQ(pan.PanX, 100.0f);
  // Window y grows downwards, so going from 300 to 250 is a move up and pans by +50.
  EXPECT_FLOAT_EQ(pan.PanY, 50.0f);
}

TEST_F(Camera3DTest, WheelUpAlwaysZoomsAndWheelDownOnlyWhileScaleXIsPositive) {
  Camera3D camera = InitialCamera(1.0);
  WheelUp(camera);
  EXPECT_FLOAT_EQ(camera.ScaleZ, 1.1f);
  EXPECT_TRUE(WheelDown(camera));
  EXPECT_NEAR(camera.ScaleY, 1.0f, 1e-6);
  // ScaleX alone decides: with ScaleY at 3 the step is still refused, and the refusal leaves both
  // scales as they were.
  for (float scale : {0.0f, -2.0f}) {
    camera.ScaleX = scale;
    camera.ScaleY = 3;
    EXPECT_FALSE(WheelDown(camera));
    EXPECT_EQ(camera.ScaleX, scale);
    EXPECT_EQ(camera.ScaleY, 3.0f);
  }
}

TEST_F(Camera3DTest, AZeroClientHeightUsesAspectOne) {
  // A height of zero would otherwise be a division by zero, so the aspect falls back to 1.
  EXPECT_DOUBLE_EQ(PerspectiveAspect(662, 0), 1.0);
  EXPECT_DOUBLE_EQ(PerspectiveAspect(662, 331), 2.0);
}

}  // namespace
