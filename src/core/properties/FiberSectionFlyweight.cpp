/*
 * Builds the rectangle that stands for a fiber section; outline, properties and records all take
 * t3 as depth and t2 as width.
 */
#include "properties/FiberSectionFlyweight.h"

#include <utility>

#include "properties/RectSectionFlyweight.h"

FiberSectionFlyweight::FiberSectionFlyweight(std::string tag, int first, int second, int third)
    : RecordNumbers{first, second, third} {
  // No size is given here, so t3 and t2 keep their 100.0 defaults.
  BuildShape(kKeyword, std::move(tag));
}

FiberSectionFlyweight::FiberSectionFlyweight(std::string tag, double depth, double width)
    : t3(depth), t2(width), RecordNumbers{0, 0, 0} {
  BuildShape(kKeyword, std::move(tag));
}

void FiberSectionFlyweight::BuildOutline() {
  ClearOutline();
  // Centred on the origin: 100 by 100 puts the corners at ±50.
  AppendPolygon({{t2 / 2, t3 / 2}, {t2 / 2, -t3 / 2}, {-t2 / 2, -t3 / 2}, {-t2 / 2, t3 / 2}});
}

void FiberSectionFlyweight::ComputeProperties() {
  Properties = RectSectionFlyweight::RectangleProperties(t3, t2);
}

void FiberSectionFlyweight::Write(std::ostream& os) const {
  WriteShapeRecords(os, {t3, t2}, false);
}
