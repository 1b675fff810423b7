/*
 * Runs a function or a program in a forked child under soft resource limits, and reports how the
 * child ended and what it wrote. Each runner goes through Fork, which makes the pipe, collects the
 * text and waits. The limits are set on the child's side of the fork, so the parent's stay as they
 * were. FileSizeLimit instead limits the calling process itself until the object goes.
 */
#include "support/FileSizeLimit.h"

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Lowers only the soft limit; the hard one stays, so that LiftFileSizeLimit can raise it again.
// SIGXFSZ by default ends the process, and an ignored signal stays ignored across execv, so a
// program started later gets the write error too.
void Limit(std::uint64_t limit) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit current{};
  ::getrlimit(RLIMIT_FSIZE, &current);
  current.rlim_cur = static_cast<rlim_t>(limit);
  ::setrlimit(RLIMIT_FSIZE, &current);
}

void WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t size = text.size();
  // A write to a pipe may take fewer bytes than it was given, so the rest is offered again.
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    // The end of the text comes only when every write end is closed, which is why Fork closes the
    // parent's copy before it reads.
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

// Forks; the child runs `child` (which never returns) with the write end of
// a pipe, the parent collects what comes through it and the child's end.
ChildOutcome Fork(const std::function<void(int)>& child) {
  ChildOutcome outcome;
  int fds[2];
  if (::pipe(fds) != 0) return outcome;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return outcome;
  }
  if (pid == 0) {
    ::close(fds[0]);
    child(fds[1]);
    ::_exit(127);
  }
  ::close(fds[1]);
  // Reading comes before waiting: a child that fills the pipe blocks until someone reads, and
  // waitpid would then never return.
  outcome.text = ReadAll(fds[0]);
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  outcome.exitedNormally = WIFEXITED(status);
  if (outcome.exitedNormally) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

// In a forked child: runs the program `argv` in `workDir` with its output
// and errors going to `out`, after `limit` has set the child's limits.
// Never returns.
[[noreturn]] void Exec(int out, const std::string& workDir, const std::vector<std::string>& argv,
                       const std::function<void()>& limit) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(out, STDERR_FILENO);
  ::close(out);
  // 126 tells a folder that cannot be entered from a failed execv, which gives 127. A relative
  // argv[0] is looked up from workDir, since the change comes first.
  if (::chdir(workDir.c_str()) != 0) ::_exit(126);
  limit();
  ::execv(args[0], args.data());
  ::_exit(127);
}

}  // namespace

ChildOutcome RunUnderFileSizeLimit(std::uint64_t limit, const std::function<std::string()>& body) {
  return Fork([&](int out) {
    Limit(limit);
    WriteAll(out, body());
    ::close(out);
    ::_exit(0);
  });
}

ChildOutcome RunProgramUnderFileSizeLimit(std::uint64_t limit, const std::string& workDir,
                                          const std::vector<std::string>& argv) {
  return Fork([&](int out) { Exec(out, workDir, argv, [&] { Limit(limit); }); });
}

ChildOutcome RunProgramWithLimits(const ProgramLimits& limits, const std::string& workDir,
                                  const std::vector<std::string>& argv) {
  return Fork([&](int out) {
    Exec(out, workDir, argv, [&] {
      // UINT64_MAX leaves the inherited limit alone.
      if (limits.fileSize != UINT64_MAX) Limit(limits.fileSize);
      if (limits.addressSpace != UINT64_MAX) {
        rlimit space{};
        ::getrlimit(RLIMIT_AS, &space);
        space.rlim_cur = static_cast<rlim_t>(limits.addressSpace);
        ::setrlimit(RLIMIT_AS, &space);
      }
      // The alarm outlives the exec.
      if (limits.seconds > 0) ::alarm(limits.seconds);
    });
  });
}

void LiftFileSizeLimit() {
  rlimit current{};
  ::getrlimit(RLIMIT_FSIZE, &current);
  current.rlim_cur = current.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &current);
}

FileSizeLimit::FileSizeLimit(std::uint64_t limit) {
  ::getrlimit(RLIMIT_FSIZE, &previous);
  // The handler is saved before Limit runs, because Limit sets SIG_IGN itself and the old handler
  // would be lost.
  previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  Limit(limit);
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
}
