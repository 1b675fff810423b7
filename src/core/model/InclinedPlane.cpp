#include "model/InclinedPlane.h"

#include <cmath>
#include <utility>

namespace {

// A coefficient below this magnitude counts as zero when deciding which axis
// the plane contains.
constexpr float kParallelThreshold = 0.0001f;

Vec3f Difference(const Vec3f& p, const Vec3f& q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }

float Length(const Vec3f& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

Vec3f Divided(const Vec3f& v, float length) { return {v[0] / length, v[1] / length, v[2] / length}; }

float Dot(const Vec3f& p, const Vec3f& q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; }

bool IsUsableLength(float length) { return std::isfinite(length) && length > 0.0f; }

// Two coordinates of a corner on an edge of the box, solved from the plane
// equation; `ok` is false when the solution would divide by zero.
struct Clipped {
  float first;
  float second;
  bool ok;
};

// first = (-d - secondCoefficient*second) / firstCoefficient, limited to
// [low, high]; when limited, second = (-d - firstCoefficient*first) /
// secondCoefficient.
Clipped Clip(float d, float firstCoefficient, float secondCoefficient, float second, float low,
             float high) {
  float first = (-d - secondCoefficient * second) / firstCoefficient;
  if (first < low || first > high) {
    if (secondCoefficient == 0.0f) return {first, second, false};
    first = first < low ? low : high;
    second = (-d - firstCoefficient * first) / secondCoefficient;
  }
  return {first, second, true};
}

}  // namespace

InclinedPlane::InclinedPlane(std::string planeName, float aValue, float bValue, float cValue,
                             float dValue)
    : a(aValue), b(bValue), c(cValue), d(dValue), name(std::move(planeName)) {}

void InclinedPlane::SetBounds(double xMinimum, double xMaximum, double yMinimum, double yMaximum,
                              double zMinimum, double zMaximum) {
  xMin = static_cast<float>(xMinimum);
  xMax = static_cast<float>(xMaximum);
  yMin = static_cast<float>(yMinimum);
  yMax = static_cast<float>(yMaximum);
  zMin = static_cast<float>(zMinimum);
  zMax = static_cast<float>(zMaximum);
  built = false;
  corner1 = corner2 = corner3 = corner4 = Vec3f{};
  rectangle = {};
  horizontalAxis = verticalAxis = origin = Vec3f{};
  horizontalOffset = verticalOffset = negatedD = 0.0;

  // Each case yields the origin corner, the corner along the horizontal edge
  // and the corner along the vertical edge.
  Vec3f horizontalEnd{};
  Vec3f verticalEnd{};

  if (std::fabs(a) < kParallelThreshold) {
    // Contains the X direction: y and z along the lines x = const.
    if (b == 0.0f) return;
    const Clipped top = Clip(d, b, c, zMax, yMin, yMax);     // y from z = z max
    const Clipped bottom = Clip(d, b, c, zMin, yMin, yMax);  // y from z = z min
    if (!top.ok || !bottom.ok) return;
    corner1 = {xMin, top.first, top.second};
    corner2 = {xMin, bottom.first, bottom.second};
    corner3 = {xMax, corner2[1], corner2[2]};
    corner4 = {xMax, corner1[1], corner1[2]};
    origin = corner1;
    horizontalEnd = corner4;
    verticalEnd = corner2;
  } else if (std::fabs(c) < kParallelThreshold) {
    // Contains the Z direction: x and y along the lines z = const.
    if (a == 0.0f || b == 0.0f) return;
    const Clipped left = Clip(d, b, a, xMin, yMin, yMax);   // y from x = x min
    const Clipped right = Clip(d, b, a, xMax, yMin, yMax);  // y from x = x max
    if (!left.ok || !right.ok) return;
    corner1 = {left.second, left.first, zMax};
    corner4 = {right.second, right.first, zMax};
    corner2 = {corner1[0], corner1[1], zMin};
    corner3 = {corner4[0], corner4[1], zMin};
    origin = corner4;
    horizontalEnd = corner3;
    verticalEnd = corner1;
  } else if (std::fabs(b) < kParallelThreshold) {
    // Vertical plane containing the Y direction: x and z along y = const.
    if (a == 0.0f || c == 0.0f) return;
    const Clipped top = Clip(d, a, c, zMax, xMin, xMax);     // x from z = z max
    const Clipped bottom = Clip(d, a, c, zMin, xMin, xMax);  // x from z = z min
    if (!top.ok || !bottom.ok) return;
    corner1 = {top.first, yMax, top.second};
    corner2 = {bottom.first, yMax, bottom.second};
    corner4 = {corner1[0], yMin, corner1[2]};
    corner3 = {corner2[0], yMin, corner2[2]};
    origin = corner4;
    horizontalEnd = corner3;
    verticalEnd = corner1;
  } else {
    // Oblique to every axis: cannot be shown as a rectangle.
    return;
  }

  const Vec3f horizontalEdge = Difference(horizontalEnd, origin);
  const Vec3f verticalEdge = Difference(verticalEnd, origin);
  const float width = Length(horizontalEdge);
  const float height = Length(verticalEdge);
  // A plane that misses the box or touches it along a line has no area to
  // show and no axes.
  if (!IsUsableLength(width) || !IsUsableLength(height)) return;

  horizontalAxis = Divided(horizontalEdge, width);
  verticalAxis = Divided(verticalEdge, height);
  rectangle = {{{0.0f, 0.0f}, {width, 0.0f}, {width, height}, {0.0f, height}}};
  horizontalOffset = Dot(horizontalAxis, origin);
  verticalOffset = Dot(verticalAxis, origin);
  negatedD = -static_cast<double>(d);
  built = true;
}

float InclinedPlane::PlaneU(float x, float y, float z) const {
  return Dot(Difference({x, y, z}, origin), horizontalAxis);
}

float InclinedPlane::PlaneV(float x, float y, float z) const {
  return Dot(Difference({x, y, z}, origin), verticalAxis);
}

bool InclinedPlane::Contains(float x, float y, float z, float tolerance) const {
  const float residual = a * x + b * y + c * z + d;
  if (!(std::fabs(residual) < tolerance)) return false;
  return x >= xMin && x <= xMax && y >= yMin && y <= yMax && z >= zMin && z <= zMax;
}
