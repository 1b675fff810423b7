/*
 * Turns a page number and its dimensions into rectangles, circles and centroid axes, and paints
 * them with OpenGL. ExtentsOf gives the box, FitPreview scales the panel to it, and ShapeOf and
 * BarsOf place the geometry in the box with the origin at its lower left corner and y upwards.
 * DrawSectionPreview takes the extents from the scene rather than working them out, so the caller
 * must fill them in for the same page and dimensions.
 */
#include "sections/SectionPreview.h"

#include <GL/gl.h>

#include <cmath>

#include "text/BitmapFont.h"

namespace {

using namespace PreviewDimension;

// Axis arms run 15 % past the edge of the shape: an edge 10 from the centroid gets an arm of 11.5.
constexpr float kArm = 1.15f;

bool HasBars(int page) { return page == 11 || page == 12 || page == 13 || page == 14 || page == 16; }

// The I shape of page 3 and the shear wall of page 16, centred on X/2. The
// web counts at its own middle between the flanges, as the section classes
// take it.
PreviewShape IShape(const PreviewDimensions& d, const PreviewExtents& e) {
  const double T3 = d[t3], T2 = d[t2], TF = d[tf], TW = d[tw], T2B = d[t2b], TFB = d[tfb];
  const float c = e.X / 2;
  PreviewShape shape;
  // The web rectangle runs the full height and overlaps both flanges. One flat colour hides this,
  // but the area below must count only the web between the flanges.
  shape.rects = {
      {static_cast<float>(c - T2 / 2), static_cast<float>(c + T2 / 2), static_cast<float>(T3 - TF),
       static_cast<float>(T3)},
      {static_cast<float>(c - TW / 2), static_cast<float>(c + TW / 2), 0.0f, static_cast<float>(T3)},
      {static_cast<float>(c - T2B / 2), static_cast<float>(c + T2B / 2), 0.0f, static_cast<float>(TFB)},
  };
  const double web = T3 - TF - TFB;
  const float A = static_cast<float>(T2 * TF + T2B * TFB + web * TW);
  // Sum of area times middle height over the total area. With T3 = 10, both flanges 4 by 1 and TW
  // = 1, the web is 8 high, A = 16 and ybar = (38 + 2 + 40) / 16 = 5.
  const float ybar =
      static_cast<float>(((T3 - TF / 2) * T2 * TF + (TFB / 2) * T2B * TFB + (TFB + web / 2) * web * TW) / A);
  shape.hasAxes = true;
  // The order is centre, then up, down, right, left. The side arms use half of the extents' width,
  // so they also pass the wider flange.
  shape.axes = {c, ybar, static_cast<float>((T3 - ybar) * kArm), ybar * kArm, c * kArm, c * kArm};
  return shape;
}

// The tees of pages 10 and 12; the stem counts at its own middle below the
// flange. The concrete stem stops at the flange.
PreviewShape Tee(const PreviewDimensions& d, bool stemToFlange) {
  const double T3 = d[t3], T2 = d[t2], TF = d[tf], TW = d[tw];
  PreviewShape shape;
  shape.rects = {
      {0.0f, static_cast<float>(T2), static_cast<float>(T3 - TF), static_cast<float>(T3)},
      {static_cast<float>(T2 / 2 - TW / 2), static_cast<float>(T2 / 2 + TW / 2), 0.0f,
       static_cast<float>(stemToFlange ? T3 - TF : T3)},
  };
  // The bounding rectangle less the gaps on both sides of the stem. T2 = 8, T3 = 10, TF = 2, TW =
  // 2 gives A = 80 - 48 = 32 and ybar = (9 * 16 + 4 * 16) / 32 = 6.5. The result is the same for
  // both values of stemToFlange.
  const float A = static_cast<float>(T2 * T3 - (T2 - TW) * (T3 - TF));
  const float xbar = static_cast<float>(T2 / 2);
  const float ybar = static_cast<float>(((T3 - TF / 2) * T2 * TF + ((T3 - TF) / 2) * TW * (T3 - TF)) / A);
  shape.hasAxes = true;
  shape.axes = {xbar, ybar, static_cast<float>((T3 - ybar) * kArm), ybar * kArm,
                static_cast<float>((T2 - xbar) * kArm), xbar * kArm};
  return shape;
}

// Axes for shapes whose centroid lies in the middle of their box, so opposite arms are equal.
PreviewAxes Symmetric(double width, double height) {
  const float hx = static_cast<float>(width / 2), hy = static_cast<float>(height / 2);
  return {hx, hy, hy * kArm, hy * kArm, hx * kArm, hx * kArm};
}

// Emits four vertices and no more: call it between glBegin(GL_QUADS) and glEnd, with the corners
// in order around the outline.
void Quad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  glVertex2f(x1, y1);
  glVertex2f(x2, y2);
  glVertex2f(x3, y3);
  glVertex2f(x4, y4);
}

