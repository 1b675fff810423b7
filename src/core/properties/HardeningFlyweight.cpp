#include "properties/HardeningFlyweight.h"

#include <cmath>
#include <utility>

namespace {

std::vector<double> HardeningValues(double Ei, std::int32_t subStep, const std::vector<double>& fytToBY,
                                    double Nu) {
  std::vector<double> v;
  v.reserve(HardeningFlyweight::kValueCount);
  v.push_back(Ei);
  for (std::size_t i = 0; i < 9; ++i) v.push_back(i < fytToBY.size() ? fytToBY[i] : 0.0);
  v.push_back(Nu);
  v.push_back(static_cast<double>(subStep));
  return v;
}

}  // namespace

HardeningFlyweight::HardeningFlyweight(std::string tag, double Ei, std::int32_t subStep,
                                       const std::vector<double>& fytToBY, double Nu)
    : MaterialFlyweight(std::move(tag), "Hardening", HardeningValues(Ei, subStep, fytToBY, Nu)) {}

void HardeningFlyweight::WriteValue(std::ostream& os, std::size_t index) const {
  double v = values[index];
  // Whole numbers toward zero, as the reader and the dialog take them; a
  // value no integer can hold keeps the default format.
  if (index == kSubStepIndex && std::isfinite(v) && std::fabs(v) < 9.0e18) {
    os << static_cast<long long>(v);
    return;
  }
  MaterialFlyweight::WriteValue(os, index);
}
