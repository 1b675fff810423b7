#include "files/ProjectFileReader.h"

#include "editing/DistributeAreaLoads.h"
#include "files/ModelSession.h"
#include "files/ReadVORTAN.h"
#include "properties/LoadCaseFactory.h"

ProjectFileReader* ProjectFileReader::Instance() {
  static ProjectFileReader reader;
  return &reader;
}

ModelReadOutcome ProjectFileReader::Read(const std::string& path) {
  ModelReadOutcome outcome;
  ReadStatus status;
  {
    ReadVORTAN reader;
    status = reader.Read(path);
  }
  if (status == ReadStatus::kNotOpened) {
    outcome.opened = false;
    return outcome;
  }
  outcome.opened = true;
  outcome.complete = !ModelSession::Instance()->ReadIncompleteOrWithLosses();
  // An AREA whose loads reach no beam keeps them in the file, but the
  // solver does not get them: the user is told after the reading report.
  NameAreasReachingNoBeam(DistributeAreaLoads(LoadCaseFactory::Instance()->areaLoadMode));
  return outcome;
}
