#pragma once

#include <memory>
#include <string>

#include "properties/AbsGroup.h"

// The single registry of force groups. A duplicate name given to AddGroup is
// reported with "Duplication". Writes the "GUI_ForceGp" line.
class ForceGpDB final : public GroupRegistry {
 public:
  static ForceGpDB* Instance();

 private:
  ForceGpDB();
  std::unique_ptr<AbsGroup> MakeGroup(const std::string& name) const override;
};
