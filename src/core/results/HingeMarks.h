#pragma once

#include <array>
#include <string>

// The geometry of the result displays' plastic-hinge marks and of the plane
// view's hinge legend, apart from any drawing: the views turn these points
// into line strips and loops.
namespace HingeMarks {

using Point2 = std::array<float, 2>;
using Point3 = std::array<float, 3>;
// A closed square: four corners and the first one again.
using Square2 = std::array<Point2, 5>;
using Square3 = std::array<Point3, 5>;

// A model point's two coordinates in grid plane kind `viewType`: (z, y) in
// an x plane (0), (x, z) in a story plane (1), (x, y) in a z plane (2) and
// in any other kind (the inclined plane has its own stored projections).
Point2 ReduceToPlane(int viewType, float x, float y, float z);

// The legend row of the plane view, in model units of the unzoomed window:
// a circle, a square and a bar of the size a hinge of the standard size
// shows, and where the legend text starts.
struct LegendRow {
  Point2 circleCentre{};
  float radius = 0;
  Point2 squareCentre{};
  float halfSide = 0;
  Point2 barFrom{}, barTo{};
  Point2 textAt{};
};
// The row for plane kind `viewType` shown through the window with left edge
// `left`, bottom edge `bottom` and top edge `top`, `scale` model units per
// pixel and zoom factor `zoom`. The circle stays 220 pixels right of the
// left edge; spacing and sizes grow with the zoom. The row sits 25 zoomed
// pixels inside the bottom edge, in the story plane (drawn top down) inside
// the top edge, the text's baseline 5 zoomed pixels below the row.
LegendRow LegendPlaces(int viewType, double left, double bottom, double top, double scale, double zoom);

// The 21 points of the legend circle around `centre`, angles from −3.14159
// in steps of 0.314.
std::array<Point2, 21> LegendCircle(const Point2& centre, float radius);

// The axis-parallel square of half side h around (cx, cy), starting at the
// upper right corner and turning left: (+h, +h), (−h, +h), (−h, −h),
// (+h, −h), (+h, +h). A negative h gives the same square.
Square2 SquareMark(float cx, float cy, float h);

// A panel's mark in space: c + h·D1 … c + h·D4, c + h·D1, with D1 … D4
// the corner directions (`edgeDirections` entries 4 to 7).
Square3 PanelMark(const Point3& centre, const std::array<Point3, 8>& edgeDirections, float h);

// A joint's mark of half size r around its displaced node P: a square in
// the plane of constant x ("RX"), y ("RY") or z ("RZ"); for any other
// released rotation, a square in the plane through P normal to
// n = axisPoint − P. A normal along x or zero gives the "RX" square, one
// along z the "RZ" square: the plane rule has no solution there.
Square3 JointMark(const Point3& P, const std::string& releasedDof, const Point3& axisPoint, float r);

// Gives the five hinge-symbol scales (line-element circles, squares and
// axial bars, panel and joint marks) one value, model units of symbol
// size per unit of hinge value.
void SetHingeSymbolScale(float scale);

}  // namespace HingeMarks
