#pragma once

#include <array>
#include <string>

using Vec3f = std::array<float, 3>;

// A named plane a*x + b*y + c*z + d = 0 clipped to the model's box into a
// rectangle with an origin and two in-plane unit axes, so that it can be shown
// and edited like a grid plane.
class InclinedPlane {
 public:
  InclinedPlane(std::string name, float a, float b, float c, float d);

  // Stores the box and builds corners, rectangle, axes and offsets. A plane
  // that is not parallel to one of the axes, or whose clipping would divide by
  // zero, stays unbuilt (IsBuilt() false) and is never shown.
  void SetBounds(double xMin, double xMax, double yMin, double yMax,
                 double zMin, double zMax);
  bool IsBuilt() const { return built; }

  // In-plane coordinates of a point: (P - origin) . axis.
  float PlaneU(float x, float y, float z) const;
  float PlaneV(float x, float y, float z) const;
  // True when the point satisfies |a x + b y + c z + d| < tolerance and lies
  // in the box, bounds included.
  bool Contains(float x, float y, float z, float tolerance) const;

  float a = 0, b = 0, c = 0, d = 0;
  std::string name;
  Vec3f corner1{}, corner2{}, corner3{}, corner4{};
  // (0,0), (W,0), (W,H), (0,H) in plane coordinates.
  std::array<std::array<float, 2>, 4> rectangle{};
  Vec3f verticalAxis{};
  Vec3f horizontalAxis{};
  Vec3f origin{};
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;
  double horizontalOffset = 0;
  double verticalOffset = 0;
  double negatedD = 0;

  float Width() const { return rectangle[1][0]; }
  float Height() const { return rectangle[2][1]; }

 private:
  bool built = false;
};
