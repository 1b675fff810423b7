/*
 * Describes a solid rectangle: its four-cornered outline, its section properties and its records.
 * The property formulas sit in a static method, so they can be used without a section object;
 * ComputeProperties applies them to the current dimensions.
 */
#include "properties/RectSectionFlyweight.h"

#include <utility>

RectSectionFlyweight::RectSectionFlyweight(std::string tag, double t3, double t2) : t3(t3), t2(t2) {
  BuildShape(kKeyword, std::move(tag));
}

SectionProperties RectSectionFlyweight::RectangleProperties(double t3, double t2) {
  // For t3 = 6 and t2 = 4: A = 24, Iz = 72, Iy = 32, section moduli 24 and 16, and Av = 20.
  const double A = t3 * t2;
  const double Iz = t2 * t3 * t3 * t3 / 12;
  const double Iy = t3 * t2 * t2 * t2 / 12;
  // The longer side is b, the shorter t.
  const double J = RectangleTorsion(t2, t3);
  const double Av = 5.0 / 6.0 * t2 * t3;
  return {A, Iz, Iy, J, Quotient(Iz, t3 / 2), Quotient(Iy, t2 / 2), Av, Av};
}

void RectSectionFlyweight::BuildOutline() {
  ClearOutline();
  AppendPolygon({{t2 / 2, t3 / 2}, {t2 / 2, -t3 / 2}, {-t2 / 2, -t3 / 2}, {-t2 / 2, t3 / 2}});
}

void RectSectionFlyweight::ComputeProperties() { Properties = RectangleProperties(t3, t2); }

void RectSectionFlyweight::Write(std::ostream& os) const { WriteShapeRecords(os, {t3, t2}, false); }
