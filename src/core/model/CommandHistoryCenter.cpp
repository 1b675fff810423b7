#include "model/CommandHistoryCenter.h"

#include <algorithm>
#include <exception>

#include "model/AbsCommand.h"
#include "model/SceneRevision.h"
#include "util/UserPort.h"

CommandHistoryCenter* CommandHistoryCenter::Instance() {
  static CommandHistoryCenter* instance = new CommandHistoryCenter();
  return instance;
}

CommandHistoryCenter::CommandHistoryCenter() : capacity(1000) {}

AbsCommand* CommandHistoryCenter::At(std::size_t index) const {
  return index < commands.size() ? commands[index] : nullptr;
}

void CommandHistoryCenter::AddCommand(AbsCommand* command) {
  // A command already held would be deleted twice.
  if (!command || std::find(commands.begin(), commands.end(), command) != commands.end()) return;
  if (cursor != 0) Clear();
  if (commands.size() > static_cast<std::size_t>(std::max<std::int32_t>(capacity, 0))) {
    delete commands.back();
    commands.pop_back();
  }
  commands.push_front(command);
  cursor = 0;
  // The command has run: the views draw the model anew.
  NoteSceneChange();
}

void CommandHistoryCenter::Undo() {
  if (commands.empty()) {
    UserPort::Current().Notify("CommandHistory is empty");
    return;
  }
  if (cursor >= commands.size()) return;
  try {
    NoteSceneChange();
    commands[cursor]->Unexecute();
  } catch (...) {
    // The cursor stays at the command that failed.
    UserPort::Current().Notify("Exception");
    return;
  }
  ++cursor;
}

void CommandHistoryCenter::Redo() {
  if (commands.empty()) {
    UserPort::Current().Notify("CommandHistory is empty");
    return;
  }
  if (cursor == 0) {
    UserPort::Current().Notify("Head");
    return;
  }
  --cursor;
  try {
    NoteSceneChange();
    commands[cursor]->Execute();
  } catch (...) {
    UserPort::Current().Notify("Exception");
  }
}

bool CommandHistoryCenter::CanUndo() const { return !commands.empty() && cursor < commands.size(); }

bool CommandHistoryCenter::CanRedo() const { return !commands.empty() && cursor != 0; }

void CommandHistoryCenter::Clear() {
  // Taken out before deletion, so that a destructor reaching the history
  // finds it consistent.
  std::deque<AbsCommand*> doomed;
  doomed.swap(commands);
  cursor = 0;
  for (AbsCommand* c : doomed) delete c;
}
