#pragma once

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include "editing/ModelFileIO.h"
#include "editing/UnitText.h"
#include "files/ModelSession.h"
#include "FuzzInput.h"

// What the model-file targets share: opening a file as Open does, saving
// the model as Save does, and the check that a saved file gives back the
// model it was written from.
namespace project_round_trip {

// Open: `reader` on the file, then the unit pair the file named applied as
// the unit selector applies it. True when the file was read whole.
inline bool Open(ModelFileReader& reader, const std::string& path) {
  const ModelReadOutcome outcome = reader.Read(path);
  if (!outcome.opened) __builtin_trap();  // the file was just written
  const SessionState& read = ModelSession::Instance()->state;
  UnitText::Apply(read.forceUnitWord + "-" + read.lengthUnitWord);
  return outcome.complete;
}

// Save: the text the project writer writes for a file at `path`.
inline std::string Save(const std::string& path) {
  std::ostringstream out;
  ModelFileIO::Writer()->Write(out, path);
  return out.str();
}

// Saves the model that `whole` tells was read without a word to the user,
// reads the saved text back through `project` (a FuzzInput whose file is a
// project file) and saves again: the two saves must be the same bytes.
// Not compared: a model read with losses or messages. A model with fiber
// sections is saved with their rectangular stand-in (the user is told so);
// the stand-in reads back to itself. A save that is the very bytes that
// were read needs no read-back: reading them again from the same start-up
// state gives the same model. The model is reset after each read.
inline void CheckRoundTrip(FuzzInput& project, const std::string& savePath, bool whole,
                           std::string_view read) {
  const std::string saved = Save(savePath);
  project.Finish();
  if (!whole || saved == read) return;

  const std::string& path =
      project.Prepare(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size());
  Open(*ModelFileIO::ProjectReader(), path);
  const std::string savedAgain = Save(path);
  project.Finish();
  if (savedAgain != saved) {
    std::fprintf(stderr, "saved:\n%s\nread back and saved again:\n%s\n", saved.c_str(),
                 savedAgain.c_str());
    __builtin_trap();
  }
}

}  // namespace project_round_trip
