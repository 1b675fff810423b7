/*
 * Combines eight entered properties with the hinge materials kept by the base, so it has no slots
 * to release itself. Write puts the hinge materials before the surface and the eight numbers.
 */
#include "properties/BCSectionThirdFlyweight.h"

#include <utility>

BCSectionThirdFlyweight::BCSectionThirdFlyweight(std::string tag, double A, double Iz, double Iy,
                                                 double J, double Sz, double Sy, double Avy,
                                                 double Avz) {
  SetTag(std::move(tag));
  SetType(kKeyword);
  BuildOutline();
  Properties = {A, Iz, Iy, J, Sz, Sy, Avy, Avz};
}

// Reads the base's P-T slot directly, so an empty slot gives null.
MaterialFlyweight* BCSectionThirdFlyweight::GetAxialMaterial() const { return GetMaterialPT(); }

void BCSectionThirdFlyweight::BuildOutline() { ClearOutline(); }

void BCSectionThirdFlyweight::Write(std::ostream& os) const {
  os << "Section " << GetType() << " " << GetTag() << " ";
  WriteHingeMaterials(os);
  os << SurfaceNameOrZero() << " ";
  for (std::size_t k = 0; k < SectionProperty::Count; ++k) os << Written(PropertyAt(k)) << " ";
  os << "\n";
}
