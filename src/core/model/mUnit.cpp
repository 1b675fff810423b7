/*
 * Metre conversion factors; FactorFrom asks the other unit for its factor to metres, so from feet
 * it returns 0.3048.
 */
#include "model/mUnit.h"

mUnit::mUnit() : LengthUnit("m", 9.81f) {}

double mUnit::FactorFrom(const LengthUnit& other) const { return other.FactorToM(); }
double mUnit::FactorToIn() const { return 39.370079; }
double mUnit::FactorToFt() const { return 3.2808399; }
double mUnit::FactorToMm() const { return 1000.0; }
double mUnit::FactorToCm() const { return 100.0; }
double mUnit::FactorToM() const { return 1.0; }

std::unique_ptr<LengthUnit> mUnit::Clone() const { return std::make_unique<mUnit>(*this); }
