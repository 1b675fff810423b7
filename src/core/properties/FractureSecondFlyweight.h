#pragma once

#include <cstddef>
#include <string>

#include "properties/MaterialFlyweight.h"

// Material of the kind "Fracture02"; values in the order of "Fracture":
// Ei, fy, Nu, Ufac, Bx, By, Cx, Cy, Dx, Dy, Ex, Ey, B'x, B'y, C'x, C'y,
// D'x, D'y, E'x, E'y.
class FractureSecondFlyweight : public MaterialFlyweight {
 public:
  static constexpr std::size_t kValueCount = 20;

  // All values zero; the creator fills them afterwards.
  explicit FractureSecondFlyweight(std::string tag);
  // A hinge material of a reinforced-concrete section: the four leading
  // values, then a placeholder backbone (B, C, D, E at 100, 200, 300, 400 in
  // both directions, the primed points negated) that the section evaluation
  // overwrites.
  FractureSecondFlyweight(std::string tag, float Ei, float fy, float Nu, float Ufac);
};
