/*
 * Pound-force conversion factors, with FactorFrom delegating to the other unit.
 */
#include "model/lbUnit.h"

lbUnit::lbUnit() : ForceUnit("lb") {}

// The other unit supplies the factor: from kips this is kipUnit::FactorToLb, 1000.
double lbUnit::FactorFrom(const ForceUnit& other) const { return other.FactorToLb(); }
double lbUnit::FactorToLb() const { return 1.0; }
double lbUnit::FactorToKip() const { return 0.001; }
double lbUnit::FactorToKN() const { return 0.00444822; }
double lbUnit::FactorToKgf() const { return 0.45359; }
double lbUnit::FactorToN() const { return 4.44822; }
double lbUnit::FactorToTon() const { return 0.0045359; }

std::unique_ptr<ForceUnit> lbUnit::Clone() const { return std::make_unique<lbUnit>(*this); }
