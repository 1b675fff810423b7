#pragma once

#include <cstddef>
#include <string>

#include "properties/MaterialFlyweight.h"

// Material of the kind "Fracture"; values in the order
// Ei, fy, Nu, Ufac, Bx, By, Cx, Cy, Dx, Dy, Ex, Ey, B'x, B'y, C'x, C'y,
// D'x, D'y, E'x, E'y.
class FractureFlyweight : public MaterialFlyweight {
 public:
  static constexpr std::size_t kValueCount = 20;

  // All values zero; the creator fills them afterwards.
  explicit FractureFlyweight(std::string tag);
};
