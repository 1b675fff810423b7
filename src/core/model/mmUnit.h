/*
 * Declares the millimetre's place among the length units.
 */
#pragma once

#include <memory>

#include "model/LengthUnit.h"

// The millimetre, "mm".
class mmUnit final : public LengthUnit {
 public:
  mmUnit();

  // Factor that turns a value in `other` into millimetres; FactorTo methods go the opposite way.
  double FactorFrom(const LengthUnit& other) const override;
  double FactorToIn() const override;
  double FactorToFt() const override;
  double FactorToMm() const override;
  double FactorToCm() const override;
  double FactorToM() const override;
  std::unique_ptr<LengthUnit> Clone() const override;
};
