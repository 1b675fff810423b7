#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>

#include "properties/SectionFlyweight.h"

class Fiber;

// A section read from the solver's fiber records. It keeps its fibers and
// the three numbers of its record, and stands in the model as a 100 x 100
// rectangle, whose properties and records it writes.
class FiberSectionFlyweight : public SectionFlyweight {
 public:
  static constexpr const char* kKeyword = "FIBER_SECTION";

  // The tag and the three whole numbers that follow it in the record.
  FiberSectionFlyweight(std::string tag, int first, int second, int third);
  // The stand-in as a project file keeps it: the rectangle of depth `t3`
  // and width `t2` (100 and 100 as written), without fibers or record
  // numbers.
  FiberSectionFlyweight(std::string tag, double t3, double t2);
  ~FiberSectionFlyweight() override = default;

  void BuildOutline() override;
  void ComputeProperties() override;
  void Write(std::ostream& os) const override;

  double t3 = 100.0;
  double t2 = 100.0;
  // The three numbers of the section record, in record order.
  std::array<int, 3> RecordNumbers;
  // The section's fibers by tag; the readers own them.
  std::map<std::string, Fiber*> Fibers;
};
