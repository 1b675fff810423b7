#pragma once

// The base of every edit command. A command is built with everything its
// edit needs, executed once by its creator and then handed to the command
// history, which owns it, undoes it (Unexecute) and redoes it (Execute
// again). Executing performs the edit through the stores and takes the
// change records it left there; undoing hands them back.
class AbsCommand {
 public:
  virtual ~AbsCommand() = default;
  // Performs the edit and takes the change records (replacing earlier ones).
  virtual void Execute() = 0;
  // Undoes the edit through the stored change records.
  virtual void Unexecute() = 0;
  // A hook no command uses; it does nothing.
  virtual void Idle() {}

 protected:
  AbsCommand() = default;
  AbsCommand(const AbsCommand&) = delete;
  AbsCommand& operator=(const AbsCommand&) = delete;
};
