#include "files/ProjectFileReader.h"

#include "files/ReadVORTAN.h"

ModelReadOutcome ProjectFileReader::Read(const std::string& path) {
  ReadVORTAN reader;
  const ReadStatus status = reader.Read(path);
  return OutcomeOf(reader.Session(), status != ReadStatus::kNotOpened);
}

ModelReadOutcome ProjectFileReader::OutcomeOf(const SessionState& state, bool opened) {
  ModelReadOutcome outcome;
  outcome.opened = opened;
  if (!opened) return outcome;
  outcome.complete = !state.readIncompletely && !state.readWithLosses;
  outcome.title = state.title;
  outcome.forceUnit = state.forceUnitWord;
  outcome.lengthUnit = state.lengthUnitWord;
  outcome.geometricNL = state.geometricNL;
  // The session keeps the output settings in the order of the output-flag
  // record.
  const auto& s = state.outputSettings;
  outcome.output.nodeInterval = s[0];
  outcome.output.elementInterval = s[1];
  outcome.output.envelopeInterval = s[2];
  outcome.output.nodeCode = s[3];
  outcome.output.elementCode = s[4];
  outcome.output.energyGroupInterval = s[5];
  outcome.output.forceGroupInterval = s[6];
  outcome.output.solverOutput = state.solverOutput;
  return outcome;
}

void ProjectFileReader::InstallDefault() {
  static ProjectFileReader reader;
  if (!ModelFileIO::ProjectReader()) ModelFileIO::InstallProjectReader(&reader);
}
