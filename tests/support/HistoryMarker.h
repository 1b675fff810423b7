#pragma once

#include "model/AbsCommand.h"
#include "model/CommandHistoryCenter.h"

// An executed do-nothing command, so that a test sees whether the history
// was left alone or cleared.
class MarkerCommand final : public AbsCommand {
 public:
  void Execute() override {}
  void Unexecute() override {}
};

// Pushes a marker on the command history.
inline void MarkHistory() { CommandHistoryCenter::Instance()->AddCommand(new MarkerCommand); }
