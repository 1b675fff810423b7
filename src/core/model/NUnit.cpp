/*
 * Gives the newton's conversion factors as multipliers: 1000 N times 0.001 is 1 kN. FactorFrom has
 * the other unit supply its own factor to newtons.
 */
#include "model/NUnit.h"

NUnit::NUnit() : ForceUnit("N") {}

double NUnit::FactorFrom(const ForceUnit& other) const { return other.FactorToN(); }
double NUnit::FactorToLb() const { return 0.224809024; }
double NUnit::FactorToKip() const { return 0.000224809024; }
double NUnit::FactorToKN() const { return 0.001; }
double NUnit::FactorToKgf() const { return 0.1019367992; }
double NUnit::FactorToN() const { return 1.0; }
double NUnit::FactorToTon() const { return 0.0001019367992; }

std::unique_ptr<ForceUnit> NUnit::Clone() const { return std::make_unique<NUnit>(*this); }
