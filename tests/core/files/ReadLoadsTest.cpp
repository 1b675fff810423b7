/*
 * Checks how analysis, element load and response history lines end up in AnalysisFactory, on the
 * line elements and in RecorderDB. Each test reads a body and then follows the results through
 * those shared objects; for element loads, LoadOf goes from the element name to the load of one
 * case. Lines that cannot be kept are traced as well, either by the notice they raise or by the
 * kind of loss recorded in the session. Loops that read several bodies restore the startup state
 * first, so that the queue holds the analysis of one line only.
 */
#include <string>

#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/ElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/LoadControlNLSAnalysisCommand.h"
#include "properties/ModalAnalysisCommand.h"
#include "properties/NLDynamicAnalysisCommand.h"
#include "properties/RecorderDB.h"

namespace {

// E5 is a level beam at the height of N3 and N4; N1 and N2 below let the tests add columns and
// further beams.
const char* kFrame =
    "Node N1 0 0 0\nNode N2 6 0 0\nNode N3 0 3 0\nNode N4 6 3 0\n"
    "Element  BeamColumn  E5 N3 N4 0 0 0 0 0 0 0 0 0\n";

// Returns the first load of the named case on the element. Null covers three outcomes: no such
// element, no load of that case, or a load that is not a composite, for which dynamic_cast gives
// null. A failed null check therefore does not tell which one happened.
const CompositeElementLoad* LoadOf(const std::string& element, const std::string& caseName) {
  LineElement* e = ElementDB::Instance()->FindLineElement(element);
  if (!e) return nullptr;
  for (ElementLoad* load : e->ElementLoads())
    if (load->LoadCaseName() == caseName) return dynamic_cast<const CompositeElementLoad*>(load);
  return nullptr;
}

}  // namespace

class ReadLoadsTest : public ReaderTest {};

TEST_F(ReadLoadsTest, AnalysesKeepFileOrderWithTheModalAnalysisFirst) {
  ReadBody(
      "GUI_Analysis  Gravity  G1  DL  1.2  LL  1.6  ON\n"
      "GUI_Analysis  LoadControl  L1  DL  1  10  OFF\n"
      "GUI_Analysis  Pushover  P1  DL  1  0.3  50  N9  UX  ON\n"
      "GUI_Analysis  ModeShape  M1  3  1  2  0.05  0.05  OFF\n"
      "GUI_Analysis  Dynamic  OS  D1  <my rec.txt>  0.01  9.81  1  none  0  0  0  none  0  0  0  0.01  100  0  0.25  0.5  ON\n"
      "GUI_Analysis  Dynamic  Newmark  D1  x.txt  1  9.81  1  none  0  0  0  none  0  0  0  0.01  100  0  0.25  0.5\n"
      "GUI_Analysis  Dynamic  Newmark  D2  x.txt  1  none  0  none  0  0.02  50  0  0.25  0.5\n"
      "GUI_Analysis  Eigen  X1  ON\n");
  const auto& queue = AnalysisFactory::Instance()->Queue();
  // Eight lines give six entries: the second D1 is refused as a duplicate, and the Eigen kind is
  // not accepted.
  ASSERT_EQ(queue.size(), 6u);
  // M1 stands fourth in the file but moves to the front, and the others keep their order. The
  // static casts below depend on these positions, because they do not check the type of an entry.
  EXPECT_EQ(queue[0]->Tag(), "M1");
  EXPECT_FALSE(queue[0]->enabled);
  EXPECT_EQ(static_cast<ModalAnalysisCommand*>(queue[0])->Modes, 3);
  EXPECT_EQ(queue[1]->Tag(), "G1");
  EXPECT_EQ(queue[1]->caseFactors.at("LL"), 1.6f);
  auto* load = static_cast<LoadControlNLSAnalysisCommand*>(queue[2]);
  EXPECT_EQ(load->LoadSteps, 10);
  EXPECT_FALSE(load->enabled);
  EXPECT_EQ(load->caseFactors.size(), 1u);
  // After the pair DL 1 come 0.3, 50, N9 and UX, the last three being the steps, the monitor node
  // and its direction. N9 is kept by name although this body defines no nodes.
  auto* push = static_cast<DispControlNLSAnalysisCommand*>(queue[3]);
  EXPECT_TRUE(push->pushover);
  EXPECT_EQ(push->MonitorNode, "N9");
  EXPECT_EQ(push->DOF, "UX");
  EXPECT_EQ(push->Steps, 50);
  auto* dynamic = static_cast<NLDynamicAnalysisCommand*>(queue[4]);
  // This tells the two D1 lines apart: the one kept says OS, the one refused says Newmark.
  EXPECT_TRUE(dynamic->useOS);
  EXPECT_EQ(dynamic->records[0].recordName, "my rec.txt");
  EXPECT_EQ(dynamic->AnaSteps, 100);
  // The older form: time factor 1 and the gravity of the length unit (m).
  auto* older = static_cast<NLDynamicAnalysisCommand*>(queue[5]);
  EXPECT_EQ(older->records[0].TimeFactor, 1.0f);
  EXPECT_EQ(older->records[0].MagnitudeFactor, 9.81f);
  EXPECT_EQ(older->AnaSteps, 50);
  EXPECT_EQ(NoticeCount("Duplicate!"), 1);
  EXPECT_TRUE(reader->Session().readWithLosses);  // the Eigen line
}

