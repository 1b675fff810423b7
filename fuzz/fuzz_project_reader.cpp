// Reads one input as a project file through the reader that the Open command
// takes from ModelFileIO, on a user port that answers every question, and
// saves the model with the writer Save takes. When the file read without a
// word to the user and the save keeps the whole model (a model with fiber
// sections is saved with a stand-in, and the user is told so), the saved
// file is read back as Open reads it and saved again: the two saves must be
// the same bytes, since a file the program wrote must give back the model
// it was written from. Numbers beyond the range of a float are read as
// infinities and saved as "inf", which reads back as 0: a save holding such
// a word is not compared (a known limit of the project file, not of this
// target).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "editing/UnitText.h"
#include "files/ModelSession.h"
#include "files/ProjectFileWriter.h"
#include "FuzzInput.h"

namespace {

// Open: the project reader on the file, then the unit pair the file named
// applied as the unit selector applies it. True when the file was read
// whole.
bool Open(const std::string& path) {
  if (ChooseModelFileKind(path) != ModelFileKind::Project) __builtin_trap();
  const ModelReadOutcome outcome = ModelFileIO::ProjectReader()->Read(path);
  if (!outcome.opened) __builtin_trap();  // the file was just written
  const SessionState& read = ModelSession::Instance()->state;
  UnitText::Apply(read.forceUnitWord + "-" + read.lengthUnitWord);
  return outcome.complete;
}

// True when `text` holds a word "inf" or "nan" (with or without a sign), as
// a stream writes an infinity or a NaN.
bool HoldsNonFiniteNumber(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find_first_of(" \t\n", at);
    std::string_view word(text.data() + at, (end == std::string::npos ? text.size() : end) - at);
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
    if (word == "inf" || word == "nan") return true;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return false;
}

// Save: the text the project writer writes for a file at `path`.
std::string Save(const std::string& path) {
  std::ostringstream out;
  ModelFileIO::Writer()->Write(out, path);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzInput input("model.ipt");
  static const bool installed = (ProjectFileWriter::InstallProjectFileIO(), true);
  (void)installed;

  const std::string& path = input.Prepare(data, size);
  const bool whole = Open(path) && input.port.entries.empty();
  const bool keepsAll = !ModelFileIO::Writer()->HasFiberSections();
  const std::string saved = Save(path);
  input.Finish();
  if (!whole || !keepsAll || HoldsNonFiniteNumber(saved)) return 0;

  input.Prepare(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size());
  Open(path);
  const std::string savedAgain = Save(path);
  input.Finish();
  if (savedAgain != saved) {
    std::fprintf(stderr, "saved:\n%s\nread back and saved again:\n%s\n", saved.c_str(),
                 savedAgain.c_str());
    __builtin_trap();
  }
  return 0;
}
