#pragma once

#include <string>

// Starts the solver, a program of its own that this program does not wait
// for: the desktop program starts a detached process, tests record what
// would have started.
class SolverLauncher {
 public:
  virtual ~SolverLauncher() = default;

  // Where the solver's executable is looked for, built anew at every launch.
  virtual std::string SolverPath() const = 0;
  // Starts `program` detached, with `argument` as its one argument passed as
  // it is, in the current folder, without waiting for it. True when it
  // started.
  virtual bool StartDetached(const std::string& program, const std::string& argument) = 0;
};
