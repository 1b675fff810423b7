#pragma once

#include <cstddef>
#include <string>

#include "properties/MaterialFlyweight.h"

// Material of the kind "Bilinear"; values in the order
// Ei, SHR, fyt, fyc, Nu.
class BilinearFlyweight : public MaterialFlyweight {
 public:
  static constexpr std::size_t kValueCount = 5;

  BilinearFlyweight(std::string tag, double Ei, double SHR, double fyt, double fyc, double Nu);
};
