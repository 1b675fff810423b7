#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <QPoint>
#include <cmath>

#include "model/GridDB.h"
#include "view3d/Camera3D.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

// The projection and model-view matrices with which the 3D view `view`
// draws the model: its own perspective and camera.
struct ViewMatrices {
  GLdouble projection[16];
  GLdouble modelview[16];
  GLint viewport[4];
};
inline ViewMatrices MatricesOfView(TOpenGLForm* view) {
  ViewMatrices m{};
  view->makeCurrent();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  ApplyPerspective(view->width(), view->height());
  glGetDoublev(GL_PROJECTION_MATRIX, m.projection);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  ApplyCamera(view->camera, *GridDB::Instance());
  glGetDoublev(GL_MODELVIEW_MATRIX, m.modelview);
  glPopMatrix();
  view->doneCurrent();
  m.viewport[0] = 0;
  m.viewport[1] = 0;
  m.viewport[2] = view->width();
  m.viewport[3] = view->height();
  return m;
}

// The client pixel (y down) at which the 3D view `view` shows the model
// point (x, y, z), with the view's own projection and camera: where a test
// clicks to reach that point as a user would.
inline QPoint ProjectInView(TOpenGLForm* view, float x, float y, float z) {
  const ViewMatrices m = MatricesOfView(view);
  GLdouble wx, wy, wz;
  gluProject(x, y, z, m.modelview, m.projection, m.viewport, &wx, &wy, &wz);
  return QPoint(static_cast<int>(std::lround(wx)), view->height() - static_cast<int>(std::lround(wy)));
}

// The widget point (fractions kept) at which the plane view `plane` shows
// the plane point (u, v), through the view's own pointer mapping with its
// zoom and pan: where a test points to reach that point as a user would.
inline QPointF PlanePointInView(TChildForm* plane, double u, double v) {
  const auto origin = plane->PlanePointAt(0, 0);
  const auto far = plane->PlanePointAt(100, 100);
  const qreal ratio = plane->devicePixelRatioF();
  return QPointF((u - origin[0]) * 100 / (far[0] - origin[0]) / ratio,
                 (v - origin[1]) * 100 / (far[1] - origin[1]) / ratio);
}

// The same point rounded to the widget pixel the pointer is on.
inline QPoint PlanePixelInView(TChildForm* plane, double u, double v) {
  const QPointF at = PlanePointInView(plane, u, v);
  return QPoint(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
}
