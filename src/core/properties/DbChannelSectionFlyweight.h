#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// Two channels back to back with a gap `dis` between their webs. Written as
// a "GUI_Section DbChannelSection" record and a "Section BCSection" solver
// line, from which the model comes back as an entered-property section.
class DbChannelSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "DbChannelSection";

  DbChannelSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw,
                            double dis);
  ~DbChannelSectionFlyweight() override = default;

  // No outline is drawn.
  void BuildOutline() override {}
  void ComputeProperties() override;
  void Write(std::ostream& os) const override;

  double t3;   // depth
  double t2;   // overall width of both channels and the gap
  double tf;   // flange thickness
  double tw;   // web thickness
  double dis;  // gap between the webs
};
