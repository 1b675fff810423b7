#include "model/ModelReset.h"

#include "files/FiberStore.h"
#include "files/ModelSession.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/SceneRevision.h"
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
  ModelSession::Instance()->Reset();
  // The edit commands go first: their change records refer to the elements
  // and nodes cleared below.
  CommandHistoryCenter::Instance()->Clear();
  // Elements let go of their nodes and definitions as they are destroyed,
  // so the element store is cleared before the node store and the property
  // registries.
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
  FiberStore::Instance()->Clear();
  VelocityDepPropertiesFactory::Instance()->DestroyUnlisted();
  JointElementPropertiesFactory::Instance()->DestroyUnlisted();
  PanelElementPropertiesFactory::Instance()->DestroyUnlisted();
  MaterialFlyweightFactory::Instance()->DestroyUnlisted();
  InteractionSurfaceDB::Instance()->DestroyUnlisted();
  REZFactory::Instance()->DestroyUnlisted();
  RecorderDB::Instance()->DestroyUnlisted();
  AnalysisFactory::Instance()->DestroyUnlisted();
  // New objects may take the addresses of the old ones: what the views
  // recorded of the old model is stale.
  NoteSceneChange();
}
