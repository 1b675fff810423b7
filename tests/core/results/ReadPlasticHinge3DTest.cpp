/*
 * Checks the reader of the element history, in which a step holds 200 doubles per element, ordered
 * by solver number, with the time in column 0. The fixture builds a small frame, generates or
 * writes a matching file and attaches it through ResultState. ReadHingeState copies the columns of
 * one hinge state into the elements and makes their symbols, and ReadElementRecords copies the
 * leading values of a record. Both work on the step set on the reader and refuse a file or model
 * that no longer fits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "results/ReadPlasticHinge3D.h"
#include "results/ResultState.h"
#include "ResultTestSupport.h"

namespace {

using resultgen::ElementValue;

class ReadPlasticHinge3DTest : public ResultTest {
 protected:
  // A beam-column E1 (0,0,0)-(5,0,0), a truss E2 of length 4, a panel P1 of
  // height 3 and a joint J1, with the solver numbers 1 to 4.
  void BuildFrame() {
    NodeDB* nodes = NodeDB::Instance();
    Node* a = nodes->FindOrAddNodeAt(0, 0, 0);
    Node* b = nodes->FindOrAddNodeAt(5, 0, 0);
    Node* c = nodes->FindOrAddNodeAt(0, 0, 10);
    Node* d = nodes->FindOrAddNodeAt(4, 0, 10);
    Node* p3 = nodes->FindOrAddNodeAt(4, 3, 10);
    Node* p4 = nodes->FindOrAddNodeAt(0, 3, 10);
    beam = new LineElement(kBeamColumn, a, b);
    truss = new LineElement(kTruss, c, d);
    ElementDB* db = ElementDB::Instance();
    db->AddLineElement(beam);
    db->AddLineElement(truss);
    panel = new PanelElement(kPlaneZ, c, d, p3, p4);
    db->panels.push_back(panel);
    // The joint needs two nodes, so a secondary node is derived from b and serves as its other
    // end.
    Node* secondary = nodes->AddSecondaryNodes({b});
    joint = new JointElement(b, secondary);
    db->joints.push_back(joint);
    // The solver number chooses the record within a step: element n starts at value (n - 1) * 200,
    // so the numbers must run from 1 without gaps or repeats.
    beam->solverNumber = 1;
    truss->solverNumber = 2;
    panel->solverNumber = 3;
    joint->solverNumber = 4;
  }
  // The element history of `steps` steps of the four elements, attached.
  void AttachFrameHistory(int steps = 2) {
    auto o = Files();
    o.elements = 4;
    o.elementSteps = steps;
    Generate(o);
    // A failed assertion leaves this helper but not the test that called it, so the notices are
    // printed here to show the cause.
    ASSERT_TRUE(state.AttachElementHistory(inputStem, 700000)) << ::testing::PrintToString(user.Notices());
  }
  // An element history of one step written by the test: record values by
  // (solver number, column), every other value 0.
  void WriteOneStep(int elements, const std::map<std::pair<int, int>, double>& values) {
    auto o = Files();
    o.elementSteps = 1;
    Generate(o);  // the header
    std::vector<double> step(static_cast<std::size_t>(elements) * 200, 0.0);
    // The key (4, 19) lands at 3 * 200 + 19 = 619. Solver numbers count from 1 and columns from 0.
    for (const auto& [at, v] : values) step[(at.first - 1) * 200 + at.second] = v;
    // Opening for output replaces an earlier history, so a test may call this repeatedly with
    // other values.
    std::ofstream out(Name(".showElem"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(step.data()), static_cast<std::streamsize>(step.size() * 8));
  }

  ResultState state;
  LineElement* beam = nullptr;
  LineElement* truss = nullptr;
  PanelElement* panel = nullptr;
  JointElement* joint = nullptr;
};

TEST_F(ReadPlasticHinge3DTest, SingleValuesLieAtTheComputedOffsets) {
  NodeDB* nodes = NodeDB::Instance();
  for (int i = 0; i < 5; ++i) {
    auto* e = new LineElement(kTruss, nodes->FindOrAddNodeAt(10.0f * i, 0, 0),
                              nodes->FindOrAddNodeAt(10.0f * i + 5, 0, 0));
    ElementDB::Instance()->AddLineElement(e);
    e->solverNumber = i + 1;
  }
  auto o = Files();
  o.elements = 5;
  o.elementSteps = 3;
  Generate(o);
  ASSERT_TRUE(state.AttachElementHistory(inputStem, 700000));
  ReadPlasticHinge3D* reader = state.ElementParts.Current();
  ASSERT_NE(reader, nullptr);

  auto at = [this](std::streamoff offset) { return DoubleAt(".showElem", offset); };
  // Step 3, element 2, column 29 lies behind two steps of 1000 values and one record of 200: 8 *
  // (2000 + 200 + 29) = 17832. The expected number carries the same step, element and column in
  // its digits.
  EXPECT_EQ(at(17832), 3000002029.0);
  EXPECT_EQ(reader->ReadValue(2, 3, 29), 3000002029.0);
  EXPECT_EQ(at(0), 0.5);
  EXPECT_EQ(reader->ReadValue(1, 1, 0), 0.5);
  EXPECT_FALSE(reader->LastReadFailed());
  // Nothing outside the records is read.
  for (auto args : {std::array<int, 3>{6, 1, 0}, {0, 1, 0}, {1, 4, 0}, {1, 0, 0}, {1, 1, 200}, {1, 1, -1}}) {
    EXPECT_EQ(reader->ReadValue(args[0], args[1], args[2]), 0.0);
    EXPECT_TRUE(reader->LastReadFailed());
  }
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ReadPlasticHinge3DTest, EachStateReadsItsColumnsIntoTheElements) {
  BuildFrame();
  AttachFrameHistory();
  // Expected source columns for one state: eight for the hinges of a beam-column, then one each
  // for an axial element, a panel and a joint.
  struct State {
    int state;
    int beamColumns[8];
    int axial, panel, joint;
  };
  // States 1, 4 and 5 share triples of neighbouring columns, such as 29, 30 and 31 for the first
  // hinge, while states 2 and 3 step by four from 53 and 55. A wrong stride would thus show at the
  // second hinge.
  const State states[] = {
      {1, {29, 32, 35, 38, 41, 44, 47, 50}, 19, 12, 19},
      {2, {53, 57, 61, 65, 69, 73, 77, 81}, 15, 15, 15},
      {3, {55, 59, 63, 67, 71, 75, 79, 83}, 17, 17, 17},
      {4, {30, 33, 36, 39, 42, 45, 48, 51}, 4, 13, 4},
      {5, {31, 34, 37, 40, 43, 46, 49, 52}, 5, 14, 5},
  };
  ReadPlasticHinge3D* reader = state.ElementParts.ReaderOfStep(2);
  ASSERT_NE(reader, nullptr);
  for (int step : {1, 2}) {
    for (const State& s : states) {
      SCOPED_TRACE(testing::Message() << "state " << s.state << " step " << step);
      reader->step = step;
      reader->StandardSize = 1;
      ASSERT_TRUE(reader->ReadHingeState(s.state));
      // Slot 0 is for the axial value and stays zero on a beam-column, whose hinges fill slots 1
      // to 8; the truss is the reverse.
      EXPECT_EQ(beam->hingeResults[0], 0.0);
      for (int h = 0; h < 8; ++h)
        EXPECT_EQ(beam->hingeResults[h + 1], ElementValue(step, 1, s.beamColumns[h]));
      // The axial value is divided by the truss length of 4. In state 1 at step 1 this gives
      // 1000002019 / 4 = 250000504.75.
      EXPECT_EQ(truss->hingeResults[0], ElementValue(step, 2, s.axial) / 4.0);
      for (int h = 1; h < 9; ++h) EXPECT_EQ(truss->hingeResults[h], 0.0);
      // A panel value is divided by the panel height of 3 before it becomes a float marker; a
      // joint value is taken as it is.
      EXPECT_EQ(panel->hingeMarker, static_cast<float>(ElementValue(step, 3, s.panel) / 3.0f));
      EXPECT_EQ(joint->hingeMarker, static_cast<float>(ElementValue(step, 4, s.joint)));
      // Every hinge value has its symbol.
      for (int h = 1; h < 9; ++h) EXPECT_FALSE(beam->hingeSymbols[h].empty());
      EXPECT_EQ(truss->hingeSymbols[0].size(), 2u);
    }
  }
  // The values the examples name.
  reader->step = 1;
  ASSERT_TRUE(reader->ReadHingeState(kHingeNow));
  EXPECT_EQ(beam->hingeResults[1], 1000001029.0);
  EXPECT_EQ(beam->hingeResults[2], 1000001032.0);
  EXPECT_EQ(beam->hingeResults[7], 1000001047.0);
  EXPECT_EQ(beam->hingeResults[8], 1000001050.0);
  EXPECT_EQ(truss->hingeResults[0], 250000504.75);
  // The file holds 1000004019, but floats of this size lie 64 apart, so the marker becomes the
  // nearest one, 1000004032.
  EXPECT_EQ(joint->hingeMarker, 1000004032.0f);
  // A state outside 1 to 5 reads nothing.
  EXPECT_FALSE(reader->ReadHingeState(0));
  EXPECT_FALSE(reader->ReadHingeState(6));
  // The refused states must also leave the values of the last good read in place.
  EXPECT_EQ(beam->hingeResults[1], 1000001029.0);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ReadPlasticHinge3DTest, TheStandardSizeReachesTheMarkers) {
  BuildFrame();
  struct Case {
    float size;
    double jointValue, panelValue;  // panel value before dividing by its height 3
    float joint, panel;
  };
  // A negative size acts as a threshold on the magnitude: with -0.5, a value of 0.3 gives no
  // marker, while -0.7 gives the fixed 0.01. Size zero gives 0.01 for a value that is not zero,
  // and a positive size lets the value itself through, as 0.37 shows.
  const Case cases[] = {
      {-0.5f, 0.3, 3 * 0.37, 0.0f, 0.0f},
      {-0.5f, -0.7, 3 * 0.8, 0.01f, 0.01f},
      {0.0f, 0.37, 0.0, 0.01f, 0.0f},
      {0.5f, 0.37, 3 * 0.2, 0.37f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    WriteOneStep(4, {{{4, 19}, c.jointValue}, {{3, 12}, c.panelValue}});
    // The history is attached again after each rewrite, so the reader used below belongs to the
    // new file.
    ASSERT_TRUE(state.AttachElementHistory(inputStem, 700000));
    ReadPlasticHinge3D* reader = state.ElementParts.Current();
    reader->step = 1;
    reader->StandardSize = c.size;
    ASSERT_TRUE(reader->ReadHingeState(kHingeNow));
    EXPECT_FLOAT_EQ(joint->hingeMarker, c.joint);
    EXPECT_FLOAT_EQ(panel->hingeMarker, c.panel);
  }
}

TEST_F(ReadPlasticHinge3DTest, AStateReadClearsEarlierValuesAndGivesNoLengthNoValue) {
  BuildFrame();
  // A truss of no length and a flat floor panel.
  NodeDB* nodes = NodeDB::Instance();
  Node* spot = nodes->FindOrAddNodeAt(20, 0, 0);
  // Both ends are the same node, so the length is zero. The record holds 7.0, and dividing that by
  // the length would give infinity instead of the expected 0.
  auto* point = new LineElement(kDamper, spot, spot);
  ElementDB::Instance()->braces.push_back(point);
  point->solverNumber = 5;
  // The four corners all lie at y = 3, so the panel has no height to divide its 9.0 by.
  auto* floor = new PanelElement(kPlaneStory, nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(4, 3, 0),
                                 nodes->FindOrAddNodeAt(4, 3, 5), nodes->FindOrAddNodeAt(0, 3, 5));
  ElementDB::Instance()->panels.push_back(floor);
  floor->solverNumber = 6;
  WriteOneStep(6, {{{5, 19}, 7.0}, {{6, 12}, 9.0}, {{1, 29}, 0.02}});
  ASSERT_TRUE(state.AttachElementHistory(inputStem, 700000));
  // Leftovers of an earlier read: slots whose columns now hold 0 must be cleared, or old hinges
  // would stay on display.
  beam->hingeResults.fill(5.0);
  truss->hingeResults.fill(5.0);
  floor->hingeMarker = 4;

  ReadPlasticHinge3D* reader = state.ElementParts.Current();
  reader->step = 1;
  reader->StandardSize = 1;
  ASSERT_TRUE(reader->ReadHingeState(kHingeNow));
  EXPECT_EQ(beam->hingeResults[1], 0.02);
  for (int h : {0, 2, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(beam->hingeResults[h], 0.0) << h;
  for (int h = 0; h < 9; ++h) EXPECT_EQ(truss->hingeResults[h], 0.0) << h;
  EXPECT_EQ(point->hingeResults[0], 0.0);
  EXPECT_TRUE(point->hingeSymbols[0].empty());
  EXPECT_EQ(floor->hingeMarker, 0.0f);
  // Only the one hinge with a value has a symbol.
  EXPECT_EQ(beam->hingeSymbols[1].size(), 21u);
  EXPECT_TRUE(beam->hingeSymbols[2].empty());
}

TEST_F(ReadPlasticHinge3DTest, TheRecordCopyGivesEachKindItsLeadingValues) {
  BuildFrame();
  NodeDB* nodes = NodeDB::Instance();
  auto* damper = new LineElement(kDamper, nodes->FindOrAddNodeAt(0, 0, 20), nodes->FindOrAddNodeAt(3, 3, 20));
  ElementDB::Instance()->AddLineElement(damper);
  damper->solverNumber = 5;
  auto o = Files();
  o.elements = 5;
  o.elementSteps = 2;
  Generate(o);
  ASSERT_TRUE(state.AttachElementHistory(inputStem, 700000));
  ReadPlasticHinge3D* reader = state.ElementParts.Current();
  reader->step = 2;
  ASSERT_TRUE(reader->ReadElementRecords());
  // The counts include the time in column 0. A record is 200 values long for any kind, but an
  // element keeps just the leading part its kind uses.
  const std::pair<AbsElement*, std::size_t> expected[] = {
      {beam, 165}, {truss, 20}, {panel, 59}, {joint, 20}, {damper, 29}};
  for (const auto& [e, count] : expected) {
    SCOPED_TRACE(e->Name());
    ASSERT_EQ(e->resultValues.size(), count);
    EXPECT_EQ(e->resultValues[0], 1.0);  // the step's time
    for (std::size_t c = 1; c < count; ++c)
      EXPECT_EQ(e->resultValues[c], ElementValue(2, e->solverNumber, static_cast<int>(c)));
  }
}

TEST_F(ReadPlasticHinge3DTest, AHistoryOfFewerElementsThanTheModelIsRefused) {
  BuildFrame();
  // As after a run without braces: the solver had one element fewer.
  auto o = Files();
  // Two steps of three elements make 9600 bytes, one and a half steps for the four elements of the
  // model. Accepting them would give elements the records of others.
  o.elements = 3;
  o.elementSteps = 2;
  Generate(o);
  EXPECT_FALSE(state.AttachElementHistory(inputStem, 700000));
  EXPECT_TRUE(state.ElementParts.Empty());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".showElem") + "  does not match the model!"});
}

// A pass over a file or a model that no longer fits writes nothing, says so
// once and fails, so that a playback stops.
TEST_F(ReadPlasticHinge3DTest, APassThatDoesNotFitWritesNothingAndFailsOnce) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  // The cut at 1600 * 7 + 7 bytes leaves step 1 and three records of step 2 whole, so the beam's
  // own record can still be read and yet must not be copied. The other cases leave the file as it
  // is: a fifth element without a record, or a joint numbered 5 among four.
  const std::vector<Case> cases = {
      {"the file was cut by a new run",
       [this] { std::filesystem::resize_file(Name(".showElem"), 1600 * 4 + 1600 * 3 + 7); }},
      {"an element was added since attaching",
       [this] {
         auto* e = new LineElement(kTruss, NodeDB::Instance()->FindOrAddNodeAt(50, 0, 0),
                                   NodeDB::Instance()->FindOrAddNodeAt(60, 0, 0));
         ElementDB::Instance()->AddLineElement(e);
         e->solverNumber = 5;
       }},
      {"a solver number out of range", [this] { joint->solverNumber = 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestoreStartupState();
    user.Reset();
    BuildFrame();
    AttachFrameHistory();
    ReadPlasticHinge3D* reader = state.ElementParts.Current();
    // Step 2 is the one the cut damages; step 1 is still whole in the file.
    reader->step = 2;
    // Marks that differ from the file's values, so a partial write by either pass would be seen.
    beam->hingeResults.fill(5.0);
    panel->hingeMarker = 4;
    beam->resultValues = {1.0};
    c.spoil();
    EXPECT_FALSE(reader->ReadHingeState(kHingeNow));
    EXPECT_FALSE(reader->ReadElementRecords());
    EXPECT_EQ(beam->hingeResults[1], 5.0);
    EXPECT_EQ(panel->hingeMarker, 4.0f);
    EXPECT_EQ(beam->resultValues, std::vector<double>{1.0});
    // Each of the two refused passes gives its own notice.
    EXPECT_EQ(user.Notices(), std::vector<std::string>(2, Name(".showElem") + "  does not match the model!"));
    state.FreeResultReaders();
  }
}

TEST_F(ReadPlasticHinge3DTest, NumberedPartsServeTheirStepsAndUpdateTheCounters) {
  BuildFrame();
  auto o = Files();
  o.elements = 4;
  o.elementSteps = 5;
  o.budgetKiB = 13;  // 13 * 1024 div 6400 = 2 steps per part
  Generate(o);
  ASSERT_TRUE(state.AttachElementHistory(inputStem, 13));
  // Five steps at two per part fill three files: steps 1 and 2, 3 and 4, then 5 alone.
  ASSERT_EQ(state.ElementParts.Readers().size(), 3u);
  // With numbered parts no reader is current right after attaching, so one must be asked for by
  // step.
  EXPECT_EQ(state.ElementParts.Current(), nullptr);
  ReadPlasticHinge3D* reader = state.ElementParts.ReaderOfStep(5);
  ASSERT_EQ(reader, state.ElementParts.Readers()[2]);
  // FirstStep counts the steps stored before the part, 2 + 2 = 4, so step 5 is the first record of
  // this file.
  EXPECT_EQ(reader->FirstStep, 4);
  // Steps are numbered over the whole history, not within the part; the reader finds the place in
  // its own file.
  reader->step = 5;
  ASSERT_TRUE(reader->ReadHingeState(kHingeNow));
  EXPECT_EQ(beam->hingeResults[1], ElementValue(5, 1, 29));
  EXPECT_EQ(reader->ReadValue(3, 5, 7), ElementValue(5, 3, 7));
  // The counters of the element classes are copied before the pass.
  EXPECT_EQ(ElementDB::Instance()->elementCounters.beamColumns, LineElement::beamColumnCount);
  EXPECT_EQ(ElementDB::Instance()->elementCounters.trusses, LineElement::trussCount);
  EXPECT_EQ(ElementDB::Instance()->elementCounters.joints, JointElement::jointCount);
  EXPECT_EQ(ElementDB::Instance()->elementCounters.panels, PanelElement::panelCount);

  state.FreeResultReaders();
  EXPECT_TRUE(state.ElementParts.Empty());
  // Freeing the readers empties the list but keeps the mark that the history was numbered.
  EXPECT_TRUE(state.ElementParts.Numbered());
}

}  // namespace
