#include "properties/IShapeSectionFlyweight.h"

#include <utility>

IShapeSectionFlyweight::IShapeSectionFlyweight(std::string tag, double t3, double t2, double tf,
                                               double tw, double t2b, double tfb)
    : t3(t3), t2(t2), tf(tf), tw(tw), t2b(t2b), tfb(tfb) {
  BuildShape(kKeyword, std::move(tag));
}

void IShapeSectionFlyweight::InitProperties() { Properties.assign(SectionProperty::Count, 1.0); }

MaterialFlyweight* IShapeSectionFlyweight::GetAxialMaterial() const { return GetMaterialPT(); }

void IShapeSectionFlyweight::BuildOutline() {
  ClearOutline();
  const double h = t3 / 2;
  // The twelve corners run clockwise from the top right. The origin is at mid-height, not at the
  // centroid: t3 = 10 puts the faces at 5 and -5 even when the flanges differ.
  AppendPolygon({{t2 / 2, h},
                 {t2 / 2, h - tf},
                 {tw / 2, h - tf},
                 {tw / 2, -h + tfb},
                 {t2b / 2, -h + tfb},
                 {t2b / 2, -h},
                 {-t2b / 2, -h},
                 {-t2b / 2, -h + tfb},
                 {-tw / 2, -h + tfb},
                 {-tw / 2, h - tf},
                 {-t2 / 2, h - tf},
                 {-t2 / 2, h}});
}

void IShapeSectionFlyweight::ComputeProperties() {
  const double hw = t3 - tf - tfb;  // clear web height
  const double A = t2 * tf + t2b * tfb + hw * tw;
  // Centroid height above the bottom face; the web acts at its own middle,
  // which keeps the centroid right when the flanges differ.
  const double c =
      Quotient((t3 - tf / 2) * tf * t2 + tfb * t2b * tfb / 2 + hw * tw * (tfb + hw / 2), A);
  // With t3 = 10, both flanges 4 by 1 and tw = 1, A is 16 and c is 5, so both distances are 4. If
  // the centroid falls inside a flange, one distance is negative and its cube subtracts the
  // surplus, which keeps the web term right.
  const double below = c - tfb;      // web below the centroid
  const double above = t3 - tf - c;  // web above the centroid
  const double Iz = t2b * tfb * (c - tfb / 2) * (c - tfb / 2) + t2b * tfb * tfb * tfb / 12 +
                    t2 * tf * (t3 - tf / 2 - c) * (t3 - tf / 2 - c) + t2 * tf * tf * tf / 12 +
                    tw * below * below * below / 3 + tw * above * above * above / 3;
  const double Iy = tf * t2 * t2 * t2 / 12 + tfb * t2b * t2b * t2b / 12 + hw * tw * tw * tw / 12;
  // The web counts with its clear height only, so the three rectangles do not overlap.
  const double J = RectangleTorsion(t2, tf) + RectangleTorsion(hw, tw) + RectangleTorsion(t2b, tfb);
  // Farther fibre; a tie divides by c (and by t2b/2 for the width).
  const double zDistance = (t3 - c > c) ? t3 - c : c;
  const double yDistance = (t2 / 2 > t2b / 2) ? t2 / 2 : t2b / 2;
  Properties = {A,
                Iz,
                Iy,
                J,
                Quotient(Iz, zDistance),
                Quotient(Iy, yDistance),
                t3 * tw,
                5.0 / 6.0 * t2 * tf + 5.0 / 6.0 * t2b * tfb};
}

void IShapeSectionFlyweight::Write(std::ostream& os) const {
  // Same order as the constructor's parameters.
  WriteShapeRecords(os, {t3, t2, tf, tw, t2b, tfb}, true);
}
