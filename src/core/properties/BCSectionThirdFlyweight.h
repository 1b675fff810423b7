#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// A section whose eight properties are entered, with the nine hinge
// materials of the base (set with the base's SetMaterialMzI ...
// SetMaterialPT). Written as its single solver line "Section BCSection03 ...".
class BCSectionThirdFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "BCSection03";

  BCSectionThirdFlyweight(std::string tag, double A, double Iz, double Iy, double J, double Sz,
                          double Sy, double Avy, double Avz);
  ~BCSectionThirdFlyweight() override = default;

  // The P-T material only (none without one, whatever the main material).
  MaterialFlyweight* GetAxialMaterial() const override;

  void BuildOutline() override;
  void ComputeProperties() override {}
  void Write(std::ostream& os) const override;
};
