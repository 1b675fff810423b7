#pragma once

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include "editing/ModelFileIO.h"
#include "editing/UnitText.h"
#include "files/FileLineWatch.h"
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
// `overlong` (when given) tells whether a line of it is one an Open would
// cut; a save tells the user so.
inline std::string Save(const std::string& path, bool* overlong = nullptr) {
  std::ostringstream text;
  FileLineWatch watch(text.rdbuf());
  std::ostream out(&watch);
  ModelFileIO::Writer()->Write(out, path);
  out.flush();
  watch.Finish();
  if (overlong) *overlong = watch.OverlongCount() > 0;
  return text.str();
}

// Whether `text` holds a word that a number stream writes for an infinity
// or a NaN ("inf", "-nan") that `read` does not hold anywhere. Only finite
// numbers reach a file; such a word may still be a name the file gave, and
// a name need not stand as a word of its own in what was read (a SAP2000
// name is the rest of its word after the key: "NAME-inf" names "inf").
inline bool HoldsNonFiniteNumber(std::string_view text, std::string_view read) {
  auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; };
  auto holdsWord = [&](std::string_view in, std::string_view word) {
    for (std::size_t at = in.find(word); at != std::string_view::npos; at = in.find(word, at + 1)) {
      const bool starts = at == 0 || isSeparator(in[at - 1]) || in[at - 1] == '<';
      const std::size_t end = at + word.size();
      if (starts && (end == in.size() || isSeparator(in[end]) || in[end] == '>')) return true;
    }
    return false;
  };
  for (std::string_view word : {"inf", "-inf", "nan", "-nan"})
    if (holdsWord(text, word) && read.find(word) == std::string_view::npos) return true;
  return false;
}

// Saves the model that `whole` tells was read without a word to the user,
// reads the saved text back through `project` (a FuzzInput whose file is a
// project file) and saves again: the two saves must be the same bytes.
// Not compared: a model read with losses or messages, and a save with a
// line longer than an Open takes whole (long names repeated on one record),
// which the save tells the user of. A model with fiber
// sections is saved with their rectangular stand-in (the user is told so);
// the stand-in reads back to itself. A save that is the very bytes that
// were read needs no read-back: reading them again from the same start-up
// state gives the same model. The model is reset after each read.
inline void CheckRoundTrip(FuzzInput& project, const std::string& savePath, bool whole,
                           std::string_view read) {
  bool overlong = false;
  const std::string saved = Save(savePath, &overlong);
  project.Finish();
  if (HoldsNonFiniteNumber(saved, read)) {
    std::fprintf(stderr, "saved a number that is not finite:\n%s\n", saved.c_str());
    __builtin_trap();
  }
  if (!whole || overlong || saved == read) return;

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
