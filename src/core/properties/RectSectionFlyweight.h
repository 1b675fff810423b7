#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// A solid rectangle.
class RectSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "RECTANGULAR_SECTION";

  RectSectionFlyweight(std::string tag, double t3, double t2);
  ~RectSectionFlyweight() override = default;

  // The eight properties of a solid t3 x t2 rectangle.
  static SectionProperties RectangleProperties(double t3, double t2);
  void BuildOutline() override;
  void ComputeProperties() override;
  void Write(std::ostream& os) const override;

  // Dimensions in model length units; dialogs overwrite them in place, then
  // call BuildOutline and ComputeProperties.
  double t3;  // depth
  double t2;  // width
};
