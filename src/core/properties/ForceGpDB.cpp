/*
 * Gives the registry base its keyword, duplicate-name text and force groups.
 */
#include "properties/ForceGpDB.h"

#include "properties/ForceGroup.h"

ForceGpDB* ForceGpDB::Instance() {
  // Never deleted, so it outlives static destruction.
  static ForceGpDB* instance = new ForceGpDB();
  return instance;
}

ForceGpDB::ForceGpDB() : GroupRegistry("GUI_ForceGp  ", "Duplication") {}

std::unique_ptr<AbsGroup> ForceGpDB::MakeGroup(const std::string& name) const {
  return std::make_unique<ForceGroup>(name);
}
