/*
 * Foot conversion factors; FactorFrom asks the other unit for its factor to feet, so from metres
 * it returns 3.2808399.
 */
#include "model/ftUnit.h"

ftUnit::ftUnit() : LengthUnit("ft", 32.185f) {}

double ftUnit::FactorFrom(const LengthUnit& other) const { return other.FactorToFt(); }
double ftUnit::FactorToIn() const { return 12.0; }
double ftUnit::FactorToFt() const { return 1.0; }
double ftUnit::FactorToMm() const { return 304.8; }
double ftUnit::FactorToCm() const { return 30.48; }
double ftUnit::FactorToM() const { return 0.3048; }

std::unique_ptr<LengthUnit> ftUnit::Clone() const { return std::make_unique<ftUnit>(*this); }
