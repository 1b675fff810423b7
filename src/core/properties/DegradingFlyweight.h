#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "properties/MaterialFlyweight.h"

// Material of the kind "Degrading"; values in the order Ei, fyt, fyc, SHR+,
// SHR-, FStiff1, FStren1, FPinch1, BV, FStiff2, FStren2, FPinch2, Nu.
class DegradingFlyweight : public MaterialFlyweight {
 public:
  static constexpr std::size_t kValueCount = 13;

  // `fytToFPinch2` holds the eleven values fyt to FPinch2; missing ones are
  // zero, extra ones are ignored.
  DegradingFlyweight(std::string tag, double Ei, const std::vector<double>& fytToFPinch2, double Nu);
};
