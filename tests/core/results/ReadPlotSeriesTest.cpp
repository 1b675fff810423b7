/*
 * Checks how one response is read over all steps into a series of x, y float pairs that begins
 * with the origin. ReadPlotSeries gets settings, a page and choices; it looks up the node, element
 * or group, finds the column and goes through the history files, calling the step callback on the
 * way. Node and element pages read binary histories, possibly split into parts, while the group
 * pages read files with titled columns. A failed read returns false and leaves the caller's series
 * as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "results/PlotFunction.h"
#include "results/ReadPlotSeries.h"
#include "ResultTestSupport.h"

namespace {

using resultgen::ElementValue;
using resultgen::NodeValue;

class ReadPlotSeriesTest : public ResultTest {
 protected:
  PlotReadSettings Settings(int budget = 700000) {
    PlotReadSettings s;
    s.inputStem = inputStem;
    s.budgetKiB = budget;
    // Counts the steps read and ends the read by returning false at stopAt. The default of -1 is
    // never reached, because the count rises from 1. The callback refers to the fixture, so the
    // settings must not outlive it.
    s.step = [this] {
      ++steps;
      return steps != stopAt;
    };
    return s;
  }
  // A beam-column, a truss and a panel with the solver numbers 1 to 3.
  void BuildElements() {
    NodeDB* nodes = NodeDB::Instance();
    Node* a = nodes->FindOrAddNodeAt(0, 0, 0);
    Node* b = nodes->FindOrAddNodeAt(5, 0, 0);
    Node* c = nodes->FindOrAddNodeAt(0, 0, 10);
    Node* d = nodes->FindOrAddNodeAt(4, 0, 10);
    Node* p3 = nodes->FindOrAddNodeAt(4, 3, 10);
    Node* p4 = nodes->FindOrAddNodeAt(0, 3, 10);
    ElementDB* db = ElementDB::Instance();
    beam = new LineElement(kBeamColumn, a, b);
    truss = new LineElement(kTruss, c, d);
    db->AddLineElement(beam);
    db->AddLineElement(truss);
    panel = new PanelElement(kPlaneZ, c, d, p3, p4);
    db->panels.push_back(panel);
    beam->solverNumber = 1;
    truss->solverNumber = 2;
    panel->solverNumber = 3;
  }
  void GenerateElementHistory(int stepCount) {
    auto o = Files();
    o.elements = 3;
    o.elementSteps = stepCount;
    Generate(o);
  }
  // The series holds floats, so an expected double is narrowed in the same way before the two are
  // compared exactly.
  static float F(double v) { return static_cast<float>(v); }

  int steps = 0;
  int stopAt = -1;
  LineElement* beam = nullptr;
  LineElement* truss = nullptr;
  PanelElement* panel = nullptr;
};

TEST_F(ReadPlotSeriesTest, NodeStepsComeFromTheirPartFiles) {
  AddNodes(4);
  auto o = Files();
  o.nodes = 4;
  o.nodeSteps = 600;
  o.budgetKiB = 297;  // 297 * 1024 div (4 * 152) = 500 steps per part
  Generate(o);
  const Node* node = NodeDB::Instance()->GetPrimaryNodes()[2];
  PlotSeries series;
  // "[3] UZ", "[2] Velocity": value 6 + 3 of node 3.
  ASSERT_TRUE(ReadPlotSeries(Settings(297), kNodePage, {node->Name(), 2, 1}, series))
      << ::testing::PrintToString(user.Notices());
  // One pair for the origin and one for each of the 600 steps; step k has its time at index 2k and
  // its value at 2k + 1.
  ASSERT_EQ(series.size(), 2u * 601);
  EXPECT_EQ(series[0], 0);
  EXPECT_EQ(series[1], 0);
  EXPECT_EQ(series[2], F(0.5));
  EXPECT_EQ(series[3], F(NodeValue(1, 3, 9)));
  EXPECT_EQ(series[2 * 500 + 1], F(NodeValue(500, 3, 9)));
  // Step 501 is the first record of part 2.
  EXPECT_EQ(series[2 * 501], F(250.5));
  EXPECT_EQ(series[2 * 501 + 1], F(NodeValue(501, 3, 9)));
  // The callback ran once per step. This is checked before the next reads, which add to the same
  // counter.
  EXPECT_EQ(steps, 600);
  // Displacement and acceleration.
  ASSERT_TRUE(ReadPlotSeries(Settings(297), kNodePage, {node->Name(), 0, 0}, series));
  EXPECT_EQ(series[3], F(NodeValue(1, 3, 1)));
  // Choice 5 with response 2 is value 1 + 5 + 2 * 6 = 18, the last one of a node's record.
  ASSERT_TRUE(ReadPlotSeries(Settings(297), kNodePage, {node->Name(), 5, 2}, series));
  EXPECT_EQ(series[3], F(NodeValue(1, 3, 18)));
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ReadPlotSeriesTest, SecondaryNodesAreReadAndUnknownTagsReadNothing) {
  AddNodes(2);
  NodeDB* nodes = NodeDB::Instance();
  Node* secondary = nodes->AddSecondaryNodes({nodes->GetPrimaryNodes()[0]});
  secondary->number = 3;
  auto o = Files();
  o.nodes = 3;
  o.nodeSteps = 2;
  Generate(o);
  // The marks show whether a read replaces the series or leaves it: success must drop them, and
  // failure must keep them.
  PlotSeries series{7, 7};
  ASSERT_TRUE(ReadPlotSeries(Settings(), kNodePage, {secondary->Name(), 0, 0}, series))
      << ::testing::PrintToString(user.Notices());
  EXPECT_EQ(series, (PlotSeries{0, 0, F(0.5), F(NodeValue(1, 3, 1)), 1, F(NodeValue(2, 3, 1))}));
  series = {7, 7};
  // An unknown tag fails without a notice, so the caller learns of it from the return value alone.
  EXPECT_FALSE(ReadPlotSeries(Settings(), kNodePage, {"nothing", 0, 0}, series));
  EXPECT_FALSE(ReadPlotSeries(Settings(), kBeamColumnPage, {"nothing", 0, 1}, series));
  EXPECT_EQ(series, (PlotSeries{7, 7}));
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ReadPlotSeriesTest, NoStepsGiveTheOriginAloneAndMissingFilesAreTold) {
  AddNodes(1);
  const std::string tag = NodeDB::Instance()->GetPrimaryNodes()[0]->Name();
  PlotSeries series{7, 7};
  EXPECT_FALSE(ReadPlotSeries(Settings(), kNodePage, {tag, 0, 0}, series));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{Name(".ZEMLOR") + "  does not exist!"}));
  auto o = Files();
  o.nodes = 1;
  // A history of no steps counts as a success and gives the origin alone, unlike the missing
  // header above.
  o.nodeSteps = 0;
  Generate(o);
  ASSERT_TRUE(ReadPlotSeries(Settings(), kNodePage, {tag, 0, 0}, series));
  EXPECT_EQ(series, (PlotSeries{0, 0}));
}

TEST_F(ReadPlotSeriesTest, AHeaderClaimingStepsPastANumberingGapReadsThePartsBeforeIt) {
  AddNodes(4);
  auto o = Files();
  o.nodes = 4;
  o.nodeSteps = 1000;
  o.budgetKiB = 297;  // 500 steps per part: parts 1 and 2
  // Of the two part files that 1000 steps need, the second is left out, so the numbering ends
  // after step 500.
  o.omit = {".showNode2"};
  Generate(o);
  // The header now claims two thousand million steps; part 1 still fits it.
  auto header = Files();
  header.nodeSteps = 2000000000;
  Generate(header);
  const Node* node = NodeDB::Instance()->GetPrimaryNodes()[1];
  PlotSeries series;
  ASSERT_TRUE(ReadPlotSeries(Settings(297), kNodePage, {node->Name(), 0, 0}, series));
  // The read succeeds with what part 1 holds, 500 steps and the origin, and the notice below tells
  // which file was missing.
  ASSERT_EQ(series.size(), 2u * 501);
  EXPECT_EQ(series.back(), F(NodeValue(500, 2, 1)));
  // Room was made for the steps part 1 holds, not for the claimed ones.
  EXPECT_LE(series.capacity(), 2u * 501);
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{Name(".showNode2") + "  does not exist!"}));
}

TEST_F(ReadPlotSeriesTest, AHistoryThatDoesNotMatchTheModelLeavesTheSeries) {
  AddNodes(3);
  auto o = Files();
  // Three steps of two nodes make 912 bytes, which is also two whole steps of three nodes.
  // Divisibility alone would therefore not reveal the mismatch.
  o.nodes = 2;  // written for fewer nodes than the model has
  o.nodeSteps = 3;
  Generate(o);
  PlotSeries series{7, 7};
  EXPECT_FALSE(ReadPlotSeries(Settings(), kNodePage, {NodeDB::Instance()->GetPrimaryNodes()[0]->Name(), 0, 0},
                              series));
  EXPECT_EQ(series, (PlotSeries{7, 7}));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("  does not match the model!"), std::string::npos);
}

TEST_F(ReadPlotSeriesTest, ElementColumnsAndRefusedChoices) {
  BuildElements();
  GenerateElementHistory(3);
  PlotSeries series;
  // Beam-column "[9] Fx" with "[3] internal force": column 26.
  ASSERT_TRUE(ReadPlotSeries(Settings(), kBeamColumnPage, {beam->Name(), 8, 2}, series))
      << ::testing::PrintToString(user.Notices());
  ASSERT_EQ(series.size(), 8u);
  EXPECT_EQ(series[2], F(0.5));
  EXPECT_EQ(series[3], F(ElementValue(1, 1, 26)));
  EXPECT_EQ(series[7], F(ElementValue(3, 1, 26)));
  // Truss "[3] deformation": column 3 of element 2.
  ASSERT_TRUE(ReadPlotSeries(Settings(), kTrussPage, {truss->Name(), 2, 0}, series));
  // Index 5 is the value of step 2, since the origin takes indices 0 and 1.
  EXPECT_EQ(series[5], F(ElementValue(2, 2, 3)));
  // Panel "[5] V" with "[18] ...": column 58.
  ASSERT_TRUE(ReadPlotSeries(Settings(), kPanelPage, {panel->Name(), 4, 17}, series));
  EXPECT_EQ(series[3], F(ElementValue(1, 3, 58)));
  EXPECT_TRUE(user.Notices().empty());

  // A refused choice is told to the user but still returns true, so the result does not promise
  // any data: the beam-column read empties the series, the panel read leaves the origin.
  ASSERT_TRUE(ReadPlotSeries(Settings(), kBeamColumnPage, {beam->Name(), 8, 3}, series));
  EXPECT_TRUE(series.empty());
  ASSERT_TRUE(ReadPlotSeries(Settings(), kPanelPage, {panel->Name(), 1, 0}, series));
  EXPECT_EQ(series, (PlotSeries{0, 0}));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Fx & Mx never yield!", "Only for Shear Force!"}));
}

TEST_F(ReadPlotSeriesTest, AnEndedReadLeavesTheSeries) {
  BuildElements();
  GenerateElementHistory(5);
  PlotSeries series{7, 7};
  // The callback stops the read at the third of five steps. The pairs gathered so far must not
  // reach the caller, who would otherwise plot a history cut short.
  stopAt = 3;
  EXPECT_FALSE(ReadPlotSeries(Settings(), kTrussPage, {truss->Name(), 0, 0}, series));
  EXPECT_EQ(series, (PlotSeries{7, 7}));
  EXPECT_EQ(steps, 3);
}

TEST_F(ReadPlotSeriesTest, ForceAndEnergyGroupsAreReadByTitle) {
  auto o = Files();
  o.text = true;
  o.energyRows = 3;
  o.groupRows = 2;
  o.energyGroups = {"G1", "G2"};
  o.forceGroups = {"F1", "F2"};
  Generate(o);
  PlotSeries series;
  // The title is matched without regard to letter case, so "f2" finds "F2". The expected values
  // carry the row in their hundreds: 102, then 202.
  ASSERT_TRUE(ReadPlotSeries(Settings(), kForceGroupPage, {"f2", 1, 0}, series))
      << ::testing::PrintToString(user.Notices());
  EXPECT_EQ(series, (PlotSeries{0, 0, 0.5f, 102, 1, 202}));
  // A group the file does not hold gives zeros.
  ASSERT_TRUE(ReadPlotSeries(Settings(), kForceGroupPage, {"F9", 0, 0}, series));
  EXPECT_EQ(series, (PlotSeries{0, 0, 0.5f, 0, 1, 0}));
  // "All_Groups" with "[3] Kinetic Energy": column 3.
  ASSERT_TRUE(ReadPlotSeries(Settings(), kEnergyGroupPage, {"All_Groups", 2, 0}, series));
  EXPECT_EQ(series, (PlotSeries{0, 0, 0.5f, 103, 1, 203, 1.5f, 303}));
  // "g1" reads "ElementGroup-G1" (column 6), whatever the response.
  ASSERT_TRUE(ReadPlotSeries(Settings(), kEnergyGroupPage, {"g1", 2, 0}, series));
  EXPECT_EQ(series, (PlotSeries{0, 0, 0.5f, 106, 1, 206, 1.5f, 306}));
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ReadPlotSeriesTest, MissingGroupFilesAreTold) {
  auto o = Files();
  o.groupRows = 1;
  o.energyRows = 1;
  Generate(o);  // the header alone
  PlotSeries series{7, 7};
  // Both reads find the header and fail at their own file, and the notices name the two in the
  // order of the calls.
  EXPECT_FALSE(ReadPlotSeries(Settings(), kForceGroupPage, {"F1", 2, 0}, series));
  EXPECT_FALSE(ReadPlotSeries(Settings(), kEnergyGroupPage, {"All_Groups", 0, 0}, series));
  EXPECT_EQ(series, (PlotSeries{7, 7}));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{Name(".SectionZ") + "  does not exist!",
                                                      Name(".ENERGY") + "  does not exist!"}));
}

}  // namespace
