#pragma once

#include <cstddef>
#include <string>

#include "properties/MaterialFlyweight.h"

// Material of the kind "Buckle"; values in the order
// Einit, PCR, fy, SHR, U34, U45, P45, E5, U6, P6, U7, P7, U8, P8, E8,
// PCRF, GF, Nu.
class BuckleFlyweight : public MaterialFlyweight {
 public:
  static constexpr std::size_t kValueCount = 18;

  // All values zero; the creator fills them afterwards.
  explicit BuckleFlyweight(std::string tag);
};