void DrawCircle(const PreviewCircle& c) {
  // Must equal the step in SegmentAngles, so that each quad ends about where the next begins; a
  // smaller value would leave gaps.
  const float step = 0.0314f;
  glBegin(GL_QUADS);
  for (float a : SegmentAngles()) {
    const float b = a + step;
    const float ox1 = c.x + c.outer * std::cos(a), oy1 = c.y + c.outer * std::sin(a);
    const float ox2 = c.x + c.outer * std::cos(b), oy2 = c.y + c.outer * std::sin(b);
    if (c.inner > 0 || c.inner < 0) {
      Quad(ox1, oy1, ox2, oy2, c.x + c.inner * std::cos(b), c.y + c.inner * std::sin(b),
           c.x + c.inner * std::cos(a), c.y + c.inner * std::sin(a));
    } else {
      // Without an inner radius both inner corners fall on the centre and the quad becomes a
      // triangle.
      Quad(ox1, oy1, ox2, oy2, c.x, c.y, c.x, c.y);
    }
  }
  glEnd();
}

}  // namespace

PreviewExtents ExtentsOf(int page, const PreviewDimensions& d) {
  switch (page) {
    case 3:
    case 16:
      // The wider flange sets the width; IShape centres both flanges on half of it.
      return {static_cast<float>(d[t2] > d[t2b] ? d[t2] : d[t2b]), static_cast<float>(d[t3])};
    case 5:
    case 9:
    case 14:
      return {static_cast<float>(d[t3]), static_cast<float>(d[t3])};
    case 4:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
      return {static_cast<float>(d[t2]), static_cast<float>(d[t3])};
    case 15:
      // Pages for which ShapeOf has no shape still get a box with a size, which keeps the scale in
      // FitPreview above zero.
      return {1, 1};
    default:
      return {10, 10};
  }
}

// Both w and h are divisors and must be above zero. Extents of 20 by 40 in a 300 by 200 panel give
// sx = 0.1 and sy = 0.3; the larger wins, so the box is 90 by 60 and the height of 40 fills two
// thirds of it.
PreviewFit FitPreview(const PreviewExtents& e, int w, int h) {
  const float sy = 1.5f * e.Y / static_cast<float>(h);
  const float sx = 1.5f * e.X / static_cast<float>(w);
  PreviewFit fit;
  fit.s = sy < sx ? sx : sy;
  fit.W = static_cast<float>(w) * fit.s;
  fit.H = static_cast<float>(h) * fit.s;
  return fit;
}

