#include "model/ModelReset.h"

#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/OutputSettings.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/RecorderDB.h"
#include "properties/REZFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepPropertiesFactory.h"

void ModelReset::ClearRegistries() {
  // The elements go first: each lets go of its nodes, sections, property
  // sets, groups and load cases as it is destroyed (those kept only by edit
  // records included), so they must still exist. Then the nodes, and after
  // them the constraints, groups and load cases that nodes referred to.
  ElementDB::Instance()->Clear();
  // Each registry is cleared in the order the main window has always used.
  GridDB::Instance()->Clear();
  NodeDB::Instance()->Clear();
  MaterialFlyweightFactory::Instance()->Clear();
  SectionFlyweightFactory::Instance()->Clear();
  LoadCaseFactory::Instance()->Clear();
  REZFactory::Instance()->Clear();
  InteractionSurfaceDB::Instance()->Clear();
  ForceGpDB::Instance()->Clear();
  EnergyGpDB::Instance()->Clear();
  ConstraintDB::Instance()->Clear();
  VelocityDepPropertiesFactory::Instance()->Clear();
  JointElementPropertiesFactory::Instance()->Clear();
  PanelElementPropertiesFactory::Instance()->Clear();
  RecorderDB::Instance()->Clear();
  AnalysisFactory::Instance()->Clear();
  OutputSettings::Instance()->Reset();

  // Objects that were taken out of the registries stayed alive so that
  // nothing could dangle. Now that the nodes that referred to them are gone,
  // they are destroyed, users before what they use: constraints, groups and
  // load cases; then sections, the property sets, materials, interaction
  // surfaces and rigid end zones.
  ConstraintDB::Instance()->DestroyUnlisted();
  ForceGpDB::Instance()->DestroyUnlisted();
  EnergyGpDB::Instance()->DestroyUnlisted();
  LoadCaseFactory::Instance()->DestroyUnlisted();
  SectionFlyweightFactory::Instance()->DestroyUnlisted();
  VelocityDepPropertiesFactory::Instance()->DestroyUnlisted();
  JointElementPropertiesFactory::Instance()->DestroyUnlisted();
  PanelElementPropertiesFactory::Instance()->DestroyUnlisted();
  MaterialFlyweightFactory::Instance()->DestroyUnlisted();
  InteractionSurfaceDB::Instance()->DestroyUnlisted();
  REZFactory::Instance()->DestroyUnlisted();
  RecorderDB::Instance()->DestroyUnlisted();
  AnalysisFactory::Instance()->DestroyUnlisted();
}
