#pragma once

#include <string>
#include <utility>

#include "properties/AbsGroup.h"

// A group whose members' energies the solver reports together.
class EnergyGroup final : public AbsGroup {
 public:
  explicit EnergyGroup(std::string name) : AbsGroup(std::move(name)) {}
};
