#pragma once

#include <cstddef>
#include <string>

#include "properties/MaterialFlyweight.h"

// Material of the kind "Bilinear02"; values in the order
// Ei, SHR, fyt, fyc, Nu, Buckle.
class BilinearSecondFlyweight : public MaterialFlyweight {
 public:
  static constexpr std::size_t kValueCount = 6;

  // All values zero; the creator fills them afterwards.
  explicit BilinearSecondFlyweight(std::string tag);
};