TEST_F(ReadLoadsTest, ShortAnalysisLinesShowTheirMessages) {
  ReadBody(
      "GUI_Analysis  ModeShape  M1  3\n"
      "GUI_Analysis  Gravity  G1\n"
      "GUI_Analysis  LoadControl  L1  DL  1\n"
      "GUI_Analysis  AbsDispControl  A1  DL  1  0.3\n"
      "GUI_Analysis  Dynamic  Newmark  D1  x  1  2  3  none  0  0  0  none  0  0  0  0.01\n");
  // The messages use class names, not the words of the lines: Gravity is reported as
  // OneStepNLSAnalysisCommand and AbsDispControl as DispControlNLSAnalysisCommand.
  for (const char* text : {"ModalAnalysisCommand is lack!", "OneStepNLSAnalysisCommand is lack!",
                           "LoadControlNLSAnalysisCommand is lack!", "DispControlNLSAnalysisCommand is lack!",
                           "NLDynamicAnalysisCommand is lack!"})
    EXPECT_TRUE(Noticed(text)) << text;
  EXPECT_TRUE(AnalysisFactory::Instance()->IsEmpty());
  EXPECT_NE(Echo().find("[XXX]DYNAMIC ANALYSIS\n"), std::string::npos);
}

// A case named without its factor cannot be kept: the analysis is read
// with the whole pairs, and the reading says a case was left out (a save
// would otherwise write a line too short to be read back).
TEST_F(ReadLoadsTest, ACaseWithoutItsFactorIsLeftOutAndTold) {
  // The closing words of a line have fixed places, and the cases before them are read in pairs. In
  // DL 1 LL 0.3 50 N9 UX ON the 0.3 belongs to the closing words, which leaves LL without a
  // factor. In DL 10 ON the 10 is the step count, which leaves DL alone.
  const char* lines[] = {
      "GUI_Analysis  Gravity  G1  DL  1.2  LL  ON\n",
      "GUI_Analysis  LoadControl  L1  DL  10  ON\n",
      "GUI_Analysis  LoadControl  L1  DL  1  LL  10\n",
      "GUI_Analysis  Pushover  P1  DL  1  LL  0.3  50  N9  UX  ON\n",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    RestoreStartupState();
    ReadBody(line);
    const auto& queue = AnalysisFactory::Instance()->Queue();
    ASSERT_EQ(queue.size(), 1u);
    // The second line has no LL at all, so this check holds there in any event, and the loss
    // checked next is what tests that line.
    EXPECT_EQ(queue[0]->caseFactors.count("LL"), 0u);
    EXPECT_EQ(reader->Session().lostKinds.count("GUI_Analysis load cases without a factor"), 1u);
  }
  RestoreStartupState();
  ReadBody("GUI_Analysis  LoadControl  L1  DL  1  10  ON\n");
  EXPECT_FALSE(reader->Session().readWithLosses);
}

