#pragma once

#include <string>

#include "editing/ModelFileIO.h"
#include "files/SessionState.h"

// The project reader the main window's Open and Reopen use: one `ReadVORTAN`
// per file, whose session state is handed back as the read outcome.
class ProjectFileReader final : public ModelFileReader {
 public:
  ModelReadOutcome Read(const std::string& path) override;

  // The outcome that a reader's session state and status give.
  static ModelReadOutcome OutcomeOf(const SessionState& state, bool opened);

  // The reader the program installs at start: the one instance, put into the
  // project-reader slot of ModelFileIO unless that slot is taken.
  static void InstallDefault();
};
