#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <QPoint>
#include <cmath>

#include "model/GridDB.h"
#include "view3d/Camera3D.h"
#include "views/3d/TOpenGLForm.h"

// The client pixel (y down) at which the 3D view `view` shows the model
// point (x, y, z), with the view's own projection and camera: where a test
// clicks to reach that point as a user would.
inline QPoint ProjectInView(TOpenGLForm* view, float x, float y, float z) {
  view->makeCurrent();
  GLdouble projection[16], modelview[16];
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  ApplyPerspective(view->width(), view->height());
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  ApplyCamera(view->camera, *GridDB::Instance());
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glPopMatrix();
  view->doneCurrent();
  const GLint viewport[4] = {0, 0, view->width(), view->height()};
  GLdouble wx, wy, wz;
  gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz);
  return QPoint(static_cast<int>(std::lround(wx)), view->height() - static_cast<int>(std::lround(wy)));
}
