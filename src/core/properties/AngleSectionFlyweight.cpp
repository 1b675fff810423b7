/*
 * Turns the four dimensions of an angle into its outline, its eight section properties and its
 * output records. The outline is measured from the middle of the bounding box, while the
 * properties use centroid distances taken from the bottom and left faces. Neither follows a
 * changed dimension by itself, so both builders have to run again after an edit.
 */
#include "properties/AngleSectionFlyweight.h"

#include <utility>

AngleSectionFlyweight::AngleSectionFlyweight(std::string tag, double t3, double t2, double tf,
                                             double tw)
    : t3(t3), t2(t2), tf(tf), tw(tw) {
  BuildShape(kKeyword, std::move(tag));
}

void AngleSectionFlyweight::BuildOutline() {
  ClearOutline();
  // The corners run clockwise from the inner top edge of the vertical leg.
  AppendPolygon({{-t2 / 2 + tw, t3 / 2},
                 {-t2 / 2 + tw, -t3 / 2 + tf},
                 {t2 / 2, -t3 / 2 + tf},
                 {t2 / 2, -t3 / 2},
                 {-t2 / 2, -t3 / 2},
                 {-t2 / 2, t3 / 2}});
}

void AngleSectionFlyweight::ComputeProperties() {
  // The vertical leg takes the full height t3, the horizontal leg the rest
  // of the width.
  const double leg = t2 - tw;
  // With t3 = 10, t2 = 6 and both thicknesses 1, leg is 5, A is 15, cy is 52.5 / 15 = 3.5 and cz
  // is 22.5 / 15 = 1.5.
  const double A = t3 * tw + leg * tf;
  const double cy = Quotient(t3 * tw * t3 / 2 + leg * tf * tf / 2, A);  // from the bottom
  const double cz = Quotient((t2 / 2 + tw / 2) * leg * tf + t3 * tw * tw / 2, A);  // from the left
  // Each leg adds its own inertia plus its area times the squared distance to the centroid.
  const double Iz = tw * t3 * t3 * t3 / 12 + tw * t3 * (t3 / 2 - cy) * (t3 / 2 - cy) +
                    leg * tf * tf * tf / 12 + leg * tf * (tf / 2 - cy) * (tf / 2 - cy);
  const double Iy = t3 * tw * tw * tw / 12 + tw * t3 * (tw / 2 - cz) * (tw / 2 - cz) +
                    tf * leg * leg * leg / 12 +
                    leg * tf * (t2 / 2 + tw / 2 - cz) * (t2 / 2 + tw / 2 - cz);
  const double J = RectangleTorsion(t3, tw) + RectangleTorsion(leg, tf);
  // Farther fibre; a tie divides by the centroid distance.
  const double zDistance = (t3 - cy > cy) ? t3 - cy : cy;
  const double yDistance = (t2 - cz > cz) ? t2 - cz : cz;
  Properties = {A,
                Iz,
                Iy,
                J,
                Quotient(Iz, zDistance),
                Quotient(Iy, yDistance),
                (t3 - tf / 2) * tw,
                (t2 - tw / 2) * tf};
}

void AngleSectionFlyweight::Write(std::ostream& os) const {
  WriteShapeRecords(os, {t3, t2, tf, tw}, false);
}
