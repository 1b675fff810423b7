#pragma once

#include <GL/gl.h>

#include <vector>

#include "plane/PlaneSceneRecording.h"
#include "text/BitmapFont.h"

// The OpenGL calls of the plane view's model drawing: straight to OpenGL,
// or, while the model picture is being recorded, into the recording (which
// draws nothing then). Only 2D vertices, as the plane view draws.
//
// While `reach` is set, nothing is drawn or recorded: the places the drawing
// would touch (vertices, rectangle corners, raster positions) are appended
// to it as x, y, 0, the points a pick index bounds an object by.
struct PlaneGl {
  static inline PlaneSceneRecording* target = nullptr;
  static inline std::vector<float>* reach = nullptr;

  static void Color3f(float r, float g, float b) {
    if (reach) return;
    if (target) target->Colour(r, g, b, 1);
    else glColor3f(r, g, b);
  }
  static void Color4f(float r, float g, float b, float a) {
    if (reach) return;
    if (target) target->Colour(r, g, b, a);
    else glColor4f(r, g, b, a);
  }
  static void LineWidth(float width) {
    if (reach) return;
    if (target) target->LineWidth(width);
    else glLineWidth(width);
  }
  static void PointSize(float size) {
    if (reach) return;
    if (target) target->PointSize(size);
    else glPointSize(size);
  }
  static void Enable(GLenum cap) {
    if (reach) return;
    if (target) target->Enable(cap, true);
    else glEnable(cap);
  }
  static void Disable(GLenum cap) {
    if (reach) return;
    if (target) target->Enable(cap, false);
    else glDisable(cap);
  }
  static void BlendFunc(GLenum source, GLenum destination) {
    if (reach) return;
    if (target) target->BlendFunc(source, destination);
    else glBlendFunc(source, destination);
  }
  static void Begin(GLenum mode) {
    if (reach) return;
    if (target) target->Begin(mode);
    else glBegin(mode);
  }
  static void Vertex2f(float x, float y) {
    if (reach) {
      reach->insert(reach->end(), {x, y, 0});
      return;
    }
    if (target) target->Vertex(x, y);
    else glVertex2f(x, y);
  }
  static void End() {
    if (reach) return;
    if (target) target->End();
    else glEnd();
  }
  static void Rectf(float x1, float y1, float x2, float y2) {
    if (reach) {
      reach->insert(reach->end(), {x1, y1, 0, x2, y2, 0});
      return;
    }
    if (target) target->Rect(x1, y1, x2, y2);
    else glRectf(x1, y1, x2, y2);
  }
  // `count` points of two floats each from `xy`, drawn as `mode` through a
  // client vertex array.
  static void DrawArrays(GLenum mode, const float* xy, int count) {
    if (count <= 0) return;
    if (reach) {
      for (int k = 0; k < count; ++k) reach->insert(reach->end(), {xy[2 * k], xy[2 * k + 1], 0});
      return;
    }
    if (target) {
      target->Arrays(mode, xy, count);
      return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
  }
  static void RasterPos2f(float x, float y) {
    if (reach) {
      reach->insert(reach->end(), {x, y, 0});
      return;
    }
    if (target) target->RasterPos(x, y);
    else glRasterPos2f(x, y);
  }
  // PrintBitmapText(font, alignment, "%s", text) at the raster position.
  static void Print(const BitmapFont* font, int alignment, const char* text) {
    if (reach) return;
    if (target) target->Text(font, alignment, text);
    else PrintBitmapText(font, alignment, "%s", text);
  }

  // Translucent drawing, smoothed dots and their end, as GlBlending.h.
  static void BlendOn() {
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  static void SmoothDotsOn() {
    BlendOn();
    Enable(GL_POINT_SMOOTH);
  }
  static void SmoothDotsOff() {
    Disable(GL_POINT_SMOOTH);
    BlendFunc(GL_ZERO, GL_ZERO);
    Disable(GL_BLEND);
  }
};
