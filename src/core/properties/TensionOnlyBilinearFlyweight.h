#pragma once

#include <cstddef>
#include <string>

#include "properties/MaterialFlyweight.h"

// Material of the kind "TensionOnlyBilinear"; values in the order
// Ei, SHR, fy, Nu.
class TensionOnlyBilinearFlyweight : public MaterialFlyweight {
 public:
  static constexpr std::size_t kValueCount = 4;

  TensionOnlyBilinearFlyweight(std::string tag, double Ei, double SHR, double fy, double Nu);
};