PreviewShape ShapeOf(int page, const PreviewDimensions& d, const PreviewExtents& e, WingSide wing) {
  const double T3 = d[t3], T2 = d[t2], TF = d[tf], TW = d[tw];
  const float f3 = static_cast<float>(T3), f2 = static_cast<float>(T2), ff = static_cast<float>(TF),
              fw = static_cast<float>(TW);
  PreviewShape shape;
  switch (page) {
    case 3:
    case 16:
      return IShape(d, e);
    case 4:
      shape.rects = {{0, f2, f3 - ff, f3}, {0, fw, 0, f3}, {f2 - fw, f2, 0, f3}, {0, f2, 0, ff}};
      shape.hasAxes = true;
      shape.axes = Symmetric(T2, T3);
      return shape;
    case 5:
      // t3 is the outer diameter and tw the wall thickness, so the inner radius is t3 / 2 - tw.
      shape.circles = {{f3 / 2, f3 / 2, f3 / 2, f3 / 2 - fw}};
      shape.hasAxes = true;
      shape.axes = Symmetric(T3, T3);
      return shape;
    case 6: {
      shape.rects = {{0, fw, 0, f3}, {0, f2, 0, ff}};
      // The upright leg counts at full height and the flange only beyond it, so the shared corner
      // is not counted twice.
      const double A = T3 * TW + (T2 - TW) * TF;
      const float ybar = static_cast<float>(((T3 / 2) * T3 * TW + (TF / 2) * (T2 - TW) * TF) / A);
      const float xbar = static_cast<float>(((T2 + TW) / 2 * (T2 - TW) * TF + (TW / 2) * T3 * TW) / A);
      shape.hasAxes = true;
      shape.axes = {xbar, ybar, (f3 - ybar) * kArm, ybar * kArm, (f2 - xbar) * kArm, xbar * 1.2f};
      return shape;
    }
    case 7:
    case 11:
      shape.rects = {{0, f2, 0, f3}};
      shape.hasAxes = true;
      shape.axes = Symmetric(T2, T3);
      return shape;
    case 8: {
      shape.rects = {{0, f2, f3 - ff, f3}, {0, fw, 0, f3}, {0, f2, 0, ff}};
      // The bounding rectangle less the opening between the flanges. T3 = 10, T2 = 6, TF = 1, TW =
      // 2 gives A = 60 - 32 = 28 and xbar = (32 + 20) / 28, about 1.86.
      const double A = T3 * T2 - (T3 - 2 * TF) * (T2 - TW);
      const float xbar = static_cast<float>(((T2 + TW) / 2 * 2 * TF * (T2 - TW) + (TW / 2) * T3 * TW) / A);
      const float ybar = f3 / 2;
      shape.hasAxes = true;
      shape.axes = {xbar, ybar, (f3 - ybar) * kArm, ybar * kArm, (f2 - xbar) * kArm, xbar * kArm};
      return shape;
    }
    case 9:
    case 14:
      shape.circles = {{f3 / 2, f3 / 2, f3 / 2, 0}};
      shape.hasAxes = true;
      shape.axes = Symmetric(T3, T3);
      return shape;
    case 10:
      return Tee(d, false);
    case 12:
      return Tee(d, true);
    case 13: {
      const bool left = wing == WingSide::MinusZ;
      shape.rects = {left ? PreviewRect{0, fw, 0, f3} : PreviewRect{f2 - fw, f2, 0, f3}, {0, f2, f3 - ff, f3}};
      const double A = T3 * TW + (T2 - TW) * TF;
      const float ybar = static_cast<float>(((T3 - TF / 2) * TF * (T2 - TW) + (T3 / 2) * T3 * TW) / A);
      // The two cases mirror each other. With T3 = 10, T2 = 6, TF = TW = 2 the area is 28; xbar is
      // 52 / 28 with the stem on the left and 116 / 28 on the right, which add up to T2.
      const float xbar =
          static_cast<float>(left ? ((T2 + TW) / 2 * TF * (T2 - TW) + (TW / 2) * T3 * TW) / A
                                  : ((T2 - TW / 2) * T3 * TW + (T2 - TW) / 2 * TF * (T2 - TW)) / A);
      shape.hasAxes = true;
      shape.axes = {xbar, ybar, (f3 - ybar) * kArm, ybar * kArm, (f2 - xbar) * kArm, xbar * kArm};
      return shape;
    }
    default:
      return shape;
  }
}

