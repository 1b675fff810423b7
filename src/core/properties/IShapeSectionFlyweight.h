#pragma once

#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

// An I or wide-flange shape whose top and bottom flanges have sizes of their own.
class IShapeSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "I_SHAPE_SECTION";

  IShapeSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw, double t2b,
                         double tfb);
  ~IShapeSectionFlyweight() override = default;

  // Presets all eight properties to 1.
  void InitProperties() override;
  // The P-T material only; the main material is never the axial one here.
  MaterialFlyweight* GetAxialMaterial() const override;
  void BuildOutline() override;
  void ComputeProperties() override;
  void Write(std::ostream& os) const override;

  // Dimensions in model length units; dialogs overwrite them in place, then
  // call BuildOutline and ComputeProperties.
  double t3;   // outside height
  double t2;   // top flange width
  double tf;   // top flange thickness
  double tw;   // web thickness
  double t2b;  // bottom flange width
  double tfb;  // bottom flange thickness
};
