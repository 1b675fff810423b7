/*
 * Computes the corner points of hinge marks and of the hinge legend as plain float arrays and
 * draws nothing itself. The square outlines repeat their first corner so that a line strip closes
 * them. The geometry functions depend on their arguments alone, so they can be called in any
 * order; SetHingeSymbolScale is the one that changes shared state, held by three element classes.
 */
#include "results/HingeMarks.h"

#include <cmath>

#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneType.h"

namespace HingeMarks {

Point2 ReduceToPlane(int viewType, float x, float y, float z) {
  switch (viewType) {
    case kPlaneX:
      return {z, y};
    case kPlaneStory:
      return {x, z};
    default:
      return {x, y};
  }
}

// The start offset is in unzoomed pixels, everything after it in zoomed ones. With left 10, scale
// 0.5 and zoom 2, x0 is 120 and zs is 1: the square is centred at 140, the bar runs from 160 to
// 170 and the text starts at 180.
LegendRow LegendPlaces(int viewType, double left, double bottom, double top, double scale, double zoom) {
  const double zs = zoom * scale;
  const double x0 = left + 220 * scale;
  double y0, yt;
  if (viewType == kPlaneStory) {
    // The story plane's vertical axis runs down the screen.
    y0 = top + 25 * zs;
    yt = top + 30 * zs;
  } else {
    y0 = bottom + 25 * zs;
    yt = bottom + 20 * zs;
  }
  auto f = [](double v) { return static_cast<float>(v); };
  LegendRow row;
  row.circleCentre = {f(x0), f(y0)};
  row.radius = f(5 * zs);
  row.squareCentre = {f(x0 + 20 * zs), f(y0)};
  row.halfSide = f(5 * zs);
  row.barFrom = {f(x0 + 40 * zs), f(y0)};
  row.barTo = {f(x0 + 50 * zs), f(y0)};
  row.textAt = {f(x0 + 60 * zs), f(yt)};
  return row;
}

std::array<Point2, 21> LegendCircle(const Point2& centre, float radius) {
  std::array<Point2, 21> points{};
  for (int k = 0; k < 21; ++k) {
    // The last angle is -3.14159 + 6.28 = 3.13841, about 0.003 short of a full turn, so the points
    // need a loop rather than a strip to close.
    const float t = -3.14159f + 0.314f * static_cast<float>(k);
    points[static_cast<std::size_t>(k)] = {centre[0] + radius * std::cos(t), centre[1] + radius * std::sin(t)};
  }
  return points;
}

Square2 SquareMark(float cx, float cy, float h) {
  return {Point2{cx + h, cy + h}, Point2{cx - h, cy + h}, Point2{cx - h, cy - h}, Point2{cx + h, cy - h},
          Point2{cx + h, cy + h}};
}

Square3 PanelMark(const Point3& c, const std::array<Point3, 8>& d, float h) {
  Square3 out{};
  for (int k = 0; k < 5; ++k) {
    // k % 4 makes k = 4 read entry 4 again, which closes the square.
    const Point3& D = d[static_cast<std::size_t>(4 + k % 4)];
    out[static_cast<std::size_t>(k)] = {c[0] + h * D[0], c[1] + h * D[1], c[2] + h * D[2]};
  }
  return out;
}

namespace {

Square3 Close(const Point3& a, const Point3& b, const Point3& c, const Point3& d) { return {a, b, c, d, a}; }

Square3 RxSquare(const Point3& P, float r) {
  return Close({P[0], P[1] + r, P[2] + r}, {P[0], P[1] - r, P[2] + r}, {P[0], P[1] - r, P[2] - r},
               {P[0], P[1] + r, P[2] - r});
}

Square3 RySquare(const Point3& P, float r) {
  return Close({P[0] + r, P[1], P[2] + r}, {P[0] + r, P[1], P[2] - r}, {P[0] - r, P[1], P[2] - r},
               {P[0] - r, P[1], P[2] + r});
}

Square3 RzSquare(const Point3& P, float r) {
  return Close({P[0] + r, P[1] + r, P[2]}, {P[0] + r, P[1] - r, P[2]}, {P[0] - r, P[1] - r, P[2]},
               {P[0] - r, P[1] + r, P[2]});
}

}  // namespace

Square3 JointMark(const Point3& P, const std::string& releasedDof, const Point3& axisPoint, float r) {
  // The three named rotations are settled before axisPoint is looked at, so it has no effect on
  // them.
  if (releasedDof == "RX") return RxSquare(P, r);
  if (releasedDof == "RY") return RySquare(P, r);
  if (releasedDof == "RZ") return RzSquare(P, r);

  const double nx = axisPoint[0] - P[0], ny = axisPoint[1] - P[1], nz = axisPoint[2] - P[2];
  // The plane through P is nx*x + ny*y + nz*z + m = 0; the branches below solve it for one
  // coordinate.
  const double m = -(nx * P[0] + ny * P[1] + nz * P[2]);
  constexpr double kTiny = 0.00001;
  // The limit is absolute, in model units, and keeps the divisions below away from a zero divisor.
  const bool zx = std::fabs(nx) < kTiny, zy = std::fabs(ny) < kTiny, zz = std::fabs(nz) < kTiny;
  auto f = [](double v) { return static_cast<float>(v); };
  if (zx) {
    // Along z (or zero): no y can be solved for.
    if (zy) return zz ? RxSquare(P, r) : RzSquare(P, r);
    // t shortens the step in z so that the tilted side still has half length r. With n = (0, 3, 4)
    // and r = 5, t is 3 and y changes by -4, a distance of 5.
    const double t = r * ny / std::sqrt(ny * ny + nz * nz);
    auto at = [&](double x, double z) { return Point3{f(x), f(-(nz * z + m) / ny), f(z)}; };
    return Close(at(P[0] + r, P[2] + t), at(P[0] + r, P[2] - t), at(P[0] - r, P[2] - t), at(P[0] - r, P[2] + t));
  }
  if (zy) {
    // Along x: no z can be solved for.
    if (zz) return RxSquare(P, r);
    // The same shortening in the x-z plane: n = (3, 0, 4) and r = 5 give t = 4 and a z change of
    // -3.
    const double t = r * nz / std::sqrt(nx * nx + nz * nz);
    auto at = [&](double x, double y) { return Point3{f(x), f(y), f(-(nx * x + m) / nz)}; };
    return Close(at(P[0] + t, P[1] + r), at(P[0] + t, P[1] - r), at(P[0] - t, P[1] - r), at(P[0] - t, P[1] + r));
  }
  if (zz) {
    // Here nx and ny are both beyond the limit, so dividing by ny is possible.
    const double t = r * ny / std::sqrt(nx * nx + ny * ny);
    auto at = [&](double x, double z) { return Point3{f(x), f(-(nx * x + m) / ny), f(z)}; };
    return Close(at(P[0] + t, P[2] + r), at(P[0] + t, P[2] - r), at(P[0] - t, P[2] - r), at(P[0] - t, P[2] + r));
  }
  return RxSquare(P, r);
}

void SetHingeSymbolScale(float scale) {
  LineElement::circleScale = scale;
  LineElement::squareScale = scale;
  LineElement::axialScale = scale;
  PanelElement::markerScale = scale;
  JointElement::markerScale = scale;
}

}  // namespace HingeMarks
