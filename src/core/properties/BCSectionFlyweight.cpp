/*
 * Describes a section by eight entered numbers instead of dimensions. The constructor empties the
 * outline and stores the numbers in the order A, Iz, Iy, J, Sz, Sy, Avy, Avz, and no later step
 * recomputes them.
 */
#include "properties/BCSectionFlyweight.h"

#include <utility>

BCSectionFlyweight::BCSectionFlyweight(std::string tag, double A, double Iz, double Iy, double J,
                                       double Sz, double Sy, double Avy, double Avz) {
  SetTag(std::move(tag));
  SetType(kKeyword);
  BuildOutline();
  Properties = {A, Iz, Iy, J, Sz, Sy, Avy, Avz};
}

void BCSectionFlyweight::BuildOutline() { ClearOutline(); }

void BCSectionFlyweight::Write(std::ostream& os) const {
  os << "Section " << GetType() << " " << GetTag() << " " << MaterialWord(MainMaterialSlot()) << " "
     << SurfaceNameOrZero() << " ";
  for (std::size_t k = 0; k < SectionProperty::Count; ++k) os << Written(PropertyAt(k)) << " ";
  os << "\n";
}
