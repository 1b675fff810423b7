/*
 * Gives the registry base its record keyword and its energy groups.
 */
#include "properties/EnergyGpDB.h"

#include "properties/EnergyGroup.h"

EnergyGpDB* EnergyGpDB::Instance() {
  // Never deleted, so it outlives static destruction.
  static EnergyGpDB* instance = new EnergyGpDB();
  return instance;
}

EnergyGpDB::EnergyGpDB() : GroupRegistry("GUI_EnergyGp  ", "") {}

std::unique_ptr<AbsGroup> EnergyGpDB::MakeGroup(const std::string& name) const {
  return std::make_unique<EnergyGroup>(name);
}
