#pragma once

#include "model/AbsCommand.h"

// A command that changes nothing, to fill the command history.
class NoEdit : public AbsCommand {
 public:
  void Execute() override {}
  void Unexecute() override {}
};
