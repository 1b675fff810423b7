/*
 * Kip conversion factors, with FactorFrom delegating to the other unit.
 */
#include "model/kipUnit.h"

kipUnit::kipUnit() : ForceUnit("kip") {}

// The other unit supplies the factor: from pounds this is lbUnit::FactorToKip, 0.001.
double kipUnit::FactorFrom(const ForceUnit& other) const { return other.FactorToKip(); }
double kipUnit::FactorToLb() const { return 1000.0; }
double kipUnit::FactorToKip() const { return 1.0; }
double kipUnit::FactorToKN() const { return 4.44822; }
double kipUnit::FactorToKgf() const { return 453.59; }
double kipUnit::FactorToN() const { return 4448.22; }
double kipUnit::FactorToTon() const { return 0.45359; }

std::unique_ptr<ForceUnit> kipUnit::Clone() const { return std::make_unique<kipUnit>(*this); }
