#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// A tee shape with the flange on top.
class TeeSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "TEE_SECTION";

  TeeSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw);
  ~TeeSectionFlyweight() override = default;

  void BuildOutline() override;
  void ComputeProperties() override;
  void Write(std::ostream& os) const override;

  // Dimensions in model length units; dialogs overwrite them in place, then
  // call BuildOutline and ComputeProperties.
  double t3;  // outside stem (total depth)
  double t2;  // outside flange (width)
  double tf;  // flange thickness
  double tw;  // stem thickness
};
