#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

// A write that crosses the file-size limit fails with EFBIG as a write to a
// full disk fails with ENOSPC, once the limit's signal (SIGXFSZ) is ignored;
// no privilege is needed for either. These helpers put a program's writers
// under such a limit.

// What a child process of RunUnderFileSizeLimit did.
struct ChildOutcome {
  bool exitedNormally = false;  // ended by _exit, not by a signal
  int exitCode = -1;
  int signal = 0;               // the signal that ended it, if one did
  std::string text;             // what `body` returned
};

// Runs `body` in a forked child process whose files may grow to `limit`
// bytes at most, with SIGXFSZ ignored, and hands back what it returned
// (through a pipe, which the limit does not touch). The child ends with
// _exit(0) right after `body`, running no destructor and no exit handler;
// the limit can be lifted inside `body` by LiftFileSizeLimit. Since the
// child's test assertions would be lost, `body` reports in its text and the
// caller checks it.
ChildOutcome RunUnderFileSizeLimit(std::uint64_t limit, const std::function<std::string()>& body);

// Runs the program `argv[0]` with `argv` in a child process under the limit
// as RunUnderFileSizeLimit does, from the folder `workDir`; `text` is what
// it wrote to standard output and standard error.
ChildOutcome RunProgramUnderFileSizeLimit(std::uint64_t limit, const std::string& workDir,
                                          const std::vector<std::string>& argv);

// What RunProgramWithLimits puts the program under.
struct ProgramLimits {
  // The largest file it may write, as RunProgramUnderFileSizeLimit.
  std::uint64_t fileSize = UINT64_MAX;
  // The address space it may use (RLIMIT_AS): allocations beyond it fail as
  // when the memory is used up.
  std::uint64_t addressSpace = UINT64_MAX;
  // When not 0, the program is ended by SIGALRM after that many seconds, so
  // that one that waits for ever fails a test instead of hanging it.
  unsigned seconds = 0;
};

// Runs the program `argv[0]` with `argv` from the folder `workDir` under
// `limits`, as RunProgramUnderFileSizeLimit does.
ChildOutcome RunProgramWithLimits(const ProgramLimits& limits, const std::string& workDir,
                                  const std::vector<std::string>& argv);

// Sets the file-size limit of this process back to its hard limit.
void LiftFileSizeLimit();

// While alive, limits the files of this process to `limit` bytes with
// SIGXFSZ ignored; the limit and the signal's handling in force before come
// back afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous{};
  void (*previousHandler)(int) = nullptr;
};
