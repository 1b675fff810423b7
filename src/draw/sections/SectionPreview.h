#pragma once

#include <array>
#include <vector>

#include "editing/SectionPages.h"

struct BitmapFont;

// The drawing of a cross-section in the section dialog's preview panel:
// the shape of the active page filled in the dialog colour, the bars of the
// concrete pages as red discs and two axes through the centroid labelled
// "Z" and "Y", in an orthographic box fitted to the shape's extents. The
// geometry is given by pure functions; DrawSectionPreview issues the GL
// calls into the current context.

// Width X and height Y of the box that holds the shape of `page`.
struct PreviewExtents {
  float X = 0;
  float Y = 0;
};
PreviewExtents ExtentsOf(int page, const PreviewDimensions& d);

// Scale (model units per pixel) and orthographic box of a w × h panel: the
// extents fill two thirds of it in the tighter direction.
struct PreviewFit {
  float s = 0;
  float W = 0;
  float H = 0;
};
PreviewFit FitPreview(const PreviewExtents& e, int w, int h);

struct PreviewRect {
  float x1, x2, y1, y2;
};
// A ring (inner radius above 0) or a disc (inner radius 0).
struct PreviewCircle {
  float x, y, outer, inner;
};
// The axes: centre and the four arm lengths.
struct PreviewAxes {
  float cx, cy, up, down, right, left;
};

struct PreviewShape {
  std::vector<PreviewRect> rects;
  std::vector<PreviewCircle> circles;
  bool hasAxes = false;
  PreviewAxes axes{};
};

// The single wing's direction on page 13: stem on the right ("+Z") or on
// the left ("-Z ").
enum class WingSide { PlusZ, MinusZ };

PreviewShape ShapeOf(int page, const PreviewDimensions& d, const PreviewExtents& e, WingSide wing = WingSide::PlusZ);

// A bar of the working list: distance from the top edge, from the left end
// of the top edge, and diameter.
struct PreviewBar {
  float top, left, diameter;
};
// The discs of the bars of `page` (none on pages without bars).
std::vector<PreviewCircle> BarsOf(int page, const PreviewDimensions& d, const PreviewExtents& e,
                                  const std::vector<PreviewBar>& bars);

// The angles of the 201 circle segments: from -3.14159 in steps of 0.0314
// while not above 3.14159, in single precision.
const std::vector<float>& SegmentAngles();

// Everything one drawing needs.
struct PreviewScene {
  int page = 0;
  PreviewDimensions dims{};
  PreviewExtents extents{};
  std::array<float, 3> color{1, 0, 1};
  std::vector<PreviewBar> bars;
  WingSide wing = WingSide::PlusZ;
};

// Clears to white and draws the scene into a w × h viewport of the current
// context; `font` (may be null) writes the axis labels.
void DrawSectionPreview(const PreviewScene& scene, int w, int h, const BitmapFont* font);