TEST_F(ReadLoadsTest, ElementLoadLinesMakeOneCompositePerElementAndCase) {
  ReadBody(std::string(kFrame) +
           "GUI_ElementLoad FEF DL  E5    PointElementLoad  4 -3\n"
           "GUI_ElementLoad FEF DL  E5   UniformElementLoad LOAD_DIR_GY 2.5\n"
           "GUI_ElementLoad FEF GUI_AREA_LOAD_DL  E5   UniformElementLoad GRAVITY 9\n"
           "GUI_ElementLoad FEF LL  E5   UniformElementLoad\n"
           "GUI_ElementLoad FEF LL  E99   UniformElementLoad GRAVITY 1\n");
  const CompositeElementLoad* dl = LoadOf("E5", "DL");
  ASSERT_NE(dl, nullptr);
  ASSERT_EQ(dl->GetParts().size(), 2u);
  // A point line with two numbers and no direction word gets LOAD_DIR_GX and position 0.5; the
  // second number, -3, is its value.
  EXPECT_EQ(dl->GetParts()[0]->direction, "LOAD_DIR_GX");
  EXPECT_EQ(dl->GetParts()[0]->position, 0.5f);
  EXPECT_EQ(dl->GetParts()[0]->value, -3.0f);
  EXPECT_EQ(dl->GetParts()[1]->value, 2.5f);
  // A line whose case is GUI_AREA_LOAD_DL leaves no element load of that name on E5.
  EXPECT_EQ(LoadOf("E5", "GUI_AREA_LOAD_DL"), nullptr);
  EXPECT_TRUE(Noticed("FEF is lack!"));
  EXPECT_TRUE(reader->Session().lostKinds.count("element loads of elements that do not exist"));
}

TEST_F(ReadLoadsTest, PlainElementLoadsGoToTheDefaultCaseAndTrussLoadsAreNamedAsLost) {
  ReadBody(
      "Node N1 0 0 0\nNode N2 6 0 0\nNode N3 0 3 0\n"
      "Element  BeamColumn  B1 N1 N3 0 0 0 0 B1_ElemCase 1 0 0 0\n"
      "Element  Truss  T1 N1 N2 M1 1 0 0 T1_ElemCase 1 0 0\n"
      "ElemLoadCase  B1_ElemCase  B1_L1  1\n"
      "ElemLoadCase  T1_ElemCase  T1_L1  1\n"
      "ElementLoad  FEF  B1_L1  1  1 2 3 4 5 6 7 8 9 10 11 12\n"
      "ElementLoad  FEF  T1_L1  0  1 2 3 4 5 6 7 8 9 10 11 12\n"
      "ElementLoad  FEF  B1_L1\n");
  // The forces reach B1 through a chain of names: its Element line gives B1_ElemCase, the
  // ElemLoadCase line ties that to B1_L1, and the ElementLoad line gives B1_L1 its numbers.
  // Breaking any link would leave B1 without the load.
  const CompositeElementLoad* load = LoadOf("B1", "Default_Load_Case");
  ASSERT_NE(load, nullptr);
  ASSERT_EQ(load->GetParts().size(), 1u);
  EXPECT_EQ(load->GetParts()[0]->direction, "USER_DEFINED_IN_GLOBAL");
  // The 1 in front of the forces is not one of them. Were it counted, the list would shift by one
  // place and index 11 would hold 11.
  EXPECT_EQ(load->GetParts()[0]->fixedEndForces[11], 12.0);
  EXPECT_TRUE(Noticed("FEF is lack!"));
  EXPECT_TRUE(reader->Session().lostKinds.count("element loads of trusses"));
}

TEST_F(ReadLoadsTest, ResponseHistoriesAreReadWithTheirItemsAndFlag) {
  ReadBody(
      "GUI_RESPONSE_HISTORY  NODE_RESPONSE  R1  N1  UX  TRUE\n"
      "GUI_RESPONSE_HISTORY  NODE_RESPONSE  R2  N2  true\n"
      "GUI_RESPONSE_HISTORY  NODE_RESPONSE  R3\n");
  const auto& byKind = RecorderDB::Instance()->RecordersByKind();
  ASSERT_EQ(byKind.at("NODE_RESPONSE").size(), 2u);
  const Recorder* r1 = byKind.at("NODE_RESPONSE")[0];
  EXPECT_EQ(r1->Name(), "R1");
  EXPECT_EQ(r1->items, (std::vector<std::string>{"N1", "UX"}));
  EXPECT_TRUE(r1->isOn);
  // The flag is matched by letter case: TRUE turns a recorder on, while true leaves R2 off. R2
  // itself is still kept.
  EXPECT_FALSE(byKind.at("NODE_RESPONSE")[1]->isOn);
}

