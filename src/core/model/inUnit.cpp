/*
 * Inch conversion factors; FactorFrom asks the other unit for its factor to inches, so from feet
 * it returns 12.
 */
#include "model/inUnit.h"

inUnit::inUnit() : LengthUnit("in", 386.22f) {}

double inUnit::FactorFrom(const LengthUnit& other) const { return other.FactorToIn(); }
double inUnit::FactorToIn() const { return 1.0; }
double inUnit::FactorToFt() const { return 0.083333333; }
double inUnit::FactorToMm() const { return 25.4; }
double inUnit::FactorToCm() const { return 2.54; }
double inUnit::FactorToM() const { return 0.0254; }

std::unique_ptr<LengthUnit> inUnit::Clone() const { return std::make_unique<inUnit>(*this); }
