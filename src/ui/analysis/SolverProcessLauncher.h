#pragma once

#include <QString>
#include <utility>

#include "editing/SolverLauncher.h"

// Starts the solver "vortan" from a folder, by default the folder of the
// program's own executable, as a detached process of its own: one argument
// passed as it is, the program's current folder as its working folder, and
// no waiting.
class SolverProcessLauncher final : public SolverLauncher {
 public:
  // `folder` empty: the program's own folder, asked anew at every launch.
  explicit SolverProcessLauncher(QString folder = QString()) : folder(std::move(folder)) {}

  std::string SolverPath() const override;
  bool StartDetached(const std::string& program, const std::string& argument) override;

  static constexpr const char* kSolverName = "vortan";

 private:
  QString folder;
};
