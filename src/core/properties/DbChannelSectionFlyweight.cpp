#include "properties/DbChannelSectionFlyweight.h"

#include <utility>

DbChannelSectionFlyweight::DbChannelSectionFlyweight(std::string tag, double t3, double t2,
                                                     double tf, double tw, double dis)
    : t3(t3), t2(t2), tf(tf), tw(tw), dis(dis) {
  SetTag(std::move(tag));
  SetType(kKeyword);
  BuildSection();
}

void DbChannelSectionFlyweight::ComputeProperties() {
  // Each channel's flanges run from the gap (dis/2 off the middle) to the
  // outer edge (t2/2); the webs lie against the gap. The gap holds no
  // material, so every property counts the flanges over t2 - dis only.
  const double width = t2 - dis;
  const double clear = t3 - 2 * tf;
  const double A = width * t3 - (width - 2 * tw) * clear;
  const double Iz = width * t3 * t3 * t3 / 12 - (width - 2 * tw) * clear * clear * clear / 12;
  const double outerWebs = 2 * tw + dis;
  const double Iy = 2 * tf * (t2 * t2 * t2 - dis * dis * dis) / 12 +
                    clear * (outerWebs * outerWebs * outerWebs - dis * dis * dis) / 12;
  const double half = width / 2;  // flange of one channel
  // Doubling is exact, so 2·(TC·b·t³) is the product 2·TC·b·t³ to the bit.
  const double J = 2 * RectangleTorsion(t3 - tf, tw) + 4 * RectangleTorsion(half, tf);
  Properties = {
      A, Iz, Iy, J, Quotient(Iz, t3 / 2), Quotient(Iy, t2 / 2), 2 * t3 * tw, 2 * width * tf};
}

void DbChannelSectionFlyweight::Write(std::ostream& os) const {
  const std::string material = MaterialWord(MainMaterialSlot());
  const std::string surface = SurfaceNameOrZero();
  os << "GUI_Section " << GetType() << " " << GetTag() << " " << material << " " << surface << " "
     << t3 << " " << t2 << " " << tf << " " << tw << " " << dis << "\n";
  os << "Section BCSection  " << GetTag() << " " << material << " " << surface << " ";
  for (std::size_t k = 0; k < SectionProperty::Count; ++k) os << Written(PropertyAt(k)) << " ";
  os << "\n";
}
