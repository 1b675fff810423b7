// Reads one input as a project file through the reader that the Open command
// takes from ModelFileIO, on a user port that answers every question, and
// saves the model with the writer Save takes. When the file read without a
// word to the user, the saved file is read back as Open reads it and saved
// again: the two saves must be the same bytes (ProjectRoundTrip.h tells
// which saves are compared).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "files/AbsReader.h"
#include "files/ProjectFileWriter.h"
#include "FuzzInput.h"
#include "ProjectRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzInput input("model.ipt");
  static const bool installed = (ProjectFileWriter::InstallProjectFileIO(), true);
  (void)installed;

  const std::string& path = input.Prepare(data, size);
  if (ChooseModelFileKind(path) != ModelFileKind::Project) __builtin_trap();
  const bool whole =
      project_round_trip::Open(*ModelFileIO::ProjectReader(), path) && input.port.entries.empty();
  // A file in UTF-16 is read as its text: that text is what was read.
  std::string_view read(reinterpret_cast<const char*>(data), size);
  std::string text;
  if (const AbsReader::Utf16Order order = AbsReader::Utf16OrderOf(read); order != AbsReader::Utf16Order::kNone) {
    text = AbsReader::Utf8FromUtf16(read, order);
    read = text;
  }
  project_round_trip::CheckRoundTrip(input, path, whole, read);
  return 0;
}
