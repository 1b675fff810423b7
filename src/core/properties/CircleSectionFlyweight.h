#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// A solid circle.
class CircleSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "CIRCLE_SECTION";

  CircleSectionFlyweight(std::string tag, double t3);
  ~CircleSectionFlyweight() override = default;

  void BuildOutline() override;
  void ComputeProperties() override;
  void Write(std::ostream& os) const override;

  // Dimensions in model length units; dialogs overwrite them in place, then
  // call BuildOutline and ComputeProperties.
  double t3;  // diameter
};
