#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

class AbsCommand;

// The single, bounded history of executed edit commands, newest first. It
// owns every command handed to it and deletes each one that leaves it.
// Undo walks from the newest command towards the oldest; redo walks back.
// Adding a command after an undo drops the whole history first. The
// history holds at most capacity + 1 commands.
class CommandHistoryCenter {
 public:
  static CommandHistoryCenter* Instance();

  CommandHistoryCenter(const CommandHistoryCenter&) = delete;
  CommandHistoryCenter& operator=(const CommandHistoryCenter&) = delete;

  // Takes over an executed command (null, or a command the history already
  // holds, is ignored).
  void AddCommand(AbsCommand* command);
  // "CommandHistory is empty" on an empty history; nothing when everything
  // is undone; otherwise undoes the command at the cursor and moves the
  // cursor one step towards the oldest.
  void Undo();
  // "CommandHistory is empty" on an empty history; "Head" when nothing is
  // undone; otherwise moves the cursor one step towards the newest and
  // executes the command there again.
  void Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  // Deletes every command and empties the history.
  void Clear();

  std::size_t Size() const { return commands.size(); }
  // Position of the cursor: 0 at the newest command, Size() when
  // everything is undone.
  std::size_t Cursor() const { return cursor; }
  // The command at `index` (0 the newest), or null.
  AbsCommand* At(std::size_t index) const;

  std::int32_t capacity;

 private:
  CommandHistoryCenter();

  std::deque<AbsCommand*> commands;
  std::size_t cursor = 0;
};
