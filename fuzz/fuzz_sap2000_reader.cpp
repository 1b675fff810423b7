// Imports one input as a SAP2000 version 7 file through the reader that the
// Open command takes from ModelFileIO for ".s2k" files, on a user port that
// answers every question.
#include <cstddef>
#include <cstdint>

#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "files/Sap2000FileReader.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzInput input("model.s2k");
  static Sap2000FileReader importer;
  static const bool installed = (ModelFileIO::InstallSap2000Reader(&importer), true);
  (void)installed;

  const std::string& path = input.Prepare(data, size);
  if (ChooseModelFileKind(path) != ModelFileKind::Sap2000) __builtin_trap();
  const ModelReadOutcome outcome = ModelFileIO::Sap2000Reader()->Read(path);
  if (!outcome.opened) __builtin_trap();  // the file was just written
  input.Finish();
  return 0;
}
