/*
 * Derives the outline and properties of a solid circle from its diameter alone.
 */
#include "properties/CircleSectionFlyweight.h"

#include <utility>

namespace {
constexpr double kPi = 3.141592654;
}

CircleSectionFlyweight::CircleSectionFlyweight(std::string tag, double t3) : t3(t3) {
  BuildShape(kKeyword, std::move(tag));
}

void CircleSectionFlyweight::BuildOutline() {
  ClearOutline();
  AppendCircle(t3 / 2);
}

void CircleSectionFlyweight::ComputeProperties() {
  const double r = t3 / 2;
  const double r4 = r * r * r * r;
  const double I = kPi * r4 / 4;
  const double S = Quotient(I, r);
  const double Av = 2.8274333886 * r * r;  // 0.9 pi r^2
  // Symmetry makes both axes share I, S and Av; the torsion constant is twice I. A diameter of 2
  // gives an area of about 3.14.
  Properties = {kPi * t3 * t3 / 4, I, I, kPi * r4 / 2, S, S, Av, Av};
}

void CircleSectionFlyweight::Write(std::ostream& os) const { WriteShapeRecords(os, {t3}, true); }
