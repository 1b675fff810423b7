/*
 * Supplies the ton's conversion factors, each being the amount of the target unit in one ton, so a
 * force in tons is multiplied by it.
 */
#include "model/TonUnit.h"

TonUnit::TonUnit() : ForceUnit("Ton") {}

// The source unit knows its own size in tons, so no test of its type is needed here.
double TonUnit::FactorFrom(const ForceUnit& other) const { return other.FactorToTon(); }
double TonUnit::FactorToLb() const { return 2204.6341; }
double TonUnit::FactorToKip() const { return 2.2046341; }
double TonUnit::FactorToKN() const { return 9.81; }
double TonUnit::FactorToKgf() const { return 1000.0; }
double TonUnit::FactorToN() const { return 9810.0; }
double TonUnit::FactorToTon() const { return 1.0; }

std::unique_ptr<ForceUnit> TonUnit::Clone() const { return std::make_unique<TonUnit>(*this); }
