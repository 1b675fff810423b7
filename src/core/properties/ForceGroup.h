#pragma once

#include <string>
#include <utility>

#include "properties/AbsGroup.h"

// A group whose members' section forces the solver reports together.
class ForceGroup final : public AbsGroup {
 public:
  explicit ForceGroup(std::string name) : AbsGroup(std::move(name)) {}
};
