/*
 * Centimetre conversion factors; FactorFrom lets the other unit pick the number, so from metres it
 * calls mUnit::FactorToCm and gets 100.
 */
#include "model/cmUnit.h"

cmUnit::cmUnit() : LengthUnit("cm", 981.0f) {}

double cmUnit::FactorFrom(const LengthUnit& other) const { return other.FactorToCm(); }
double cmUnit::FactorToIn() const { return 0.3937008; }
double cmUnit::FactorToFt() const { return 0.0328084; }
double cmUnit::FactorToMm() const { return 10.0; }
double cmUnit::FactorToCm() const { return 1.0; }
double cmUnit::FactorToM() const { return 0.01; }

std::unique_ptr<LengthUnit> cmUnit::Clone() const { return std::make_unique<cmUnit>(*this); }
