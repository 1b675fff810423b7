/*
 * Brings the model's registries to a known state and keeps the project path in step with the
 * result stem cut from it. StartUp reaches every registry once through Instance(), then sets
 * defaults and the working plane. ResetModel empties the registries between models and leaves the
 * path alone.
 */
#include "editing/ProjectSession.h"

#include "files/ModelSession.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "properties/AnalysisFactory.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/OutputSettings.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/REZFactory.h"
#include "properties/RecorderDB.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepPropertiesFactory.h"

void ProjectSession::StartUp() {
  // The registries in the order the program makes them, the grid first.
  GridDB::Instance();
  ElementDB* elements = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
  UnitControlCenter::Instance();
  MaterialFlyweightFactory::Instance();
  SectionFlyweightFactory::Instance();
  AnalysisFactory::Instance();
  CommandHistoryCenter::Instance();
  LoadCaseFactory::Instance();
  REZFactory::Instance();
  InteractionSurfaceDB::Instance();
  ForceGpDB::Instance();
  EnergyGpDB::Instance();
  ConstraintDB* constraints = ConstraintDB::Instance();
  RecorderDB::Instance();
  VelocityDepPropertiesFactory::Instance();
  JointElementPropertiesFactory::Instance();
  PanelElementPropertiesFactory::Instance();

  OutputSettings::Instance()->Reset();
  ModelSession::Instance()->Reset();
  projectClosed = true;
  areaLoadMode = kBeamSpanLoadMode;
  // The mode is held both here and in the load-case registry, so the two are set together; setting
  // one alone would leave them disagreeing.
  LoadCaseFactory::Instance()->areaLoadMode = kBeamSpanLoadMode;
  elements->SetView(kPlaneX, 1);
  nodes->SetView(kPlaneX, 1);
  constraints->SetView(kPlaneX, 1);
}

void ProjectSession::ResetModel() {
  // Left set, this would make Save act as Save as for a model that is gone.
  importedFrom.clear();
  // The reset empties the command history first, then the element store,
  // then the registries the elements referred to.
  ModelReset::ClearRegistries();
}

void ProjectSession::SetProjectPath(const std::string& path) {
  projectPath = path;
  // "tower.ipt" has 9 characters, so the stem is the first 5, "tower". Under four characters the
  // unsigned subtraction would wrap around, hence the empty stem.
  resultStem = path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string();
}

void ProjectSession::ClearProjectPath() {
  projectPath.clear();
  resultStem.clear();
}
