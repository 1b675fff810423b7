/*
 * Turns the camera's plain numbers into fixed-function OpenGL matrices and light state. Input
 * handlers only change the Camera3D passed to them; nothing reaches OpenGL until the Apply
 * functions run on the current context. ApplyPerspective and ApplyCamera multiply onto whichever
 * matrix is current, so the caller must select the matrix mode and load its starting matrix first.
 * The framing zoom and the camera transform share one distance and field of view, so they must
 * change together.
 */
#include "view3d/Camera3D.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "model/GridDB.h"
#include "model/ViewPlaneType.h"

#include <algorithm>
#include <cmath>

namespace {

// The perspective's vertical angle of view in degrees, and how far the
// camera stands back from the point the building turns about.
constexpr double kFieldOfView = 30.0;
constexpr float kCameraDistance = 1000.0f;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

Camera3D InitialCamera(double gridScale) {
  Camera3D camera;
  // A zero, negative or NaN scale fails the comparison and gives zoom 1; a scale of 50 gives 0.02.
  const float zoom = gridScale > 0 ? static_cast<float>(1.0 / gridScale) : 1.0f;
  camera.ScaleX = camera.ScaleY = camera.ScaleZ = zoom;
  return camera;
}

void ApplyCameraKey(Camera3D& camera, CameraKey key) {
  switch (key) {
    case CameraKey::Left: camera.RotationY -= 5; break;
    case CameraKey::Right: camera.RotationY += 5; break;
    case CameraKey::Up: camera.RotationX -= 5; break;
    case CameraKey::Down: camera.RotationX += 5; break;
    case CameraKey::A: camera.PanZ -= 5; break;
    case CameraKey::D: camera.PanZ += 5; break;
    case CameraKey::E: camera.PanX -= 5; break;
    case CameraKey::Q: camera.PanX += 5; break;
    case CameraKey::S: camera.PanY -= 5; break;
    case CameraKey::W: camera.PanY += 5; break;
    case CameraKey::Other: break;
  }
}

void RotateDrag(Camera3D& camera, float lastX, float lastY, float x, float y) {
  // Each call adds to the angle, so the last position must move on with every step: y from 100 to
  // 130 adds 3 degrees.
  camera.RotationX -= (lastY - y) * 0.1f;
  camera.RotationY -= (lastX - x) * 0.1f;
}

void TranslateDrag(Camera3D& camera, float pressX, float pressY, float x, float y) {
  // Adds the whole distance since the press, so calling it repeatedly during one drag would count
  // earlier movement again.
  camera.PanX += x - pressX;
  camera.PanY += pressY - y;
}

void WheelUp(Camera3D& camera) {
  camera.ScaleX *= 1.1f;
  camera.ScaleY *= 1.1f;
  camera.ScaleZ *= 1.1f;
}

bool WheelDown(Camera3D& camera) {
  // Written as a negation so that NaN is refused too.
  if (!(camera.ScaleX > 0)) return false;
  const float f = static_cast<float>(1.0 / 1.1);
  camera.ScaleX *= f;
  camera.ScaleY *= f;
  camera.ScaleZ *= f;
  return true;
}

double PerspectiveAspect(int width, int height) {
  return height == 0 ? 1.0 : static_cast<double>(width) / height;
}

void ApplyPerspective(int width, int height) {
  gluPerspective(kFieldOfView, PerspectiveAspect(width, height), 1.0, 2000.0);
}

void ApplyViewLighting() {
  const GLfloat specular[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 80);
  const GLfloat light[4] = {200, 200, -1000, 0};
  // OpenGL transforms this direction by the model-view matrix current at the call, so calling
  // before or after ApplyCamera lights the scene differently.
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  glEnable(GL_LIGHT0);
  // ApplyCamera's scaling also changes the length of normals; without this, brightness would vary
  // with zoom.
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
}

void SceneCentring(GridDB& grid, float out[3]) {
  grid.UpdateBounds();
  out[0] = grid.Lines(kPlaneX).empty() ? 0.0f : -(grid.boundXMin + grid.boundXMax) / 2;
  out[1] = grid.Lines(kPlaneStory).empty() ? 0.0f : -(grid.boundYMin + grid.boundYMax) / 2;
  out[2] = grid.Lines(kPlaneZ).empty() ? 0.0f : -(grid.boundZMin + grid.boundZMax) / 2;
}

float FramingZoom(GridDB& grid, int width, int height) {
  const float most = InitialCamera(grid.scale).ScaleX;
  grid.UpdateBounds();
  const double x = grid.boundXExtent, y = grid.boundYExtent, z = grid.boundZExtent;
  const double radius = std::sqrt(x * x + y * y + z * z) / 2;
  if (!(radius > 0) || !std::isfinite(radius)) return most;
  // The half angles of view: 15 degrees upward, as wide as the aspect
  // makes it sideways; the narrower one holds the sphere, with a margin.
  const double up = std::tan(kFieldOfView / 2 * kPi / 180);
  const double side = up * PerspectiveAspect(width, height);
  const double narrower = std::min(up, side);
  // Sine from tangent: a sphere touches the view cone at distance times sine. In a square view,
  // radius 1000 gives 0.95 * 1000 * 0.2588 / 1000, about 0.246.
  const double sine = narrower / std::sqrt(1 + narrower * narrower);
  const double fit = 0.95 * kCameraDistance * sine / radius;
  return fit < most ? static_cast<float>(fit) : most;
}

void ApplyCamera(const Camera3D& camera, GridDB& grid) {
  // Vertices meet these calls last to first: centring, zoom, rotations, then pan, which therefore
  // follows the screen axes however the building is turned.
  glTranslatef(0, 0, -kCameraDistance);
  glTranslatef(camera.PanX, camera.PanY, camera.PanZ);
  glRotatef(camera.RotationX, 1, 0, 0);
  glRotatef(camera.RotationY, 0, 1, 0);
  glRotatef(camera.RotationZ, 0, 0, 1);
  glScalef(camera.ScaleX, camera.ScaleY, camera.ScaleZ);
  float shift[3];
  SceneCentring(grid, shift);
  glTranslatef(shift[0], shift[1], shift[2]);
}
