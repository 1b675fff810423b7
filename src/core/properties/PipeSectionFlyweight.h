#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// A circular hollow (pipe) shape.
class PipeSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "PIPE_SECTION";

  PipeSectionFlyweight(std::string tag, double t3, double tw);
  ~PipeSectionFlyweight() override = default;

  void BuildOutline() override;
  void ComputeProperties() override;
  void Write(std::ostream& os) const override;

  // Dimensions in model length units; dialogs overwrite them in place, then
  // call BuildOutline and ComputeProperties.
  double t3;  // outside diameter
  double tw;  // wall thickness
};
