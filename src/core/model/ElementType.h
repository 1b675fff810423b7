#pragma once

#include <cstdint>

// Kind code of an element (32-bit signed). 7 stands for load areas in the
// main window's selection filters only; no element has it.
enum ElementType : std::int32_t {
  kTruss = 0,
  kBeamColumn = 1,
  kJoint = 2,
  kPanel = 4,
  kDamper = 5,
  kAreaFilter = 7,
};
