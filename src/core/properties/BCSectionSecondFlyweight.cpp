/*
 * Keeps eight entered properties together with five material slots of its own, which it must link
 * and unlink itself. Setters and removers alike go through LinkMaterial, a null material meaning
 * an empty slot. The destructor and DetachAll both clear the five slots, so a slot added here has
 * to be added to both, and to the list in Write.
 */
#include "properties/BCSectionSecondFlyweight.h"

#include <utility>

#include "properties/MaterialFlyweight.h"

BCSectionSecondFlyweight::BCSectionSecondFlyweight(std::string tag, double A, double Iz, double Iy,
                                                   double J, double Sz, double Sy, double Avy,
                                                   double Avz) {
  SetTag(std::move(tag));
  SetType(kKeyword);
  BuildOutline();
  Properties = {A, Iz, Iy, J, Sz, Sy, Avy, Avz};
}

BCSectionSecondFlyweight::~BCSectionSecondFlyweight() {
  // The base releases its own slots; these five are this kind's.
  RemoveMaterialMz();
  RemoveMaterialMy();
  RemoveMaterialVy();
  RemoveMaterialVz();
  RemoveMaterialPT();
}

void BCSectionSecondFlyweight::SetMaterialMz(MaterialFlyweight* m) { LinkMaterial(MaterialMz, m); }
void BCSectionSecondFlyweight::SetMaterialMy(MaterialFlyweight* m) { LinkMaterial(MaterialMy, m); }
void BCSectionSecondFlyweight::SetMaterialVy(MaterialFlyweight* m) { LinkMaterial(MaterialVy, m); }
void BCSectionSecondFlyweight::SetMaterialVz(MaterialFlyweight* m) { LinkMaterial(MaterialVz, m); }
void BCSectionSecondFlyweight::SetMaterialPT(MaterialFlyweight* m) { LinkMaterial(MaterialOwnPT, m); }
// Unlinking is linking null, so a slot that is already empty can be removed again.
void BCSectionSecondFlyweight::RemoveMaterialMz() { LinkMaterial(MaterialMz, nullptr); }
void BCSectionSecondFlyweight::RemoveMaterialMy() { LinkMaterial(MaterialMy, nullptr); }
void BCSectionSecondFlyweight::RemoveMaterialVy() { LinkMaterial(MaterialVy, nullptr); }
void BCSectionSecondFlyweight::RemoveMaterialVz() { LinkMaterial(MaterialVz, nullptr); }
void BCSectionSecondFlyweight::RemoveMaterialPT() { LinkMaterial(MaterialOwnPT, nullptr); }

MaterialFlyweight* BCSectionSecondFlyweight::GetAxialMaterial() const { return MaterialOwnPT; }

// With no P-T material linked, the word comes from KeptWord for that slot instead of a tag.
std::string BCSectionSecondFlyweight::AxialMaterialWord() const {
  return MaterialOwnPT ? MaterialOwnPT->GetTag() : KeptWord(MaterialOwnPT);
}

// The base call comes last and covers the slots this class does not hold; the own slots are
// unknown to it.
void BCSectionSecondFlyweight::DetachAll() {
  RemoveMaterialMz();
  RemoveMaterialMy();
  RemoveMaterialVy();
  RemoveMaterialVz();
  RemoveMaterialPT();
  RemoveInteractionSurface();
  SectionFlyweight::DetachAll();
}

void BCSectionSecondFlyweight::BuildOutline() { ClearOutline(); }

void BCSectionSecondFlyweight::Write(std::ostream& os) const {
  os << "Section " << GetType() << " " << GetTag() << " ";
  // The loop walks the addresses of the slots, so MaterialWord receives the slot itself and not a
  // copy of its pointer. The order fixes the columns of the line: Mz, My, Vy, Vz, P-T.
  for (MaterialFlyweight* const* slot : {&MaterialMz, &MaterialMy, &MaterialVy, &MaterialVz, &MaterialOwnPT})
    os << MaterialWord(*slot) << " ";
  os << SurfaceNameOrZero() << " ";
  for (std::size_t k = 0; k < SectionProperty::Count; ++k) os << Written(PropertyAt(k)) << " ";
  os << "\n";
}