std::vector<PreviewCircle> BarsOf(int page, const PreviewDimensions& d, const PreviewExtents& e,
                                  const std::vector<PreviewBar>& bars) {
  std::vector<PreviewCircle> discs;
  if (!HasBars(page)) return discs;
  // Bars are measured from the end of the top edge, which on page 16 may lie inside the box. With
  // t2 = 4 and t2b = 10 the top edge starts at x0 = 5 - 2 = 3.
  const float x0 = page == 16 ? e.X / 2 - static_cast<float>(d[t2]) / 2 : 0.0f;
  // The distance from the top becomes a height: t3 = 20 and top = 3 put the centre at y = 17.
  for (const PreviewBar& bar : bars)
    discs.push_back({x0 + bar.left, static_cast<float>(d[t3]) - bar.top, bar.diameter / 2, 0});
  return discs;
}

const std::vector<float>& SegmentAngles() {
  static const std::vector<float> angles = [] {
    std::vector<float> out;
    // The rounded running sum decides how many angles pass the end test; computing them as index
    // times step, or in double, could change the count.
    for (float a = -3.14159f; a <= 3.14159f; a += 0.0314f) out.push_back(a);
    return out;
  }();
  return angles;
}

// Needs the target context current. It replaces both matrices and leaves depth test and lighting
// off, so other drawing in this context must set its own state.
void DrawSectionPreview(const PreviewScene& scene, int w, int h, const BitmapFont* font) {
  const PreviewFit fit = FitPreview(scene.extents, w, h);
  glClearColor(1, 1, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without the depth test the later drawing covers the earlier: shape, then bars, then axes.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The box is in model units, so the geometry needs no scaling, only the shift below that centres
  // the extents.
  glOrtho(0, fit.W, 0, fit.H, 0, 1000);
  glViewport(0, 0, w, h);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef((fit.W - scene.extents.X) / 2, (fit.H - scene.extents.Y) / 2, 0);

  const PreviewShape shape = ShapeOf(scene.page, scene.dims, scene.extents, scene.wing);
  glColor3f(scene.color[0], scene.color[1], scene.color[2]);
  glBegin(GL_QUADS);
  for (const PreviewRect& r : shape.rects) Quad(r.x1, r.y1, r.x2, r.y1, r.x2, r.y2, r.x1, r.y2);
  glEnd();
  for (const PreviewCircle& c : shape.circles) DrawCircle(c);

  glColor3f(1, 0, 0);
  for (const PreviewCircle& c : BarsOf(scene.page, scene.dims, scene.extents, scene.bars)) DrawCircle(c);

  if (shape.hasAxes) {
    const PreviewAxes& a = shape.axes;
    // Arrowheads on both axes take their size from the upward arm. They sit at the left and the
    // top end, so Z points left and Y up.
    const float m = 0.05f * a.up;
    glColor3f(0, 0, 0);
    glLineWidth(2);
    glBegin(GL_LINES);
    glVertex2f(a.cx - a.left, a.cy);
    glVertex2f(a.cx + a.right, a.cy);
    glVertex2f(a.cx - a.left, a.cy);
    glVertex2f(a.cx - a.left + m, a.cy + m);
    glVertex2f(a.cx - a.left, a.cy);
    glVertex2f(a.cx - a.left + m, a.cy - m);
    glVertex2f(a.cx, a.cy - a.down);
    glVertex2f(a.cx, a.cy + a.up);
    glVertex2f(a.cx, a.cy + a.up);
    glVertex2f(a.cx + m, a.cy + a.up - m);
    glVertex2f(a.cx, a.cy + a.up);
    glVertex2f(a.cx - m, a.cy + a.up - m);
    glEnd();
    glLineWidth(1);
    // The raster position takes on the current colour, so black must be set before this call.
    // Alignment -1 ends the "Z" at this point, clear of the arrow; 0 centres the "Y" over its
    // axis.
    glRasterPos2f(a.cx - 1.03f * a.left, a.cy);
    PrintBitmapText(font, -1, "Z");
    glRasterPos2f(a.cx, a.cy + 1.05f * a.up);
    PrintBitmapText(font, 0, "Y");
  }
  glFlush();
}
