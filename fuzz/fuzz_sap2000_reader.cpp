// Imports one input as a SAP2000 version 7 file through the importer that the
// Open command uses for ".s2k" files, on a user port that answers every
// question.
#include <cstddef>
#include <cstdint>

#include "editing/ProjectFiles.h"
#include "files/ReadSAP7XX.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzInput input("model.s2k");

  const std::string& path = input.Prepare(data, size);
  if (ChooseModelFileKind(path) != ModelFileKind::Sap2000) __builtin_trap();
  {
    ReadSAP7XX reader;
    AbsReader& base = reader;
    base.Read(path);
  }
  input.Finish();
  return 0;
}