TEST_F(ReadLoadsTest, ElementLoadsGoToTheFirstElementOfTheirNameAndGatherAcrossLines) {
  // Two elements named E7: the beam comes first in the file, but the column
  // is the first line element of that name (columns before beams).
  ReadBody(std::string(kFrame) +
           "Element  BeamColumn  E7 N1 N2 0 0 0 0 0 0 0 0 0\n"
           "Element  BeamColumn  E7 N1 N3 0 0 0 0 0 0 0 0 0\n"
           "GUI_ElementLoad FEF DL  E7   UniformElementLoad LOAD_DIR_GY 1\n"
           "GUI_ElementLoad FEF DL  E5   UniformElementLoad LOAD_DIR_GY 2\n"
           "GUI_ElementLoad FEF LL  E7   UniformElementLoad LOAD_DIR_GY 3\n"
           "GUI_ElementLoad FEF DL  E7   UniformElementLoad LOAD_DIR_GY 4\n");
  ElementDB* db = ElementDB::Instance();
  LineElement* first = db->FindLineElement("E7");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->GetGeometricType(), "COLUMN");
  const CompositeElementLoad* dl = LoadOf("E7", "DL");
  ASSERT_NE(dl, nullptr);
  // The DL lines of E7, with 1 and 4, are parted by a line for E5 and one for LL, yet they land in
  // the same composite in file order.
  ASSERT_EQ(dl->GetParts().size(), 2u);
  EXPECT_EQ(dl->GetParts()[0]->value, 1.0f);
  EXPECT_EQ(dl->GetParts()[1]->value, 4.0f);
  ASSERT_NE(LoadOf("E7", "LL"), nullptr);
  EXPECT_EQ(LoadOf("E7", "LL")->GetParts().size(), 1u);
  ASSERT_NE(LoadOf("E5", "DL"), nullptr);
  for (LineElement* beam : db->beams)
    if (beam->Name() == "E7") {
      EXPECT_FALSE(beam->HasElementLoads());
    }
}

TEST_F(ReadLoadsTest, ElementLoadsFindElementsByNamesOfEveryForm) {
  // Numbered names are found by their number: "E05" and "E5" stay two
  // names, and names that are no small number are found by their text.
  ReadBody(std::string(kFrame) +
           "Element  BeamColumn  E05 N1 N2 0 0 0 0 0 0 0 0 0\n"
           "Element  BeamColumn  B1 N2 N4 0 0 0 0 0 0 0 0 0\n"
           "Element  BeamColumn  E9999999999 N1 N3 0 0 0 0 0 0 0 0 0\n"
           "Element  BeamColumn  E N1 N4 0 0 0 0 0 0 0 0 0\n"
           "GUI_ElementLoad FEF DL  E05   UniformElementLoad LOAD_DIR_GY 1\n"
           "GUI_ElementLoad FEF DL  B1   UniformElementLoad LOAD_DIR_GY 2\n"
           "GUI_ElementLoad FEF DL  E9999999999   UniformElementLoad LOAD_DIR_GY 3\n"
           "GUI_ElementLoad FEF DL  E   UniformElementLoad LOAD_DIR_GY 4\n"
           "GUI_ElementLoad FEF DL  E5   UniformElementLoad LOAD_DIR_GY 5\n"
           "GUI_ElementLoad FEF DL  E6   UniformElementLoad LOAD_DIR_GY 6\n");
  // The values differ, so a load put on the wrong element shows up as a wrong value. E05 and E5
  // both stand for 5 if only the number is compared, 9999999999 is beyond a 32-bit int, whose
  // limit is 2147483647, and E has no digits at all.
  const struct {
    const char* name;
    float value;
  } expected[] = {{"E05", 1}, {"B1", 2}, {"E9999999999", 3}, {"E", 4}, {"E5", 5}};
  for (const auto& e : expected) {
    const CompositeElementLoad* load = LoadOf(e.name, "DL");
    ASSERT_NE(load, nullptr) << e.name;
    ASSERT_EQ(load->GetParts().size(), 1u) << e.name;
    EXPECT_EQ(load->GetParts()[0]->value, e.value) << e.name;
  }
  // E6 has the form of a numbered name, but no element bears it, so its load is the one recorded
  // as lost.
  EXPECT_TRUE(reader->Session().lostKinds.count("element loads of elements that do not exist"));
}
