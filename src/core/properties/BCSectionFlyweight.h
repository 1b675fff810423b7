#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// A section whose eight properties are entered, with one main material.
// Written as its single solver line "Section BCSection ...".
class BCSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "BCSection";

  BCSectionFlyweight(std::string tag, double A, double Iz, double Iy, double J, double Sz,
                     double Sy, double Avy, double Avz);
  ~BCSectionFlyweight() override = default;

  // Empties the outline: the kind has no shape.
  void BuildOutline() override;
  // The entered values stay.
  void ComputeProperties() override {}
  void Write(std::ostream& os) const override;
};
