/*
 * Checks the pages on which the user sets what the analysis puts out: intervals, code boxes, a
 * list of nodes and a grid of node pairs by direction. Opening loads the pages from OutputSettings
 * and NodeDB and drops listed names that belong to no prime node. Changes to the two lists reach
 * the store at once, while intervals, boxes and the enabled flags wait for Ok, which stores all of
 * them or none. The result is read from the stores or from the lines they write for the project
 * file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editing/OutputSettingPages.h"
#include "files/ProjectFileReader.h"
#include "files/ProjectFileWriter.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/OutputSettings.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"

namespace {

using Row = OutputSettingPages::GridRow;
using Names = std::vector<std::string>;

// Works directly on the two stores, so that a test can compare what the pages show with what is
// stored.
class OutputSettingPagesTest : public ModelFixture {
 protected:
  // The number serves as X too, so nodes with different numbers lie apart. A node that is not
  // renamed is called "N" and its number, which the tests rely on.
  Node* Prime(int number) {
    auto* n = new Node(number, static_cast<float>(number), 0, 0);
    nodes->AppendPrimeNode(n);
    return n;
  }
  // Lies at Z = 1, away from the prime nodes, and must have its prime flag cleared by hand before
  // it joins the secondary list.
  Node* Secondary(int number) {
    auto* n = new Node(number, static_cast<float>(number), 0, 1);
    n->prime = false;
    nodes->AppendSecondaryNode(n);
    return n;
  }
  // A dialog's pages as the dialog opens them.
  OutputSettingPages Open() {
    OutputSettingPages pages(nodes, settings);
    pages.LoadSettings();
    return pages;
  }
  // The settings come first, then the absolute and the relative lists, so a test can cut the text
  // at the first list line and compare the rest.
  std::string OutputLines() {
    std::ostringstream os;
    settings->Write(os);
    nodes->WriteAbsOutputNodes(os);
    nodes->WriteRelOutputNodes(os);
    return os.str();
  }
  void SetIntervals(OutputSettingPages& pages, std::array<const char*, 5> texts) {
    for (int i = 0; i < 5; ++i) pages.intervals[i] = texts[i];
  }

  // These pointers are used after RestoreStartupState as well, so it has to reset the two objects
  // without replacing them.
  NodeDB* nodes = NodeDB::Instance();
  OutputSettings* settings = OutputSettings::Instance();
};

TEST_F(OutputSettingPagesTest, OpensOnTheStartUpSettings) {
  OutputSettingPages pages = Open();
  // The order is that of the dialog: node, element, envelope, energy group and force group
  // interval.
  EXPECT_EQ(pages.intervals, (std::array<std::string, 5>{"1", "1", "0", "1", "1"}));
  EXPECT_EQ(pages.codeBoxes, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_TRUE(pages.outputEnabled);
  EXPECT_TRUE(pages.absEnabled);
  EXPECT_TRUE(pages.relEnabled);
  EXPECT_TRUE(pages.absNames.empty());
  // A grid without pairs still shows one empty row.
  EXPECT_EQ(pages.grid, std::vector<Row>{Row{}});

  ASSERT_TRUE(pages.Ok());
  // The line holds the first three intervals, then the node and the element code, then the last
  // two intervals. Each group starts with only its second box ticked, which is code 2.
  EXPECT_EQ(OutputLines(),
            "GUI_Output  OutFlag  1  1  0  2  2  1  1\n"
            "Output  OutFlag  1  1  0  2  2  1  1\n");
  // Switching the output off drops only the "Output" line. The "GUI_Output" line stays, so the
  // settings themselves are not lost with the file.
  pages.outputEnabled = false;
  ASSERT_TRUE(pages.Ok());
  EXPECT_EQ(OutputLines(), "GUI_Output  OutFlag  1  1  0  2  2  1  1\n");
}

TEST_F(OutputSettingPagesTest, CodesShowAsBoxesAndBoxesStoreAsCodes) {
  // Loading: each code with the two boxes of its group.
  struct Shown {
    int code;
    bool first, second;
  };
  // Codes other than 0, 1 and 2 tick neither box. The same code goes into both groups, so each
  // must read its own pair of boxes.
  for (const Shown& s : {Shown{0, true, false}, Shown{1, true, true}, Shown{2, false, true},
                         Shown{7, false, false}, Shown{-1, false, false}, Shown{3, false, false}}) {
    settings->nodeCode = s.code;
    settings->elementCode = s.code;
    OutputSettingPages pages = Open();
    EXPECT_EQ(pages.codeBoxes, (std::array<bool, 4>{s.first, s.second, s.first, s.second})) << s.code;
  }
  // Storing: both or neither 1, the first alone 0, the second alone 2.
  for (const Shown& s : {Shown{1, true, true}, Shown{0, true, false}, Shown{2, false, true},
                         Shown{1, false, false}}) {
    OutputSettingPages pages = Open();
    // The element group gets the boxes the other way round. Mixed up groups would then give a
    // wrong code, which equal boxes would hide.
    pages.codeBoxes = {s.first, s.second, s.second, s.first};
    ASSERT_TRUE(pages.Ok());
    EXPECT_EQ(settings->nodeCode, s.code);
    // With the boxes swapped, 0 and 2 change places and 1 stays: node code 0 goes with element
    // code 2 - 0 = 2.
    EXPECT_EQ(settings->elementCode, s.code == 1 ? 1 : 2 - s.code);
  }
}

TEST_F(OutputSettingPagesTest, IntervalsInDialogOrderReachTheLineInRecordOrder) {
  OutputSettingPages pages = Open();
  // Five different numbers show each interval's place. The dialog has 8 and 9 right after 7, but
  // in the line the codes 1 and 0 stand between them.
  SetIntervals(pages, {"5", "6", "7", "8", "9"});
  pages.codeBoxes = {true, true, true, false};
  ASSERT_TRUE(pages.Ok());
  EXPECT_EQ(OutputLines(),
            "GUI_Output  OutFlag  5  6  7  1  0  8  9\n"
            "Output  OutFlag  5  6  7  1  0  8  9\n");

  // No range check: zero and negative intervals are stored as typed.
  SetIntervals(pages, {"0", "-3", "+4", "-0", "2147483647"});
  ASSERT_TRUE(pages.Ok());
  EXPECT_EQ(settings->nodeInterval, 0);
  EXPECT_EQ(settings->elementInterval, -3);
  EXPECT_EQ(settings->envelopeInterval, 4);
  EXPECT_EQ(settings->energyGroupInterval, 0);
  EXPECT_EQ(settings->forceGroupInterval, 2147483647);
}

TEST_F(OutputSettingPagesTest, AnUnknownCodeOpensWithNoBoxAndOkStoresOne) {
  settings->nodeCode = 7;
  OutputSettingPages pages = Open();
  EXPECT_FALSE(pages.codeBoxes[OutputSettingPages::kNodeAbsDisp]);
  EXPECT_FALSE(pages.codeBoxes[OutputSettingPages::kNodeDispRecord]);
  // OK with no box ticked in the node group stores 1, the same as with both ticked, so the unknown
  // 7 is not kept. The element code was 2 and stays 2.
  ASSERT_TRUE(pages.Ok());
  EXPECT_EQ(settings->nodeCode, 1);
  EXPECT_EQ(settings->elementCode, 2);
}

TEST_F(OutputSettingPagesTest, EachCodeGroupKeepsOneBoxChecked) {
  settings->nodeCode = 1;
  OutputSettingPages pages = Open();
  using P = OutputSettingPages;
  // Unchecking one of two leaves the other.
  EXPECT_FALSE(pages.ClickCodeBox(P::kNodeAbsDisp, false));
  EXPECT_TRUE(pages.codeBoxes[P::kNodeDispRecord]);
  // Unchecking the last is refused.
  EXPECT_TRUE(pages.ClickCodeBox(P::kNodeDispRecord, false));
  EXPECT_EQ(pages.codeBoxes, (std::array<bool, 4>{false, true, false, true}));
  // The element group is on its own: its last box is kept too.
  EXPECT_TRUE(pages.ClickCodeBox(P::kElementRecord, false));
  // Ticking the other box first makes the same click go through. The way from one code to the
  // other thus leads over both boxes.
  EXPECT_TRUE(pages.ClickCodeBox(P::kElement, true));
  EXPECT_FALSE(pages.ClickCodeBox(P::kElementRecord, false));
  EXPECT_EQ(pages.codeBoxes, (std::array<bool, 4>{false, true, true, false}));
  ASSERT_TRUE(pages.Ok());
  EXPECT_EQ(settings->nodeCode, 2);
  EXPECT_EQ(settings->elementCode, 0);
}

TEST_F(OutputSettingPagesTest, AFieldThatIsNoIntegerStoresNothing) {
  for (const char* bad : {"abc", "", "1.5", " 3", "3 ", "4x", "99999999999", "0x10"}) {
    // Each text starts from the start-up values, against which the checks below compare.
    RestoreStartupState();
    Prime(1);
    user.Reset();
    OutputSettingPages pages = Open();
    // The bad text stands second, after a good 5. The boxes and the three flags are changed as
    // well, so that anything stored before the refusal would be seen.
    SetIntervals(pages, {"5", bad, "7", "8", "9"});
    pages.codeBoxes = {true, false, true, false};
    pages.outputEnabled = false;
    pages.absEnabled = false;
    pages.relEnabled = false;
    EXPECT_FALSE(pages.Ok()) << bad;
    // The refusal names the field after the dialog's word.
    ASSERT_EQ(user.Notices().size(), 1u) << bad;
    EXPECT_EQ(user.Notices()[0].rfind("Please check your input data! The ElemIntv ", 0), 0u) << user.Notices()[0];
    EXPECT_EQ(settings->nodeInterval, 1) << bad;
    EXPECT_EQ(settings->elementInterval, 1) << bad;
    EXPECT_EQ(settings->nodeCode, 2) << bad;
    EXPECT_EQ(settings->elementCode, 2) << bad;
    EXPECT_TRUE(settings->solverOutputOn) << bad;
    EXPECT_TRUE(nodes->absOutputOn) << bad;
    EXPECT_TRUE(nodes->relOutputOn) << bad;
  }
  // A bad last field stops the earlier ones from being stored as well.
  OutputSettingPages pages = Open();
  // Here four good fields come before the bad one, so the fields have to be read completely before
  // the first is stored.
  SetIntervals(pages, {"5", "6", "7", "8", "abc"});
  EXPECT_FALSE(pages.Ok());
  EXPECT_EQ(settings->nodeInterval, 1);
  EXPECT_EQ(settings->energyGroupInterval, 1);
}

TEST_F(OutputSettingPagesTest, OpeningPurgesNamesOfNoPrimeNodeAndListsPrimeThenSecondaryNamesSorted) {
  Prime(2);
  Prime(10);
  Prime(1);
  Node* renamed = Prime(3);
  renamed->SetName("beam_top");
  Secondary(4);
  // Lower case after upper case where only the case differs; long names
  // sorted on their whole length.
  Prime(5)->SetName("n1");
  Prime(6)->SetName("column_line_A_level_9");
  Prime(7)->SetName("COLUMN_LINE_A_LEVEL_2");
  Prime(8)->SetName("column_line_A_level_10");
  // N4 is a secondary node and NX is no node at all, so both names go. The set now orders by
  // character code, with "N1" before "beam_top".
  nodes->absOutputNodes = {"N1", "N4", "NX", "beam_top"};
  // A pair goes if either of its names is no prime node. Of these three only N1 with N2 is left,
  // and RZ loses its single pair.
  nodes->relOutputNodes["UX"] = {{"N1", "N2"}, {"N1", "N4"}, {"NX", "N2"}};
  nodes->relOutputNodes["RZ"] = {{"N4", "N1"}};

  OutputSettingPages pages = Open();
  // The store itself is purged on opening, before any OK.
  EXPECT_EQ(nodes->absOutputNodes, (std::set<std::string>{"N1", "beam_top"}));
  EXPECT_EQ(pages.absNames, (Names{"N1", "beam_top"}));
  EXPECT_EQ(pages.grid, (std::vector<Row>{{"UX", "N1", "N2"}}));
  // Case is ignored unless two names differ in nothing else, so N1 comes just before n1. Digits
  // are compared as characters: "level_10" precedes "LEVEL_2", and N10 precedes N2. The secondary
  // N4 follows after the prime names.
  EXPECT_EQ(pages.NodeBoxNames(), (Names{"beam_top", "column_line_A_level_10", "COLUMN_LINE_A_LEVEL_2",
                                         "column_line_A_level_9", "N1", "n1", "N10", "N2", "N4"}));
}

TEST_F(OutputSettingPagesTest, AbsoluteListAddsAndRemovesAtOnce) {
  Prime(1);
  Prime(2);
  Secondary(3);
  OutputSettingPages pages = Open();
  // The repeated name and the empty one are ignored, and the list is sorted whatever the order of
  // adding.
  for (const char* name : {"N2", "N1", "N1", ""}) pages.AddAbsNode(name);
  EXPECT_EQ(pages.absNames, (Names{"N1", "N2"}));
  EXPECT_EQ(OutputLines().substr(OutputLines().find("GUI_Output  NodeAbs")),
            "GUI_Output  NodeAbs  N1  N2\n"
            "Output  NodeAbs  N1  N2\n");

  // A typed name of no node and a secondary node's name are listed until the
  // next opening.
  pages.AddAbsNode("NX");
  pages.AddAbsNode("N3");
  EXPECT_EQ(pages.absNames, (Names{"N1", "N2", "N3", "NX"}));
  // This opening also removes N3 and NX from the shared store, while the earlier pages still list
  // them.
  EXPECT_EQ(Open().absNames, (Names{"N1", "N2"}));

  // Removing reloads the list from the store. The pages go from four names to N2 alone: N1 is
  // removed here, N3 and NX were purged by the opening above.
  pages.RemoveAbsNode("N1");
  pages.RemoveAbsNode("absent");
  pages.RemoveAbsNode("");
  EXPECT_EQ(pages.absNames, Names{"N2"});
  EXPECT_EQ(nodes->absOutputNodes, std::set<std::string>{"N2"});
}

TEST_F(OutputSettingPagesTest, ReloadingAListUndoesAnUnconfirmedEnabledClick) {
  Prime(1);
  OutputSettingPages pages = Open();
  pages.absEnabled = false;
  pages.relEnabled = false;
  // Adding a name reloads the absolute list together with its flag, so the unconfirmed click on
  // that box is undone. The relative page is not touched by this.
  pages.AddAbsNode("N1");
  EXPECT_TRUE(pages.absEnabled);
  EXPECT_FALSE(pages.relEnabled);
  // There is no such pair to remove, but the list is reloaded all the same and its flag returns
  // with it.
  pages.RemoveRelPair("UX", "N1", "N2");
  EXPECT_TRUE(pages.relEnabled);

  // Cancel: the added name stays, the unticked box never reached the store.
  pages.absEnabled = false;
  EXPECT_EQ(nodes->absOutputNodes, std::set<std::string>{"N1"});
  EXPECT_TRUE(nodes->absOutputOn);
}

TEST_F(OutputSettingPagesTest, RelativeListAddsPairsByDirection) {
  for (int i = 1; i <= 3; ++i) Prime(i);
  OutputSettingPages pages = Open();
  struct Add {
    const char *direction, *first, *second;
  };
  // Of the eight calls three take effect. A node paired with itself, a repeated pair and any empty
  // text are passed over without a notice, while N2 with N1 counts as a pair of its own.
  for (const Add& a : {Add{"UX", "N1", "N1"}, Add{"UX", "N1", "N2"}, Add{"UX", "N2", "N1"}, Add{"RZ", "N1", "N3"},
                       Add{"UX", "N1", "N2"}, Add{"", "N1", "N2"}, Add{"UY", "", "N2"}, Add{"UY", "N1", ""}})
    pages.AddRelPair(a.direction, a.first, a.second);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(pages.grid, (std::vector<Row>{{"RZ", "N1", "N3"}, {"UX", "N1", "N2"}, {"UX", "N2", "N1"}}));
  EXPECT_TRUE(pages.IsRelPairListed("UX", "N2", "N1"));
  EXPECT_FALSE(pages.IsRelPairListed("UY", "N2", "N1"));
  EXPECT_FALSE(pages.IsRelPairListed("RZ", "N3", "N1"));
  // The refused adds for UY must not leave an empty direction behind in the map.
  EXPECT_EQ(nodes->relOutputNodes.count("UY"), 0u);

  const std::string lines = OutputLines();
  // Each direction gets one line with its pairs one after the other, in the order they were added.
  EXPECT_EQ(lines.substr(lines.find("GUI_Output  NodeRel")),
            "GUI_Output  NodeRel  RZ  N1  N3\n"
            "GUI_Output  NodeRel  UX  N1  N2  N2  N1\n"
            "Output  NodeRel  RZ  N1  N3\n"
            "Output  NodeRel  UX  N1  N2  N2  N1\n");
}

TEST_F(OutputSettingPagesTest, RemovingEveryPairLeavesOneEmptyRowAndNoLine) {
  for (int i = 1; i <= 3; ++i) Prime(i);
  // A file may list a pair twice: Remove takes the first.
  nodes->relOutputNodes["UX"] = {{"N1", "N2"}, {"N2", "N3"}, {"N1", "N2"}};
  OutputSettingPages pages = Open();
  pages.RemoveRelPair("UX", "N1", "N2");
  // Of the two equal pairs the later one remains, so it now comes after N2 with N3.
  EXPECT_EQ(pages.grid, (std::vector<Row>{{"UX", "N2", "N3"}, {"UX", "N1", "N2"}}));
  pages.RemoveRelPair("UX", "N3", "N2");  // (B, A) is not (A, B)
  pages.RemoveRelPair("RZ", "N2", "N3");  // no such direction: none is made
  pages.RemoveRelPair("UX", "", "N3");
  EXPECT_EQ(pages.grid.size(), 2u);
  EXPECT_EQ(nodes->relOutputNodes.count("RZ"), 0u);
  pages.RemoveRelPair("UX", "N2", "N3");
  pages.RemoveRelPair("UX", "N1", "N2");
  EXPECT_EQ(pages.grid, std::vector<Row>{Row{}});
  // The direction stays in the map with an empty list. Writing has to skip it, or the file would
  // get a NodeRel line without nodes.
  ASSERT_EQ(nodes->relOutputNodes.count("UX"), 1u);
  EXPECT_TRUE(nodes->relOutputNodes["UX"].empty());
  EXPECT_EQ(OutputLines().find("NodeRel"), std::string::npos);
}

TEST_F(OutputSettingPagesTest, ADirectionTheFileCannotCarryIsRefused) {
  Prime(1);
  Prime(2);
  OutputSettingPages pages = Open();
  // Unlike an empty direction, which is ignored silently, each of these gets a notice that quotes
  // the text. Blank, tab and comma would split the direction in its line.
  for (const char* direction : {"U X", "U\tX", "U,X", "<UX", "0", "Undefined!"}) {
    user.Reset();
    pages.AddRelPair(direction, "N1", "N2");
    ASSERT_EQ(user.Notices().size(), 1u) << direction;
    EXPECT_EQ(user.Notices()[0].rfind("Invalid Tag! The Direction \"" + std::string(direction) + "\" ", 0), 0u)
        << user.Notices()[0];
  }
  EXPECT_TRUE(nodes->relOutputNodes.empty());
  EXPECT_EQ(pages.grid, std::vector<Row>{Row{}});
  // Any other text is a direction.
  pages.AddRelPair("Drift-1", "N1", "N2");
  EXPECT_EQ(pages.grid, (std::vector<Row>{{"Drift-1", "N1", "N2"}}));
}

TEST_F(OutputSettingPagesTest, ListsAndFlagsComeBackFromTheSavedProject) {
  for (int i = 1; i <= 3; ++i) Prime(i);
  OutputSettingPages pages = Open();
  pages.AddAbsNode("N3");
  pages.AddAbsNode("N1");
  pages.AddRelPair("UY", "N2", "N3");
  pages.AddRelPair("UX", "N1", "N2");
  // Only the flag is switched off, the pairs stay. Unlike the lists it has to wait for Ok below
  // before it can reach the file.
  pages.relEnabled = false;
  SetIntervals(pages, {"2", "3", "4", "5", "6"});
  ASSERT_TRUE(pages.Ok());

  TempFolder folder("kelmir_output_setting");
  const std::string path = (folder / "lists.ipt").string();
  {
    std::ofstream out(path, std::ios::binary);
    ProjectFileWriter::Instance()->Write(out, path);
  }
  // Clears lists and settings, so what the reopened pages show can only come from the file.
  RestoreStartupState();
  ASSERT_TRUE(ProjectFileReader::Instance()->Read(path).opened);

  OutputSettingPages reopened = Open();
  EXPECT_EQ(reopened.absNames, (Names{"N1", "N3"}));
  EXPECT_TRUE(reopened.absEnabled);
  // The pairs come back although the relative output is off, so the list and its flag are saved
  // independently.
  EXPECT_EQ(reopened.grid, (std::vector<Row>{{"UX", "N1", "N2"}, {"UY", "N2", "N3"}}));
  EXPECT_FALSE(reopened.relEnabled);
  EXPECT_EQ(reopened.intervals, (std::array<std::string, 5>{"2", "3", "4", "5", "6"}));

  // A list the file holds no line of comes back empty and unticked.
  reopened.RemoveAbsNode("N1");
  reopened.RemoveAbsNode("N3");
  {
    std::ofstream out(path, std::ios::binary);
    ProjectFileWriter::Instance()->Write(out, path);
  }
  RestoreStartupState();
  ASSERT_TRUE(ProjectFileReader::Instance()->Read(path).opened);
  // The flag was still on when the file was written. Without names there is no NodeAbs line to
  // carry it, so after reading it is off.
  EXPECT_FALSE(Open().absEnabled);
}

}  // namespace
