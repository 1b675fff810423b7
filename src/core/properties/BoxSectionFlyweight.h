#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// A rectangular hollow (box) shape.
class BoxSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "BOX_SECTION";

  BoxSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw);
  ~BoxSectionFlyweight() override = default;

  void BuildOutline() override;
  void ComputeProperties() override;
  void Write(std::ostream& os) const override;

  // Dimensions in model length units; dialogs overwrite them in place, then
  // call BuildOutline and ComputeProperties.
  double t3;  // outside depth
  double t2;  // outside width
  double tf;  // flange thickness
  double tw;  // web thickness
};
