/*
 * Checks how a node history, stored whole or split into numbered parts, is attached to the result
 * state and how a step finds its reader. Each test adds nodes to the model, generates files to
 * match or to clash with them, attaches, and then looks at the readers and the notices shown to
 * the user. The number of steps per part is worked out from the budget and the node count, so
 * files have to be attached with the budget they were written with. Steps count from 1, while a
 * reader's FirstStep is the number of steps stored before its part.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "model/NodeDB.h"
#include "results/HistoryParts.h"
#include "results/ReadNodeDis3D.h"
#include "results/ResultFileNames.h"
#include "results/ResultState.h"
#include "ResultTestSupport.h"

namespace {

TEST(StepsPerPartTest, TheBudgetDividedByTheBytesOfOneStep) {
  // Budgets are in KiB and the quotient is rounded down: 700000 · 1024 / (1000 · 152) = 4715.8,
  // which gives 4715 whole steps.
  EXPECT_EQ(StepsPerPart(700000, 1000, 152), 4715);
  EXPECT_EQ(StepsPerPart(700000, 100, 1600), 4480);
  EXPECT_EQ(StepsPerPart(1, 2, 152), 3);
  // One step larger than the budget, and no objects: no steps per part.
  EXPECT_EQ(StepsPerPart(1, 7, 152), 0);
  EXPECT_EQ(StepsPerPart(700000, 0, 152), 0);
  // Large budgets never overflow.
  EXPECT_EQ(StepsPerPart(INT_MAX, 1, 152), INT_MAX);
  // The product with 1024 passes the int range, but the quotient of about 14.5 million fits, so it
  // is returned exactly and not capped as in the line before.
  EXPECT_EQ(StepsPerPart(INT_MAX, 1000, 152), static_cast<int>(INT_MAX * 1024LL / 152000));
}

class HistoryPartsTest : public ResultTest {
 protected:
  // Uses the same stem as the generated files. The default budget suits the unnumbered histories,
  // and tests with small numbered parts pass their own.
  bool Attach(int budget = 700000) { return state.AttachNodeHistory(inputStem, budget); }
  // The header and the node history of `steps` steps for `nodes` nodes.
  resultgen::Options History(int nodes, int steps, int budget = 0) const {
    auto o = Files();
    o.nodes = nodes;
    o.nodeSteps = steps;
    o.budgetKiB = budget;
    return o;
  }
  std::string DoesNotMatch(const std::string& suffix) const {
    return Name(suffix) + "  does not match the model!";
  }

  ResultState state;
};

TEST_F(HistoryPartsTest, SevenStepsOfTwoNodesInOneKibibyteMakeThreePartsAndStepFourComesFromPartTwo) {
  AddNodes(2);
  Generate(History(2, 7, 1));
  // One step takes 2 · 152 = 304 bytes, so 1024 bytes hold three steps, or 912 bytes. Seven steps
  // split into 3, 3 and 1.
  EXPECT_EQ(std::filesystem::file_size(Name(".showNode1")), 912u);
  EXPECT_EQ(std::filesystem::file_size(Name(".showNode2")), 912u);
  EXPECT_EQ(std::filesystem::file_size(Name(".showNode3")), 304u);

  ASSERT_TRUE(Attach(1));
  const auto& parts = state.NodeParts;
  EXPECT_TRUE(parts.Numbered());
  EXPECT_EQ(parts.Current(), nullptr);
  EXPECT_EQ(parts.StepsPerPart(), 3);
  ASSERT_EQ(parts.Readers().size(), 3u);
  EXPECT_EQ(parts.Readers()[2]->FirstStep, 6);
  ReadNodeDis3D* reader = parts.ReaderOfStep(4);
  ASSERT_EQ(reader, parts.Readers()[1]);
  EXPECT_EQ(reader->FirstStep, 3);
  EXPECT_EQ(reader->FileName(), Name(".showNode2"));
  // The argument orders differ: the reader takes step, component, node, while NodeValue takes
  // step, node, component.
  EXPECT_EQ(reader->ReadDisplacement(4, 1, 2), resultgen::NodeValue(4, 2, 1));
  EXPECT_EQ(parts.ReaderOfStep(7)->ReadTime(7), 3.5);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(HistoryPartsTest, AThousandNodesSplitAt4715StepsAndStep4716IsReadFromPartTwo) {
  AddNodes(1000);
  const int steps = 5000;
  auto o = History(1000, steps);
  // Written whole, the first part alone would take 4715 · 152000 bytes, about 717 MB.
  o.nodes = 0;  // the parts are made sparse below, not written whole
  Generate(o);
  const std::int64_t stepBytes = 1000 * 152;
  // A record of node 1 at step s placed in a sparse part file.
  auto place = [&](const std::string& suffix, int firstStep, int s, std::int64_t size) {
    std::filesystem::path path = Name(suffix);
    // Both resize_file and a stream opened for reading and writing need the file to exist, so an
    // empty one is made first. Opening with in and out together keeps the size just set.
    if (!std::filesystem::exists(path)) std::ofstream(path).close();
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    // Offsets count from the start of the part: step 4716 with 4715 steps before it lands at byte
    // 0, and step 4715 of part one fills the last step of its file.
    out.seekp((s - firstStep - 1) * stepBytes);
    // A record is 19 doubles, 152 bytes, with the time in front of the values.
    for (int j = 0; j < 19; ++j) {
      const double v = j == 0 ? 0.5 * s : resultgen::NodeValue(s, 1, j);
      char bytes[8];
      std::memcpy(bytes, &v, 8);
      out.write(bytes, 8);
    }
  };
  place(".showNode1", 0, 4715, 4715 * stepBytes);
  place(".showNode2", 4715, 4716, (steps - 4715) * stepBytes);

  ASSERT_TRUE(Attach());
  const auto& parts = state.NodeParts;
  EXPECT_EQ(parts.StepsPerPart(), 4715);
  ASSERT_EQ(parts.Readers().size(), 2u);
  ReadNodeDis3D* second = parts.ReaderOfStep(4716);
  ASSERT_EQ(second, parts.Readers()[1]);
  EXPECT_EQ(second->FirstStep, 4715);
  EXPECT_EQ(second->ReadDisplacement(4716, 3, 1), resultgen::NodeValue(4716, 1, 3));
  ReadNodeDis3D* first = parts.ReaderOfStep(4715);
  ASSERT_EQ(first, parts.Readers()[0]);
  EXPECT_EQ(first->ReadTime(4715), 0.5 * 4715);
}

TEST_F(HistoryPartsTest, AGapAttachesThePartsBeforeItAndAStepBeyondNamesTheMissingPart) {
  AddNodes(2);
  auto o = History(2, 7, 1);
  o.omit = {".showNode2"};
  Generate(o);
  // Attaching succeeds with part one alone. Part three is on disk, but the search ends at the gap,
  // so it gets no reader.
  ASSERT_TRUE(Attach(1));
  ASSERT_EQ(state.NodeParts.Readers().size(), 1u);
  EXPECT_NE(state.NodeParts.ReaderOfStep(3), nullptr);
  EXPECT_EQ(state.NodeParts.ReaderOfStep(4), nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".showNode2") + "  does not exist!"});
}

TEST_F(HistoryPartsTest, NumberedPartsWinOverTheUnnumberedFile) {
  AddNodes(2);
  auto o = History(2, 7, 1);
  o.alsoUnnumbered = true;
  Generate(o);
  ASSERT_TRUE(Attach(1));
  EXPECT_TRUE(state.NodeParts.Numbered());
  EXPECT_EQ(state.NodeParts.Readers().size(), 3u);
  EXPECT_EQ(state.NodeParts.Current(), nullptr);
}

TEST_F(HistoryPartsTest, WithoutAnyHistoryFileTheUnnumberedNameIsReported) {
  AddNodes(2);
  Generate(History(0, 7));
  EXPECT_FALSE(Attach());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".showNode") + "  does not exist!"});
  EXPECT_TRUE(state.NodeParts.Empty());
}

TEST_F(HistoryPartsTest, TheUnnumberedFileIsTheCurrentReaderForEveryStep) {
  AddNodes(3);
  Generate(History(3, 2));
  ASSERT_TRUE(Attach());
  const auto& parts = state.NodeParts;
  EXPECT_FALSE(parts.Numbered());
  ASSERT_NE(parts.Current(), nullptr);
  EXPECT_EQ(parts.ReaderOfStep(1), parts.Current());
  EXPECT_EQ(parts.ReaderOfStep(2), parts.Current());
  EXPECT_EQ(parts.Current()->FirstStep, 0);

  state.FreeResultReaders();
  EXPECT_TRUE(parts.Empty());
  EXPECT_EQ(parts.Current(), nullptr);
  // An emptied set reports itself as numbered again, so this flag alone does not show that parts
  // are attached.
  EXPECT_TRUE(parts.Numbered());
  EXPECT_EQ(state.FreeCount(), 1u);
}

// Each history that does not fit the model is refused with the name of the
// file at fault, and nothing is attached.
TEST_F(HistoryPartsTest, FilesThatDoNotFitTheModelAreRefused) {
  struct Case {
    const char* what;
    int modelNodes;
    int budget;
    std::function<void()> makeFiles;
    const char* fault;
  };
  // Replaces only the header and leaves the history file already written in place, so the two can
  // disagree on the step count.
  auto header = [this](int steps) {
    auto o = History(0, steps);
    Generate(o);
  };
  const std::vector<Case> cases = {
      {"part 2 one byte short", 2, 1,
       [&] {
         auto o = History(2, 7, 1);
         // Part two must hold exactly 912 bytes, so 911 is refused.
         o.cut[".showNode2"] = 1;
         Generate(o);
       },
       ".showNode2"},
      {"a file for 3 nodes read with 2", 2, 700000, [&] { Generate(History(3, 2)); }, ".showNode"},
      {"no nodes", 0, 700000, [&] { Generate(History(3, 2)); }, ".showNode"},
      {"numbered parts with no steps per part", 7, 1, [&] { Generate(History(7, 2, 1)); },
       ".showNode1"},
      {"a header of more steps than the file", 2, 700000,
       [&] {
         Generate(History(2, 2));
         header(3);
       },
       ".showNode"},
      {"a negative step count", 2, 700000,
       [&] {
         Generate(History(2, 0));
         header(-1);
       },
       ".showNode"},
      {"two nodes of one number", 2, 700000,
       [&] {
         Generate(History(2, 2));
         // The file size still fits two nodes here, so only the check of the node numbers can
         // refuse it.
         NodeDB::Instance()->GetPrimaryNodes()[1]->number = 1;
       },
       ".showNode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture. Numbered parts left in the folder would win over the unnumbered
    // file of a later case, and old notices would spoil the exact comparison below.
    RestoreStartupState();
    user.Reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    // The nodes must exist before makeFiles runs, because the last case renumbers one of them.
    AddNodes(c.modelNodes);
    c.makeFiles();
    EXPECT_FALSE(Attach(c.budget));
    EXPECT_TRUE(state.NodeParts.Empty());
    EXPECT_EQ(user.Notices(), std::vector<std::string>{DoesNotMatch(c.fault)});
  }
}

}  // namespace
