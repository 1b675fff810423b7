/*
 * Declares the ton as one of the interchangeable force units, used through the ForceUnit
 * interface.
 */
#pragma once

#include <memory>

#include "model/ForceUnit.h"

// The metric ton-force, "Ton".
class TonUnit final : public ForceUnit {
 public:
  TonUnit();

  double FactorFrom(const ForceUnit& other) const override;
  double FactorToLb() const override;
  double FactorToKip() const override;
  double FactorToKN() const override;
  double FactorToKgf() const override;
  double FactorToN() const override;
  double FactorToTon() const override;
  // Gives the caller an independently owned copy without naming the concrete type.
  std::unique_ptr<ForceUnit> Clone() const override;
};
