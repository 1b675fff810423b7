#include "files/ProjectWriter.h"

#include <locale>

#include "files/ModelSession.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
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

void ProjectWriter::Write(std::ostream& os, Mode mode, const std::string& targetPath,
                          const std::function<void(int)>& progress) {
  auto step = [&progress](int value) {
    if (progress) progress(value);
  };
  // Numbers are written the same whatever the program's locale.
  const std::locale previous = os.imbue(std::locale::classic());
  const SessionState& session = ModelSession::Instance()->state;

  os << "VORTAN\n";
  step(6);
  os << session.title << "\n";
  step(12);
  UnitControlCenter::Instance()->Write(os);
  step(18);
  os << "ControlData    GeometricNL  " << session.geometricNL << "\n";
  step(25);

  AnalysisFactory* analyses = AnalysisFactory::Instance();
  NodeDB* nodes = NodeDB::Instance();
  analyses->emptyNodeName = nodes->FirstNodeName();
  if (mode == Mode::kFull) {
    analyses->projectPath = targetPath;
    analyses->WriteAll(os);
  } else {
    analyses->WriteAllForGravity(os);
  }
  step(31);

  GridDB::Instance()->Write(os);
  step(37);
  nodes->Write(os);
  step(43);
  ConstraintDB::Instance()->Write(os);
  step(50);
  if (mode == Mode::kGravityWithoutBraces)
    ElementDB::Instance()->WriteWithoutBraces(os);
  else
    ElementDB::Instance()->Write(os);
  step(56);

  MaterialFlyweightFactory::Instance()->Write(os);
  step(62);
  SectionFlyweightFactory::Instance()->Write(os);
  step(68);
  REZFactory::Instance()->Write(os);
  step(75);
  InteractionSurfaceDB::Instance()->Write(os);
  step(81);

  if (!LoadCaseFactory::Instance()->IsEmpty()) LoadCaseFactory::Instance()->Write(os);
  if (!ForceGpDB::Instance()->IsEmpty()) ForceGpDB::Instance()->Write(os);
  if (!EnergyGpDB::Instance()->IsEmpty()) EnergyGpDB::Instance()->Write(os);
  step(87);

  OutputSettings::Instance()->Write(os);
  nodes->WriteAbsOutputNodes(os);
  nodes->WriteRelOutputNodes(os);
  RecorderDB::Instance()->Write(os);
  step(93);

  VelocityDepPropertiesFactory::Instance()->Write(os);
  JointElementPropertiesFactory::Instance()->Write(os);
  PanelElementPropertiesFactory::Instance()->Write(os);
  os << "STOP\n";
  step(100);
  os.imbue(previous);
}
