#pragma once

#include <GL/gl.h>

// Blending states the drawings of both views switch between.

// Translucent drawing: source alpha over what is there.
inline void BlendOn() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Round, smoothed dots.
inline void SmoothDotsOn() {
  BlendOn();
  glEnable(GL_POINT_SMOOTH);
}

// Ends smoothed dots; the blend factors are left at (zero, zero).
inline void SmoothDotsOff() {
  glDisable(GL_POINT_SMOOTH);
  glBlendFunc(GL_ZERO, GL_ZERO);
  glDisable(GL_BLEND);
}
