/*
 * Kilogram-force conversion factors, with FactorFrom delegating to the other unit.
 */
#include "model/kgfUnit.h"

kgfUnit::kgfUnit() : ForceUnit("kgf") {}

double kgfUnit::FactorFrom(const ForceUnit& other) const { return other.FactorToKgf(); }
double kgfUnit::FactorToLb() const { return 2.2046341; }
double kgfUnit::FactorToKip() const { return 0.0022046341; }
// One thousandth of FactorToN (9.81 / 1000), so the two have to change together.
double kgfUnit::FactorToKN() const { return 0.00981; }
double kgfUnit::FactorToKgf() const { return 1.0; }
double kgfUnit::FactorToN() const { return 9.81; }
double kgfUnit::FactorToTon() const { return 0.001; }

std::unique_ptr<ForceUnit> kgfUnit::Clone() const { return std::make_unique<kgfUnit>(*this); }
