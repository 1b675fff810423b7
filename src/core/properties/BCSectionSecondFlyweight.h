#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// A section whose eight properties are entered, with five materials of its
// own: moment about z, moment about y, shear along y, shear along z, axial
// force and torsion. The base's main and hinge slots stay empty. Written as
// its single solver line "Section BCSection02 ...".
class BCSectionSecondFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "BCSection02";

  BCSectionSecondFlyweight(std::string tag, double A, double Iz, double Iy, double J, double Sz,
                           double Sy, double Avy, double Avz);
  ~BCSectionSecondFlyweight() override;

  // The five own slots; each setter unlinks the slot's material first, null
  // leaves the slot empty. SetMaterialPT and RemoveMaterialPT here act on the
  // own P-T slot, not on the base's.
  void SetMaterialMz(MaterialFlyweight* material);
  void SetMaterialMy(MaterialFlyweight* material);
  void SetMaterialVy(MaterialFlyweight* material);
  void SetMaterialVz(MaterialFlyweight* material);
  void SetMaterialPT(MaterialFlyweight* material);
  void RemoveMaterialMz();
  void RemoveMaterialMy();
  void RemoveMaterialVy();
  void RemoveMaterialVz();
  void RemoveMaterialPT();
  MaterialFlyweight* GetMaterialMz() const { return MaterialMz; }
  MaterialFlyweight* GetMaterialMy() const { return MaterialMy; }
  MaterialFlyweight* GetMaterialVy() const { return MaterialVy; }
  MaterialFlyweight* GetMaterialVz() const { return MaterialVz; }
  MaterialFlyweight* GetMaterialPT() const { return MaterialOwnPT; }

  // The own P-T material.
  MaterialFlyweight* GetAxialMaterial() const override;
  std::string AxialMaterialWord() const override;
  // Unlinks the five own slots (Mz, My, Vy, Vz, P-T), then the surface; the
  // base slots, empty for this kind, are unlinked as well.
  void DetachAll() override;

  void BuildOutline() override;
  void ComputeProperties() override {}
  void Write(std::ostream& os) const override;

 private:
  MaterialFlyweight* MaterialMz = nullptr;
  MaterialFlyweight* MaterialMy = nullptr;
  MaterialFlyweight* MaterialVy = nullptr;
  MaterialFlyweight* MaterialVz = nullptr;
  MaterialFlyweight* MaterialOwnPT = nullptr;
};
