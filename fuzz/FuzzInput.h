#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ModelFixture.h"
#include "support/RecordingUserPort.h"
#include "support/TestFiles.h"
#include "util/UserPort.h"

// What every fuzz target shares: a private folder for the input file (the
// readers open paths), a user port that answers every question with OK and
// forgets what it was told, and the start-up state of the model before each
// input.
class FuzzInput {
 public:
  explicit FuzzInput(const std::string& fileName) {
    folder = MakeTempFolder("kelmir_fuzz");
    path = (folder / fileName).string();
    UserPort::Install(&port);
    RestoreStartupState();
  }
  ~FuzzInput() {
    UserPort::Install(nullptr);
    RemoveTempFolder(folder);
  }
  FuzzInput(const FuzzInput&) = delete;
  FuzzInput& operator=(const FuzzInput&) = delete;

  // Writes the input to the file; the model is in its start-up state (from
  // the constructor or the Finish of the previous input).
  const std::string& Prepare(const std::uint8_t* data, std::size_t size) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    return path;
  }

  // Puts the model back into its start-up state, so that nothing of one
  // input outlives it (libFuzzer counts memory held across inputs as leaks).
  void Finish() {
    RestoreStartupState();
    port.Reset();
  }

  RecordingUserPort port;

 private:
  std::filesystem::path folder;
  std::string path;
};
