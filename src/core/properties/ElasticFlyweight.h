#pragma once

#include <cstddef>
#include <string>

#include "properties/MaterialFlyweight.h"

// Material of the kind "Elastic"; values in the order
// E, Nu.
class ElasticFlyweight : public MaterialFlyweight {
 public:
  static constexpr std::size_t kValueCount = 2;

  ElasticFlyweight(std::string tag, double E, double Nu);
};
