/*
 * Millimetre conversion factors; FactorFrom asks the other unit for its factor to millimetres, so
 * from inches it returns 25.4.
 */
#include "model/mmUnit.h"

mmUnit::mmUnit() : LengthUnit("mm", 9810.0f) {}

double mmUnit::FactorFrom(const LengthUnit& other) const { return other.FactorToMm(); }
double mmUnit::FactorToIn() const { return 0.0393701; }
double mmUnit::FactorToFt() const { return 0.0032808; }
double mmUnit::FactorToMm() const { return 1.0; }
double mmUnit::FactorToCm() const { return 0.1; }
double mmUnit::FactorToM() const { return 0.001; }

std::unique_ptr<LengthUnit> mmUnit::Clone() const { return std::make_unique<mmUnit>(*this); }
