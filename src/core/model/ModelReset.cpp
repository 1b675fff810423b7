#include "model/ModelReset.h"

#include "model/ConstraintDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/LoadCaseFactory.h"

void ModelReset::ClearRegistries() {
  // Each registry is cleared in the order the main window has always used.
  GridDB::Instance()->Clear();
  NodeDB::Instance()->Clear();
  LoadCaseFactory::Instance()->Clear();
  ForceGpDB::Instance()->Clear();
  EnergyGpDB::Instance()->Clear();
  ConstraintDB::Instance()->Clear();

  // Objects that were taken out of the registries stayed alive so that
  // nothing could dangle; now that the elements and nodes that referred to
  // them are gone, they are destroyed: constraints, groups, load cases.
  ConstraintDB::Instance()->DestroyUnlisted();
  ForceGpDB::Instance()->DestroyUnlisted();
  EnergyGpDB::Instance()->DestroyUnlisted();
  LoadCaseFactory::Instance()->DestroyUnlisted();
}
