// Reads one input as the mode-shape file of a run the way the mode-shape
// display does: the result state opens the reader, which checks the file
// against the model; then the first mode, the last and a chosen one are
// turned into the mode shape, and single periods and values are read.
//
// Choices: bytes 0-1 a mode, bytes 2-3 the scale, byte 4 the dof, byte 5
// the node of single reads; bytes 6 and 7 unused.
#include <cstddef>
#include <cstdint>
#include <set>

#include "results/ResultState.h"
#include "ResultFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ResultFuzz fuzz({".showMode"});
  fuzz.Prepare(data, size);
  {
    ResultState results;
    if (results.OpenModeShape(fuzz.ProjectPath())) {
      ReadModeShape3D& reader = *results.ModeShapeReader;
      const std::set<int> modes{1, reader.GetModeCount(), fuzz.Signed(0)};
      for (const int m : modes) {
        reader.mode = m;
        reader.scale = fuzz.Signed(2);
        reader.ComputeModeShape();
        reader.ReadPeriod(m);
        reader.ReadModeValue(m, fuzz.Byte(4) % 8, fuzz.Byte(5) % 9 - 1);
      }
    }
  }
  fuzz.Finish();
  return 0;
}
