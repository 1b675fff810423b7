#pragma once

#include <string>

#include "properties/CompositeElementLoad.h"
#include "properties/UniformElementLoad.h"

// A composite element load of one uniform load `w` in `direction` for the
// case named `caseName`, as the element-load dialog builds it. The caller
// hands it to a line element, which owns it.
inline CompositeElementLoad* UniformLoad(const std::string& caseName, const char* direction, float w) {
  auto* part = new UniformElementLoad(caseName);
  part->direction = direction;
  part->value = w;
  auto* load = new CompositeElementLoad(caseName);
  load->AddLoad(part);
  return load;
}
