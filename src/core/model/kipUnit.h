/*
 * Declares the kip's place among the force units.
 */
#pragma once

#include <memory>

#include "model/ForceUnit.h"

// The kip (1000 pounds-force), "kip".
class kipUnit final : public ForceUnit {
 public:
  kipUnit();

  // Factor that turns a value in `other` into kips; the FactorTo methods go the opposite way.
  double FactorFrom(const ForceUnit& other) const override;
  double FactorToLb() const override;
  double FactorToKip() const override;
  double FactorToKN() const override;
  double FactorToKgf() const override;
  double FactorToN() const override;
  double FactorToTon() const override;
  std::unique_ptr<ForceUnit> Clone() const override;
};
