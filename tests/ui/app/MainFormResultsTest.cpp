/*
 * The tests check who frees the window's result readers and what survives it. A generated node
 * history is attached straight to `form->Results`, without a dialog, and then released by
 * `FreeResultReaders` or by a command that must lead to the same release; `FreeCount` shows that
 * it took place. The last test covers the eigen file, whose reader is kept apart from the others.
 */
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "model/NodeDB.h"
#include "resultgen/ResultGen.h"
#include "support/TempFolder.h"
#include "ui/MainFormFixture.h"

namespace {

class MainFormResultsTest : public MainFormFixture {
 protected:
  // Two numbered nodes and the unnumbered history of three steps of
  // "<folder>/frame.ipt", attached to the window's result state.
  void AttachHistory() {
    // Gives node 1 at x = 0 and node 2 at x = 10, to match the two nodes of the generated history.
    for (int i = 0; i < 2; ++i) {
      Node* n = NodeDB::Instance()->FindOrAddNodeAt(10.0f * static_cast<float>(i), 0, 0);
      n->number = i + 1;
    }
    resultgen::Options o;
    o.stem = (folder / "FRAME").string();
    o.nodes = 2;
    o.nodeSteps = 3;
    std::string error;
    ASSERT_TRUE(resultgen::Generate(o, error)) << error;
    ASSERT_TRUE(form->Results.AttachNodeHistory((folder / "frame").string(), form->ResultChunkBudget));
    ASSERT_NE(form->Results.NodeParts.Current(), nullptr);
  }

  TempFolder folder{"kelmir-ui-results"};
};

TEST_F(MainFormResultsTest, FreeResultReadersStopsThePlaybacksFirstAndFreesTheReaders) {
  AttachHistory();
  // No events are processed between starting the timers and freeing the readers, so no tick can
  // reach a playback that was never set up.
  for (QTimer* timer : {&form->Timer1, &form->Timer2, &form->Timer3}) timer->start();
  form->Results.deformedPlaybackRunning = true;
  const auto frees = form->Results.FreeCount();

  form->FreeResultReaders();
  for (QTimer* timer : {&form->Timer1, &form->Timer2, &form->Timer3}) EXPECT_FALSE(timer->isActive());
  EXPECT_FALSE(form->Results.deformedPlaybackRunning);
  EXPECT_FALSE(form->Results.modeSwingRunning);
  EXPECT_FALSE(form->Results.hingePlaybackRunning);
  EXPECT_TRUE(form->Results.NodeParts.Empty());
  EXPECT_EQ(form->Results.NodeParts.Current(), nullptr);
  EXPECT_TRUE(form->Results.NodeParts.Numbered());
  EXPECT_EQ(form->Results.FreeCount(), frees + 1);
  // The header values stay for the next command.
  EXPECT_EQ(form->Results.header.nodeSteps, 3);
}

TEST_F(MainFormResultsTest, ShowStructureReopenAndCloseAllFreeTheReaders) {
  struct Command {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Command> commands = {
      {"Show Structure", [this] { form->SpeedButton9Click(); }},
      {"Reopen", [this] { form->ReopenClick(); }},
      {"Close All", [this] { form->CloseAllExecute(); }},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.name);
    // Each command leaves the window in a different state, so every round starts again from the
    // startup state with a newly attached history.
    RestoreStartupState();
    AttachHistory();
    const auto frees = form->Results.FreeCount();
    c.run();
    EXPECT_TRUE(form->Results.NodeParts.Empty());
    // Only a rise is required, since a command may free the readers more than once on its way.
    EXPECT_GT(form->Results.FreeCount(), frees);
  }
}

TEST_F(MainFormResultsTest, ReadEigenFileFillsAlphaAndBetaOnlyFromAnExistingFile) {
  form->session.SetProjectPath((folder / "frame.ipt").string());
  form->Alpha = 0.1f;
  form->Beta = 0.2f;
  // A missing file must leave both values as they were, so they are set beforehand to numbers that
  // the generated file does not contain.
  EXPECT_FALSE(form->ReadEigenFile());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{(folder / "FRAME.EIGEN").string() + "  does not exist!"});
  EXPECT_EQ(form->Alpha, 0.1f);
  EXPECT_EQ(form->Beta, 0.2f);

  resultgen::Options o;
  o.stem = (folder / "FRAME").string();
  o.text = true;
  o.alpha = 0.005;
  o.beta = 2.5;
  std::string error;
  ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  ASSERT_TRUE(form->ReadEigenFile());
  EXPECT_EQ(form->Alpha, 0.005f);
  EXPECT_EQ(form->Beta, 2.5f);
  // Freeing the result readers keeps the eigen reader.
  form->FreeResultReaders();
  EXPECT_NE(form->Results.EigenReader.get(), nullptr);
}

}  // namespace
