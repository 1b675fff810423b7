/*
 * Checks the undo history with commands that only write down what is done to them. AddCommand
 * takes ownership of a command without executing it; Undo and Redo then move a cursor through the
 * list, newest command at index 0, so the cursor equals the number of commands undone. The order
 * of execution, undoing and deletion is read from a journal shared by the commands, and messages
 * to the user from the fixture's notices.
 */
#include "model/CommandHistoryCenter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/AbsCommand.h"
#include "support/ModelFixture.h"

namespace {

// What the stand-in commands did, in order: "x<id>" executed, "u<id>"
// undone, "d<id>" destroyed.
std::vector<std::string>* journal = nullptr;

// Logs before it throws, so a failing call still leaves its entry in the journal. The history
// deletes these objects, which is why the tests create them with new and never delete them.
class StandInCommand final : public AbsCommand {
 public:
  enum Failure { kNever, kOnUndo, kOnRedo };
  explicit StandInCommand(int id, Failure failure = kNever) : id(id), failure(failure) {}
  ~StandInCommand() override { Log("d"); }
  void Execute() override {
    Log("x");
    if (failure == kOnRedo) throw std::runtime_error("edit failed");
  }
  void Unexecute() override {
    Log("u");
    if (failure == kOnUndo) throw std::runtime_error("undo failed");
  }

 private:
  void Log(const char* what) const {
    // A command can be destroyed when no test is listening, so a null journal is allowed and drops
    // the entry.
    if (journal) journal->push_back(what + std::to_string(id));
  }
  int id;
  Failure failure;
};

class CommandHistoryCenterTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    journal = &log;
  }
  void TearDown() override {
    // The base teardown runs while the journal is still connected. The pointer is then cleared
    // because the log dies with the fixture, whereas the history is reached through a shared
    // instance and may outlive it.
    ModelFixture::TearDown();
    journal = nullptr;
  }
  CommandHistoryCenter* history = CommandHistoryCenter::Instance();
  std::vector<std::string> log;
};

TEST_F(CommandHistoryCenterTest, AddingAfterAnUndoDropsTheWholeHistory) {
  for (int id = 1; id <= 3; ++id) history->AddCommand(new StandInCommand(id));
  history->Undo();
  // No "x" entries precede this one: adding a command does not run it.
  EXPECT_EQ(log, (std::vector<std::string>{"u3"}));
  EXPECT_TRUE(history->CanRedo());

  history->AddCommand(new StandInCommand(4));
  EXPECT_EQ(history->Size(), 1u);
  EXPECT_TRUE(history->CanUndo());
  EXPECT_FALSE(history->CanRedo());
  // The three earlier commands were deleted, the undoable ones too.
  EXPECT_EQ(log, (std::vector<std::string>{"u3", "d3", "d2", "d1"}));
}

TEST_F(CommandHistoryCenterTest, HoldsAtMostCapacityPlusOneCommands) {
  // Ids 1 to 1001 fill the history exactly, with nothing deleted yet. The next one pushes out the
  // oldest, id 1, and the size stays at 1001.
  for (int id = 1; id <= 1001; ++id) history->AddCommand(new StandInCommand(id));
  EXPECT_EQ(history->Size(), 1001u);
  EXPECT_TRUE(log.empty());

  history->AddCommand(new StandInCommand(1002));
  EXPECT_EQ(history->Size(), 1001u);
  EXPECT_EQ(log, (std::vector<std::string>{"d1"}));
  // Newest first, the oldest kept is the second one added.
  history->Undo();
  EXPECT_EQ(log.back(), "u1002");
}

TEST_F(CommandHistoryCenterTest, UndoRedoWalkAndTheirNotices) {
  history->Undo();
  history->Redo();
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{"CommandHistory is empty", "CommandHistory is empty"}));
  EXPECT_FALSE(history->CanUndo());
  EXPECT_FALSE(history->CanRedo());
  // Drops the two notices about the empty history so that the next comparisons start from none.
  user.Reset();

  history->AddCommand(new StandInCommand(1));
  // With commands present but none undone, Redo answers "Head" instead of the notice for an empty
  // history. Undo past the oldest command, by contrast, is silent.
  history->Redo();
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Head"}));
  history->Undo();
  history->Undo();  // everything undone: nothing happens
  EXPECT_FALSE(history->CanUndo());
  EXPECT_TRUE(history->CanRedo());
  history->Redo();
  history->Redo();  // nothing undone any more
  EXPECT_EQ(log, (std::vector<std::string>{"u1", "x1"}));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Head", "Head"}));
  EXPECT_TRUE(history->CanUndo());
  EXPECT_FALSE(history->CanRedo());
}

TEST_F(CommandHistoryCenterTest, UndoAndRedoWalkInOrder) {
  for (int id = 1; id <= 3; ++id) history->AddCommand(new StandInCommand(id));
  history->Undo();
  history->Undo();
  history->Redo();
  history->Undo();
  history->Undo();
  EXPECT_EQ(log, (std::vector<std::string>{"u3", "u2", "x2", "u2", "u1"}));
  // The cursor goes 1, 2, 1, 2, 3 over the five steps and ends equal to the size, meaning
  // everything is undone.
  EXPECT_EQ(history->Cursor(), 3u);
}

TEST_F(CommandHistoryCenterTest, ClearDeletesEverythingAndAddingStartsAfresh) {
  history->AddCommand(new StandInCommand(1));
  history->AddCommand(new StandInCommand(2));
  history->Undo();
  history->Clear();
  EXPECT_EQ(history->Size(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"u2", "d2", "d1"}));

  auto* next = new StandInCommand(3);
  history->AddCommand(next);
  EXPECT_EQ(history->Size(), 1u);
  // One command was undone before Clear, so the cursor stood at 1; Clear and the new command must
  // bring it back to 0.
  EXPECT_EQ(history->Cursor(), 0u);
  EXPECT_EQ(history->At(0), next);
  // The same command handed in twice is held once (never deleted twice).
  history->AddCommand(next);
  EXPECT_EQ(history->Size(), 1u);
}

TEST_F(CommandHistoryCenterTest, AFailingCommandIsReportedAndTheHistoryStaysUsable) {
  history->AddCommand(new StandInCommand(1));
  history->AddCommand(new StandInCommand(2, StandInCommand::kOnUndo));
  history->Undo();
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Exception"}));
  // A failed undo leaves the cursor at the command that failed.
  EXPECT_EQ(history->Cursor(), 0u);
  EXPECT_TRUE(history->CanUndo());
  EXPECT_FALSE(history->CanRedo());
  history->Clear();
  user.Reset();

  history->AddCommand(new StandInCommand(3, StandInCommand::kOnRedo));
  history->AddCommand(new StandInCommand(4));
  history->Undo();
  history->Undo();
  // After two undos the cursor is 2. The failing redo of command 3 still moves it to 1, so the
  // following Redo reaches command 4 and is not stuck on the failure.
  history->Redo();  // fails; the cursor has moved onto it all the same
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Exception"}));
  EXPECT_EQ(history->Cursor(), 1u);
  history->Redo();
  EXPECT_EQ(history->Cursor(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"u2", "d2", "d1", "u4", "u3", "x3", "x4"}));
}

}  // namespace
