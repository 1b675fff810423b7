/*
 * Runs one read with a fresh reader and turns its status and the session's read marks into an
 * outcome.
 */
#include "files/ProjectFileReader.h"

#include "files/ModelSession.h"
#include "files/ReadVORTAN.h"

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
  // Returns before the marks are consulted, so complete keeps its default.
  if (status == ReadStatus::kNotOpened) {
    outcome.opened = false;
    return outcome;
  }
  outcome.opened = true;
  outcome.complete = !ModelSession::Instance()->ReadIncompleteOrWithLosses();
  return outcome;
}
