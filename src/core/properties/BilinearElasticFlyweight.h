#pragma once

#include <cstddef>
#include <string>

#include "properties/MaterialFlyweight.h"

// Material of the kind "BilinearElastic"; values in the order
// Ei+, SHR+, fyt, Nu, Ei-, SHR-, fyc.
class BilinearElasticFlyweight : public MaterialFlyweight {
 public:
  static constexpr std::size_t kValueCount = 7;

  // All values zero; the creator fills them afterwards.
  explicit BilinearElasticFlyweight(std::string tag);
};
