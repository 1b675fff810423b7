#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "support/ModelFixture.h"
#include "support/RecordingUserPort.h"
#include "support/TestFiles.h"
#include "util/UserPort.h"

// Writes `size` bytes at `data` to the file at `path`, replacing it, with
// plain system calls (a file stream costs far more under the sanitizers than
// the write itself). Stops the process when the file cannot be written: the
// folder is the target's own.
inline void WriteInputFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) __builtin_trap();
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) __builtin_trap();
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  ::close(fd);
}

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
    WriteInputFile(path, data, size);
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
