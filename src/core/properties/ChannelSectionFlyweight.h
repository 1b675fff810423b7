#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// A channel shape: web on the left, open to the right.
class ChannelSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "CHANNEL_SECTION";

  ChannelSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw);
  ~ChannelSectionFlyweight() override = default;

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
