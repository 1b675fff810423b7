#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// An angle shape: vertical leg on the left, horizontal leg at the bottom.
class AngleSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "ANGLE_SECTION";

  AngleSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw);
  ~AngleSectionFlyweight() override = default;

  void BuildOutline() override;
  void ComputeProperties() override;
  void Write(std::ostream& os) const override;

  // Dimensions in model length units; dialogs overwrite them in place, then
  // call BuildOutline and ComputeProperties.
  double t3;  // outside vertical leg
  double t2;  // outside horizontal leg
  double tf;  // horizontal leg thickness
  double tw;  // vertical leg thickness
};
