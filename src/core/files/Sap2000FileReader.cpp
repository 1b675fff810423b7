#include "files/Sap2000FileReader.h"

#include "files/ModelSession.h"
#include "files/ReadSAP7XX.h"

ModelReadOutcome Sap2000FileReader::Read(const std::string& path) {
  ReadSAP7XX reader;
  const ReadStatus status = reader.Read(path);
  ModelReadOutcome outcome;
  outcome.opened = status != ReadStatus::kNotOpened;
  if (!outcome.opened) return outcome;
  const SessionState& read = reader.Session();
  outcome.complete = status == ReadStatus::kComplete && !read.readWithLosses;

  // The model's session takes the title, the unit words and the marks; an
  // import brings no control data or output settings, so those stay as the
  // reset left them.
  SessionState& kept = ModelSession::Instance()->state;
  kept.firstLine = read.firstLine;
  kept.title = read.title;
  kept.forceUnitWord = read.forceUnitWord;
  kept.lengthUnitWord = read.lengthUnitWord;
  kept.readIncompletely = read.readIncompletely;
  kept.readWithLosses = read.readWithLosses;
  kept.lostKinds = read.lostKinds;
  return outcome;
}
