#pragma once

#include <memory>
#include <string>

#include "properties/AbsGroup.h"

// The single registry of energy groups. A duplicate name given to AddGroup is
// ignored silently. Writes the "GUI_EnergyGp" line.
class EnergyGpDB final : public GroupRegistry {
 public:
  static EnergyGpDB* Instance();

 private:
  EnergyGpDB();
  std::unique_ptr<AbsGroup> MakeGroup(const std::string& name) const override;
};
