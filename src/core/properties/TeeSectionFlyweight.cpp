/*
 * Turns the four dimensions of a tee into an outline and the eight section properties. Both are
 * worked out afresh from the current dimensions, so each must be run again after a dimension
 * changes.
 */
#include "properties/TeeSectionFlyweight.h"

#include <utility>

TeeSectionFlyweight::TeeSectionFlyweight(std::string tag, double t3, double t2, double tf,
                                         double tw)
    : t3(t3), t2(t2), tf(tf), tw(tw) {
  BuildShape(kKeyword, std::move(tag));
}

void TeeSectionFlyweight::BuildOutline() {
  ClearOutline();
  // Centred on mid-depth, not on the centroid; the flange takes the top tf.
  AppendPolygon({{t2 / 2, t3 / 2},
                 {t2 / 2, t3 / 2 - tf},
                 {tw / 2, t3 / 2 - tf},
                 {tw / 2, -t3 / 2},
                 {-tw / 2, -t3 / 2},
                 {-tw / 2, t3 / 2 - tf},
                 {-t2 / 2, t3 / 2 - tf},
                 {-t2 / 2, t3 / 2}});
}

void TeeSectionFlyweight::ComputeProperties() {
  const double stem = t3 - tf;  // stem below the flange
  const double overhang = t2 - tw;
  // Full rectangle less the empty corners beside the stem: t3 = 10, t2 = 8, tf = tw = 2 give 80 -
  // 6 × 8 = 32, then c = 208 / 32 = 6.5.
  const double A = t2 * t3 - overhang * stem;
  // Centroid from the tip of the stem.
  const double c = Quotient(overhang * tf * (t3 - tf / 2) + t3 * tw * t3 / 2, A);
  // Both rectangles stand on the stem tip, hence the division by 3; A c² moves the axis to the
  // centroid.
  const double Iz = t2 * t3 * t3 * t3 / 3 - overhang * stem * stem * stem / 3 - A * c * c;
  const double Iy = tf * t2 * t2 * t2 / 12 + stem * tw * tw * tw / 12;
  const double J = RectangleTorsion(t2, tf) + RectangleTorsion(stem, tw);
  // Farther fibre; a tie divides by c.
  const double zDistance = (t3 - c > c) ? t3 - c : c;
  Properties = {
      A, Iz, Iy, J, Quotient(Iz, zDistance), Quotient(Iy, t2 / 2), t3 * tw, 5.0 / 6.0 * t2 * tf};
}

void TeeSectionFlyweight::Write(std::ostream& os) const {
  WriteShapeRecords(os, {t3, t2, tf, tw}, true);
}
