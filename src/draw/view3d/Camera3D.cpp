#include "view3d/Camera3D.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "model/GridDB.h"
#include "model/ViewPlaneType.h"

Camera3D InitialCamera(double gridScale) {
  Camera3D camera;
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
  camera.RotationX -= (lastY - y) * 0.1f;
  camera.RotationY -= (lastX - x) * 0.1f;
}

void TranslateDrag(Camera3D& camera, float pressX, float pressY, float x, float y) {
  camera.PanX += x - pressX;
  camera.PanY += pressY - y;
}

void WheelUp(Camera3D& camera) {
  camera.ScaleX *= 1.1f;
  camera.ScaleY *= 1.1f;
  camera.ScaleZ *= 1.1f;
}

bool WheelDown(Camera3D& camera) {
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

void ApplyPerspective(int width, int height) { gluPerspective(30.0, PerspectiveAspect(width, height), 1.0, 2000.0); }

void ApplyViewLighting() {
  const GLfloat specular[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 80);
  const GLfloat light[4] = {200, 200, -1000, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
}

void SceneCentring(GridDB& grid, float out[3]) {
  grid.UpdateBounds();
  out[0] = grid.Lines(kPlaneX).empty() ? 0.0f : -grid.boundXExtent / 2.1f;
  out[1] = grid.Lines(kPlaneStory).empty() ? 0.0f : -grid.boundYExtent / 2.1f;
  out[2] = 0.0f;
}

void ApplyCamera(const Camera3D& camera, GridDB& grid) {
  glTranslatef(0, 0, -1000);
  glTranslatef(camera.PanX, camera.PanY, camera.PanZ);
  glRotatef(camera.RotationX, 1, 0, 0);
  glRotatef(camera.RotationY, 0, 1, 0);
  glRotatef(camera.RotationZ, 0, 0, 1);
  glScalef(camera.ScaleX, camera.ScaleY, camera.ScaleZ);
  float shift[3];
  SceneCentring(grid, shift);
  glTranslatef(shift[0], shift[1], shift[2]);
}
