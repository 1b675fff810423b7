// Reads one input as a project file through the reader that the Open command
// takes from ModelFileIO, on a user port that answers every question.
#include <cstddef>
#include <cstdint>

#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "files/ProjectFileWriter.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzInput input("model.ipt");
  static const bool installed = (ProjectFileWriter::InstallProjectFileIO(), true);
  (void)installed;

  const std::string& path = input.Prepare(data, size);
  if (ChooseModelFileKind(path) != ModelFileKind::Project) __builtin_trap();
  ModelFileReader* reader = ModelFileIO::ProjectReader();
  const ModelReadOutcome outcome = reader->Read(path);
  if (!outcome.opened) __builtin_trap();  // the file was just written
  input.Finish();
  return 0;
}
