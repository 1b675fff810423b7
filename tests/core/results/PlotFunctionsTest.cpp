/*
 * Checks how plot functions are named, stored, edited, dropped and turned into plot data. The
 * fixture holds one PlotFunctions window, while the recorders live in the shared RecorderDB, so a
 * deletion through one window can take away what another holds as current. Add and Edit check
 * names before they change that registry. BuildPlotData asks a callback for the page state behind
 * an axis and fills the window's data with x, y pairs, which SavePlotText can write out as text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "properties/RecorderDB.h"
#include "results/PlotFunction.h"
#include "results/PlotFunctions.h"
#include "ResultTestSupport.h"

namespace {

using resultgen::NodeValue;

class PlotFunctionsTest : public ResultTest {
 protected:
  PlotFunctionsTest() { plot.settings.inputStem = inputStem; }
  std::string Written() const {
    std::ostringstream os;
    RecorderDB::Instance()->Write(os);
    return os.str();
  }
  static PlotPageState Node(const std::string& tag, int dof, int response) {
    return {kNodePage, {tag, dof, response}};
  }
  PlotFunctions plot;
};

TEST_F(PlotFunctionsTest, AddStoresTheItemsAndRefusesNamesTheFileCannotCarry) {
  // The stored items stay zero-based while the name counts from one: 2 and 0 are written as items
  // but appear as [3] and [1] in the name.
  ASSERT_TRUE(plot.Add(AutomaticPlotName(kNodePage, "N12", 2, 0), Node("N12", 2, 0)));
  EXPECT_EQ(Written(),
            "% RESPONSE HISTORY %\nGUI_RESPONSE_HISTORY  NODE_RESPONSE  [NODE]-[N12]-[3]-[1]  N12  2  0  FALSE\n");
  EXPECT_FALSE(plot.Add("A,B", Node("N12", 0, 0)));
  // The name "AB" is acceptable here; the blank inside the tag "N 1" causes the refusal, since
  // blanks separate the fields of the written line.
  EXPECT_FALSE(plot.Add("AB", Node("N 1", 0, 0)));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Invalid Tag!", "Invalid Tag!"}));
  // A name another kind has, and the empty name.
  EXPECT_FALSE(plot.Add("[NODE]-[N12]-[3]-[1]", {kTrussPage, {"E1", 0, 0}}));
  EXPECT_FALSE(plot.Add("", {kTrussPage, {"E1", 0, 0}}));
  EXPECT_EQ(user.Notices().back(), "Duplicate or Incorrect Plot Function Name!");
  EXPECT_EQ(user.Notices().size(), 4u);
  // A truss function keeps its tag and first choice; the second choice, 9, is dropped.
  ASSERT_TRUE(plot.Add("T", {kTrussPage, {"E1", 4, 9}}));
  EXPECT_EQ(RecorderDB::Instance()->GetRecorder("T")->items, (std::vector<std::string>{"E1", "4"}));
}

TEST_F(PlotFunctionsTest, EditRenamesAndReplacesTheItemsOfTheCurrentFunction) {
  ASSERT_TRUE(plot.Add("F", Node("N1", 0, 0)));
  ASSERT_TRUE(plot.Add("G", Node("N2", 0, 0)));
  RecorderDB* db = RecorderDB::Instance();
  EXPECT_FALSE(plot.Edit("F", Node("N1", 1, 1))) << "no current function";
  plot.SetCurrent(db->GetRecorder("F"));
  // Keeping the name is accepted though the name is taken.
  ASSERT_TRUE(plot.Edit("F", Node("N3", 1, 2)));
  EXPECT_EQ(db->GetRecorder("F")->items, (std::vector<std::string>{"N3", "1", "2"}));
  EXPECT_FALSE(plot.Edit("G", Node("N3", 0, 0)));
  EXPECT_FALSE(plot.Edit("H,", Node("N3", 0, 0)));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Please assign a correct tag!", "Invalid Tag!"}));
  // The two refused edits left F as the current function, so this call renames F. The old name
  // must leave the registry along with the change.
  ASSERT_TRUE(plot.Edit("H", Node("N4", 5, 0)));
  EXPECT_EQ(db->GetRecorder("F"), nullptr);
  EXPECT_EQ(db->GetRecorder("H")->items, (std::vector<std::string>{"N4", "5", "0"}));
  PlotPageState state;
  ASSERT_TRUE(PlotFunctions::StateOf(*db->GetRecorder("H"), state));
  EXPECT_EQ(state.page, kNodePage);
  EXPECT_EQ(state.choices.tag, "N4");
  EXPECT_EQ(state.choices.first, 5);
}

TEST_F(PlotFunctionsTest, AWindowForgetsFunctionsThatLeftTheRegistry) {
  PlotFunctions other;
  ASSERT_TRUE(plot.Add("F", Node("N1", 0, 0)));
  ASSERT_TRUE(plot.Add("G", Node("N1", 0, 0)));
  // Both windows point into one registry. Once plot deletes F, the other window must find its
  // current function gone instead of following a stale pointer.
  other.SetCurrent(RecorderDB::Instance()->GetRecorder("F"));
  plot.SetCurrent(RecorderDB::Instance()->GetRecorder("G"));
  plot.data = {0, 0, 1, 1};
  plot.DeleteAll();
  EXPECT_TRUE(plot.data.empty());
  EXPECT_TRUE(RecorderDB::Instance()->IsEmpty());
  EXPECT_FALSE(other.Edit("F2", Node("N1", 1, 1)));
  EXPECT_EQ(other.Current(), nullptr);
  EXPECT_FALSE(other.DeleteCurrent());

  ASSERT_TRUE(plot.Add("K", Node("N1", 0, 0)));
  other.SetCurrent(RecorderDB::Instance()->GetRecorder("K"));
  ASSERT_TRUE(other.DeleteCurrent());
  EXPECT_EQ(RecorderDB::Instance()->GetRecorder("K"), nullptr);

  ASSERT_TRUE(plot.Add("M", Node("N1", 0, 0)));
  plot.SetCurrent(RecorderDB::Instance()->GetRecorder("M"));
  ModelReset::ClearRegistries();
  EXPECT_FALSE(plot.Edit("M2", Node("N1", 1, 1)));
  EXPECT_EQ(plot.Current(), nullptr);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(PlotFunctionsTest, PlotDataAgainstTimeAndAgainstAnotherFunction) {
  AddNodes(2);
  auto o = Files();
  o.nodes = 2;
  o.nodeSteps = 3;
  Generate(o);
  const std::string n1 = NodeDB::Instance()->GetPrimaryNodes()[0]->Name();
  ASSERT_TRUE(plot.Add("U", Node(n1, 0, 0)));
  ASSERT_TRUE(plot.Add("V", Node(n1, 1, 1)));
  std::vector<Recorder*> shown;
  // Stands in for the page display: it logs the recorder it is handed and returns the state to
  // read, which stays at its defaults for a null recorder.
  auto show = [&](Recorder* r) {
    shown.push_back(r);
    PlotPageState state;
    if (r) PlotFunctions::StateOf(*r, state);
    return state;
  };
  plot.BuildPlotData(kTimeStep, "U", show);
  const float u1 = static_cast<float>(NodeValue(1, 1, 1));
  // Three steps and the origin make four points, hence 8 floats; indices 2 and 3 are the time and
  // value of step 1.
  ASSERT_EQ(plot.data.size(), 8u);
  EXPECT_EQ(plot.data[2], 0.5f);
  EXPECT_EQ(plot.data[3], u1);
  EXPECT_EQ(plot.Current(), RecorderDB::Instance()->GetRecorder("U"));
  // Against itself: the diagonal.
  plot.BuildPlotData("U", "U", show);
  ASSERT_EQ(plot.data.size(), 8u);
  EXPECT_EQ(plot.data[2], u1);
  EXPECT_EQ(plot.data[3], u1);
  plot.BuildPlotData("U", "V", show);
  // V has choices 1 and 1, so its column is 1 + 1 + 6 = 8, and index 7 is the y value of step 3.
  EXPECT_EQ(plot.data[7], static_cast<float>(NodeValue(3, 1, 8)));
  EXPECT_EQ(plot.Current(), RecorderDB::Instance()->GetRecorder("V"));
  // Time needs no page, so the calls add up to 1 + 2 + 2 = 5.
  EXPECT_EQ(shown.size(), 5u);
  // A name that names nothing: the page in front is read.
  plot.BuildPlotData(kTimeStep, "nothing", show);
  EXPECT_EQ(shown.back(), nullptr);
  EXPECT_EQ(plot.Current(), nullptr);
}

TEST_F(PlotFunctionsTest, SavedTextAndAFailedSave) {
  const std::string path = (folder / "plot.txt").string();
  ASSERT_TRUE(SavePlotText(path, kTimeStep, "F", {0, 0, 0.01f, 1.5f}));
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "TIME/STEP     F\n0     0\n0.01     1.5\n");
  EXPECT_FALSE(SavePlotText((folder / "missing" / "plot.txt").string(), kTimeStep, "F", {}));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("plot.txt"), std::string::npos);
}

}  // namespace
