#include "properties/ChannelSectionFlyweight.h"

#include <utility>

ChannelSectionFlyweight::ChannelSectionFlyweight(std::string tag, double t3, double t2, double tf,
                                                 double tw)
    : t3(t3), t2(t2), tf(tf), tw(tw) {
  BuildShape(kKeyword, std::move(tag));
}

void ChannelSectionFlyweight::BuildOutline() {
  ClearOutline();
  AppendPolygon({{t2 / 2, t3 / 2},
                 {t2 / 2, t3 / 2 - tf},
                 {-t2 / 2 + tw, t3 / 2 - tf},
                 {-t2 / 2 + tw, -t3 / 2 + tf},
                 {t2 / 2, -t3 / 2 + tf},
                 {t2 / 2, -t3 / 2},
                 {-t2 / 2, -t3 / 2},
                 {-t2 / 2, t3 / 2}});
}

void ChannelSectionFlyweight::ComputeProperties() {
  const double flange = t2 - tw;  // flange length beyond the web
  const double clear = t3 - 2 * tf;
  const double A = t3 * t2 - clear * flange;
  // Centroid from the outer face of the web.
  const double c = Quotient(flange * 2 * tf * (t2 / 2 + tw / 2) + t3 * tw * tw / 2, A);
  const double Iz = t2 * t3 * t3 * t3 / 12 - flange * clear * clear * clear / 12;
  const double Iy = t3 * tw * tw * tw / 12 + t3 * tw * (c - tw / 2) * (c - tw / 2) +
                    2 * (flange * flange * flange * tf / 12 +
                         flange * tf * (t2 / 2 + tw / 2 - c) * (t2 / 2 + tw / 2 - c));
  // Thin-plate sums of the two flanges and the web, each piece with its
  // longer side as b and its shorter as t.
  const auto [fb, ft] = OrderedTorsionSides(flange, tf);
  const auto [wb, wt] = OrderedTorsionSides(t3, tw);
  const double J = (2 * fb * ft * ft * ft + 0.91 * wb * wt * wt * wt) / 3;
  // Farther fibre; a tie divides by c.
  const double yDistance = (t2 - c > c) ? t2 - c : c;
  Properties = {A, Iz, Iy, J, Quotient(Iz, t3 / 2), Quotient(Iy, yDistance), t3 * tw, 2 * t2 * tf};
}

void ChannelSectionFlyweight::Write(std::ostream& os) const {
  WriteShapeRecords(os, {t3, t2, tf, tw}, false);
}
