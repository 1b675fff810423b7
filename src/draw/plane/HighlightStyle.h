#pragma once

#include <GL/gl.h>

// The GL state the selection highlights of both views share: translucent
// fills and dashed lines (pattern 0x5555, one or three pixels per dash).
namespace highlight_style {

inline constexpr GLushort kDashPattern = 0x5555;
// The grey of an area's dashed diagonals.
inline constexpr float kGrey = 0.2f;

inline void BlendOn() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

inline void DashesOn(int factor) {
  glLineStipple(factor, kDashPattern);
  glEnable(GL_LINE_STIPPLE);
}

}  // namespace highlight_style
