/*
 * Writes the model as one text stream in a fixed order, from the header word and title through
 * nodes, elements, properties and loads to outputs and the closing STOP. Each registry writes its
 * own records, and the mode changes only the analysis and element parts. After each stage the step
 * helper checks the stream and reports progress. Nothing is returned, so a caller learns of a
 * failure from the stream's state.
 */
#include "files/ProjectWriter.h"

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
#include "util/FileNumberFormat.h"

void ProjectWriter::Write(std::ostream& os, Mode mode, const std::string& targetPath,
                          const std::function<void(int)>& progress) {
  // After each stage: false (and nothing more is written) once a write has
  // failed, so that a full disk ends the writing at once.
  auto step = [&progress, &os](int value) {
    // The stream is tested before the report, so a failed stage never shows as done. The values
    // are sixteenths of 100 rounded down: the third stage gives 300 / 16 = 18.75, reported as 18.
    if (!os) return false;
    if (progress) progress(value);
    return true;
  };
  // Numbers are written the same whatever the program's locale.
  FileNumberFormat format(os);
  const SessionState& session = ModelSession::Instance()->state;

  os << "VORTAN\n";
  if (!step(6)) return;
  os << session.title << "\n";
  if (!step(12)) return;
  UnitControlCenter::Instance()->Write(os);
  if (!step(18)) return;
  os << "ControlData    GeometricNL  " << session.geometricNL << "\n";
  if (!step(25)) return;

  AnalysisFactory* analyses = AnalysisFactory::Instance();
  NodeDB* nodes = NodeDB::Instance();
  // Set before either branch, so both analysis writers run with the current first node name.
  analyses->emptyNodeName = nodes->FirstNodeName();
  if (mode == Mode::kFull) {
    // Only full mode sets the path; a gravity write leaves the factory's earlier value in place.
    analyses->projectPath = targetPath;
    analyses->WriteAll(os);
  } else {
    analyses->WriteAllForGravity(os);
  }
  if (!step(31)) return;

  GridDB::Instance()->Write(os);
  if (!step(37)) return;
  nodes->Write(os);
  if (!step(43)) return;
  ConstraintDB::Instance()->Write(os);
  if (!step(50)) return;
  if (mode == Mode::kGravityWithoutBraces)
    ElementDB::Instance()->WriteWithoutBraces(os);
  else
    ElementDB::Instance()->Write(os);
  if (!step(56)) return;

  MaterialFlyweightFactory::Instance()->Write(os);
  if (!step(62)) return;
  SectionFlyweightFactory::Instance()->Write(os);
  if (!step(68)) return;
  REZFactory::Instance()->Write(os);
  if (!step(75)) return;
  InteractionSurfaceDB::Instance()->Write(os);
  if (!step(81)) return;

  // Each of these three groups is left out when empty, yet the stage still reports 87.
  if (!LoadCaseFactory::Instance()->IsEmpty()) LoadCaseFactory::Instance()->Write(os);
  if (!ForceGpDB::Instance()->IsEmpty()) ForceGpDB::Instance()->Write(os);
  if (!EnergyGpDB::Instance()->IsEmpty()) EnergyGpDB::Instance()->Write(os);
  if (!step(87)) return;

  OutputSettings::Instance()->Write(os);
  nodes->WriteAbsOutputNodes(os);
  nodes->WriteRelOutputNodes(os);
  RecorderDB::Instance()->Write(os);
  if (!step(93)) return;

  VelocityDepPropertiesFactory::Instance()->Write(os);
  JointElementPropertiesFactory::Instance()->Write(os);
  PanelElementPropertiesFactory::Instance()->Write(os);
  os << "STOP\n";
  // The result is not needed because nothing follows; 100 is reported only if the stream is still
  // good after STOP.
  step(100);
}
