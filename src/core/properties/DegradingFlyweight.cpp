/*
 * Flattens Ei, the middle values and Nu into the one list handed to the material base.
 */
#include "properties/DegradingFlyweight.h"

#include <utility>

namespace {

std::vector<double> DegradingValues(double Ei, const std::vector<double>& fytToFPinch2, double Nu) {
  std::vector<double> v;
  v.reserve(DegradingFlyweight::kValueCount);
  v.push_back(Ei);
  // Padding with zeros keeps Nu at index 12: given three values, indices 4 to 11 become 0.0.
  for (std::size_t i = 0; i < 11; ++i) v.push_back(i < fytToFPinch2.size() ? fytToFPinch2[i] : 0.0);
  v.push_back(Nu);
  return v;
}

}  // namespace

DegradingFlyweight::DegradingFlyweight(std::string tag, double Ei, const std::vector<double>& fytToFPinch2,
                                       double Nu)
    : MaterialFlyweight(std::move(tag), "Degrading", DegradingValues(Ei, fytToFPinch2, Nu)) {}
