#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "properties/MaterialFlyweight.h"

// Material of the kind "Hardening"; values in the order Ei, fyt, fyc,
// Hiso1+, Hiso2+, Hiso1-, Hiso2-, Hkin1, Hkin2, B/Y, Nu, subStep. The number
// of sub-steps is a whole number held as a real.
class HardeningFlyweight : public MaterialFlyweight {
 public:
  static constexpr std::size_t kValueCount = 12;
  // Place of subStep in the value list.
  static constexpr std::size_t kSubStepIndex = 11;

  // `fytToBY` holds the nine values fyt, fyc, Hiso1+, Hiso2+, Hiso1-, Hiso2-,
  // Hkin1, Hkin2, B/Y; missing ones are zero, extra ones are ignored.
  HardeningFlyweight(std::string tag, double Ei, std::int32_t subStep, const std::vector<double>& fytToBY,
                     double Nu);

 protected:
  // subStep is written as a decimal integer: the file reader takes it as an
  // integer, so an exponent form such as 1e+06 would come back as 1.
  void WriteValue(std::ostream& os, std::size_t index) const override;
};
