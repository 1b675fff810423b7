#include "files/Sap2000FileReader.h"

#include "files/ReadSAP7XX.h"

ModelReadOutcome Sap2000FileReader::Read(const std::string& path) {
  ReadSAP7XX reader;
  const ReadStatus status = reader.Read(path);
  ModelReadOutcome outcome;
  outcome.opened = status != ReadStatus::kNotOpened;
  if (!outcome.opened) return outcome;
  const SessionState& read = reader.Session();
  outcome.complete = status == ReadStatus::kComplete && !read.readWithLosses;
  outcome.title = read.title;
  outcome.forceUnit = read.forceUnitWord;
  outcome.lengthUnit = read.lengthUnitWord;
  // An import brings no control data or output settings: the defaults stay.
  return outcome;
}
