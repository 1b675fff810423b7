/*
 * Derives the properties of a rectangular tube by subtracting the hollow from the full rectangle,
 * except torsion, which follows the wall centre lines. The outline and the properties are rebuilt
 * separately from the same four dimensions.
 */
#include "properties/BoxSectionFlyweight.h"

#include <utility>

BoxSectionFlyweight::BoxSectionFlyweight(std::string tag, double t3, double t2, double tf,
                                         double tw)
    : t3(t3), t2(t2), tf(tf), tw(tw) {
  BuildShape(kKeyword, std::move(tag));
}

void BoxSectionFlyweight::BuildOutline() {
  // Only the outer rectangle is drawn.
  ClearOutline();
  AppendPolygon({{t2 / 2, t3 / 2}, {t2 / 2, -t3 / 2}, {-t2 / 2, -t3 / 2}, {-t2 / 2, t3 / 2}});
}

void BoxSectionFlyweight::ComputeProperties() {
  const double innerW = t2 - 2 * tw;
  const double innerD = t3 - 2 * tf;
  // With t3 = 10, t2 = 6 and both thicknesses 1, the hollow is 4 by 8 and A is 60 - 32 = 28.
  const double A = t2 * t3 - innerW * innerD;
  const double Iz = t2 * t3 * t3 * t3 / 12 - innerW * innerD * innerD * innerD / 12;
  const double Iy = t3 * t2 * t2 * t2 / 12 - innerD * innerW * innerW * innerW / 12;
  // Thin-walled closed section: 4 Am^2 / (sum of wall length / thickness).
  const double enclosed = (t2 - tw) * (t3 - tf);
  // For the same box, enclosed is 5 * 9 = 45 and J is 8100 / 28, about 289.
  const double J =
      Quotient(4 * enclosed * enclosed, 2 * Quotient(t2 - tw, tf) + 2 * Quotient(t3 - tf, tw));
  Properties = {A, Iz, Iy, J, Quotient(Iz, t3 / 2), Quotient(Iy, t2 / 2), 2 * t3 * tw, 2 * t2 * tf};
}

void BoxSectionFlyweight::Write(std::ostream& os) const {
  WriteShapeRecords(os, {t3, t2, tf, tw}, true);
}
