/*
 * Kilonewton as a force unit: each constant tells how many of the named unit make one kN.
 */
#include "model/KNUnit.h"

KNUnit::KNUnit() : ForceUnit("kN") {}

// The other unit knows its own size in kN, so it supplies the answer.
double KNUnit::FactorFrom(const ForceUnit& other) const { return other.FactorToKN(); }
double KNUnit::FactorToLb() const { return 224.809024; }
double KNUnit::FactorToKip() const { return 0.224809024; }
double KNUnit::FactorToKN() const { return 1.0; }
double KNUnit::FactorToKgf() const { return 101.9367992; }
double KNUnit::FactorToN() const { return 1000.0; }
double KNUnit::FactorToTon() const { return 0.1019367992; }

std::unique_ptr<ForceUnit> KNUnit::Clone() const { return std::make_unique<KNUnit>(*this); }
