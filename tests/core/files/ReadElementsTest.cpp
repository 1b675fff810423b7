/*
 * Reads small models of line elements, panels, joints and areas and checks how their lines turn
 * into objects in ElementDB. The recurring theme is the pair of line forms: an "Element" line,
 * which takes a solver number, and a "GUI_Element" line, which may repeat it as a twin or stand
 * alone. Further tests cover the property sets and sections made from plain lines, the counters
 * that name the next drawn item, and lines that are skipped and recorded as losses. Most bodies
 * start with kNodes, and element counters and databases are shared state, which
 * RestoreStartupState puts back between reads.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/EnergyGpDB.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/SectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"

namespace {

// Six shared nodes and one material. With y pointing up, N1-N3 is vertical, N3-N4 level and N1-N4
// sloping; N3 N4 N5 N6 is the level rectangle at y = 3, 6 by 4, and N1 N2 N4 N3 is the wall at z =
// 0. The kinds, planes and area expected below rest on these coordinates, so changing a node
// changes them.
const char* kNodes =
    "Node N1 0 0 0\nNode N2 6 0 0\nNode N3 0 3 0\nNode N4 6 3 0\nNode N5 6 3 4\nNode N6 0 3 4\n"
    "Material Elastic M1 2e6 0.3\n";

}  // namespace

class ReadElementsTest : public ReaderTest {};

TEST_F(ReadElementsTest, ElementNumbersFollowTheElementLinesAndTheirTwins) {
  ReadBody(std::string(kNodes) +
           "Element  Truss  T1 N1 N3 M1 0.5 0 0 0 0 0 0\n"
           "GUI_Element  Truss  T1 N1 N3 Undefined! 0 0 0 0 0 0\n"
           "Element  BeamColumn  B1 N3 N4 Undefined! 0 0 0 0 0 0 0 0\n");
  ElementDB* db = ElementDB::Instance();
  // T1's solver line and its twin share number 1. The twin uses up no number, so B1, the third
  // element line in the file, is 2.
  EXPECT_EQ(reader->ElementNumber(reader->ElementLines("TRUSS")[0]), 1);
  EXPECT_EQ(reader->ElementNumber(reader->GuiElementLines("TRUSS")[0]), 1);
  EXPECT_EQ(reader->ElementNumber(reader->ElementLines("BEAMCOLUMN")[0]), 2);
  ASSERT_NE(db->FindLineElement("T1"), nullptr);
  EXPECT_EQ(db->FindLineElement("T1")->solverNumber, 1);
  EXPECT_EQ(db->FindLineElement("B1")->solverNumber, 2);
  // The twin wins: no "_SEC" section was made from the solver line.
  EXPECT_EQ(db->FindLineElement("T1")->GetSection(), nullptr);
  EXPECT_EQ(SectionFlyweightFactory::Instance()->GetSection("T1_SEC"), nullptr);
}

TEST_F(ReadElementsTest, ADamperTwinAfterItsElasticMaterialLineKeepsTheSolverNumber) {
  // A damper with a numeric stiffness writes its solver line, its
  // "Material Elastic" line, then its twin; the result files index it by
  // the solver line's number.
  ReadBody(std::string(kNodes) +
           "Element  BeamColumn  B1 N3 N4 Undefined! 0 0 0 0 0 0 0 0\n"
           "Element  Damper  D1 N1 N3 GUI_dp0xMat0f_of_D1 1  100  0.5  0 0 0 0\n"
           "Material Elastic GUI_dp0xMat0f_of_D1  300  0\n"
           "GUI_Element  VD_Element  D1 N1 N3 Undefined!  0 0 0\n"
           "Element  BeamColumn  B2 N4 N5 Undefined! 0 0 0 0 0 0 0 0\n");
  ElementDB* db = ElementDB::Instance();
  ASSERT_NE(db->FindLineElement("D1"), nullptr);
  EXPECT_EQ(db->FindLineElement("B1")->solverNumber, 1);
  EXPECT_EQ(db->FindLineElement("D1")->solverNumber, 2);
  // The Material line and the twin that stand between D1 and B2 take no number, so B2 is 3.
  EXPECT_EQ(db->FindLineElement("B2")->solverNumber, 3);
}

// Two dampers of one name make two property sets of one tag, which a save
// cannot keep apart: a loss the reading reports.
// Each of these elements makes a property set named after itself; two of
// one name make two sets of one tag, which the lines naming a set by its
// tag cannot tell apart.
TEST_F(ReadElementsTest, TwoElementsOfOneNameWhoseSetsShareATagAreALoss) {
  struct Case {
    const char* lines;
    const char* lost;
  };
  const Case cases[] = {
      {"Element  Damper  D1 N1 N3 Undefined! 1  100  0.5  0 0 0 0\n"
       "Element  Damper  D1 N1 N4 Undefined! 1  100  0.7  0 0 0 0\n",
       "damper property sets sharing a tag with another"},
      {"Element  Panel  P1  N1  N2  N4  N3  M1  0.2  0  0  0\n"
       "Element  Panel  P1  N3  N4  N5  N6  M1  0.3  0  0  0\n",
       "panel property sets sharing a tag with another"},
      {"Element  Joint  J1  N1  N3  M1  100  1  0  0  0\nElement  Joint  J1  N2  N4  M1  200  1  0  0  0\n",
       "joint property sets sharing a tag with another"},
  };
  // The cases are read without restoring the state in between. Their loss texts differ, so one
  // left over from an earlier case could not satisfy a later check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ReadBody(std::string(kNodes) + c.lines);
    EXPECT_EQ(reader->Session().lostKinds.count(c.lost), 1u);
  }
}

TEST_F(ReadElementsTest, BeamColumnFieldsAndDefaults) {
  ReadBody(std::string(kNodes) +
           "Section  BCSection  S1  M1  0  0.02 1 1 1 1 1\n"
           "Element  BeamColumn  E12 N3 N4 S1 0 1 1 0 0 EG1 FG1\n"
           "Element  BeamColumn  E3 N1 N3 S1 0 0 0 0 0 0 0 30 4 4 2 4 4 2.5\n");
  ElementDB* db = ElementDB::Instance();
  LineElement* beam = db->FindLineElement("E12");
  ASSERT_NE(beam, nullptr);
  // N3 and N4 lie at the same height, so E12 is filed as a beam; E3, which rises from N1 to N3, is
  // filed as a column.
  EXPECT_TRUE(db->beams.Contains(beam));
  EXPECT_TRUE(beam->geometricNonlinear);
  EXPECT_TRUE(beam->outputResponse);
  EXPECT_NE(beam->GetEnergyGroup(), nullptr);  // an unknown group is made
  EXPECT_NE(beam->GetForceGroup(), nullptr);
  // E12 ends after its groups, so the angle falls back to 0 and KYij to 2. E3 goes on with the
  // angle 30 and six more numbers, the last of which, 2.5, is KYij.
  EXPECT_EQ(beam->localAxisAngle, 0.0f);
  EXPECT_EQ(beam->KYij, 2.0f);
  LineElement* column = db->FindLineElement("E3");
  EXPECT_TRUE(db->columns.Contains(column));
  EXPECT_EQ(column->localAxisAngle, 30.0f);
  EXPECT_EQ(column->KYij, 2.5f);
  EXPECT_EQ(column->GetSection(), SectionFlyweightFactory::Instance()->GetSection("S1"));
  // E12 raises the counter: the next drawn element is E13.
  EXPECT_EQ(LineElement::serialCounter, 12);
}

TEST_F(ReadElementsTest, BeamColumnBracesLeftOutOfAGravityRunAreReadUnnumberedAfterTheSolverLines) {
  // The gravity run without braces keeps a beam-column brace behind "GUI_",
  // after a beam whose number the twin must not take.
  ReadBody(std::string(kNodes) +
           "Element  BeamColumn  E1 N3 N4 Undefined! 0 0 0 0 0 0 0 0\n"
           "GUI_Element  BeamColumn  E12 N1 N4 Undefined! 0 1 0 0 0 0 0 30\n"
           "GUI_Element  BeamColumn  X N2 N3 Undefined! 0 0 0 0 0 0 0 0\n"
           "Element  Truss  T1 N2 N3 M1 0 0 0 0 0 0 0\n"
           "Element  BeamColumn  E2 N1 N3 Undefined! 0 0 0 0 0 0 0 0\n");
  ElementDB* db = ElementDB::Instance();
  // Solver lines first, then the left-out braces, then the trusses.
  std::vector<std::string> braces;
  for (const LineElement* e : db->braces) braces.push_back(e->Name());
  EXPECT_EQ(braces, (std::vector<std::string>{"E12", "X", "T1"}));
  // Numbers follow the order in the file, not the order of reading: T1 is read after E2 but stands
  // before it, so T1 gets 2 and E2 gets 3. E12 and X have no solver line and stay at 0.
  EXPECT_EQ(db->FindLineElement("E1")->solverNumber, 1);
  EXPECT_EQ(db->FindLineElement("E12")->solverNumber, 0);
  EXPECT_EQ(db->FindLineElement("X")->solverNumber, 0);
  EXPECT_EQ(db->FindLineElement("T1")->solverNumber, 2);
  EXPECT_EQ(db->FindLineElement("E2")->solverNumber, 3);
  const LineElement* brace = db->FindLineElement("E12");
  EXPECT_EQ(brace->Kind(), kBeamColumn);
  EXPECT_TRUE(brace->geometricNonlinear);
  EXPECT_EQ(brace->localAxisAngle, 30.0f);
  // The left-out braces count for the names: the next drawn element is E13.
  EXPECT_EQ(LineElement::serialCounter, 12);
}

TEST_F(ReadElementsTest, NameCounters) {
  struct Case {
    std::string body;
    int line, panel, joint;
  };
  // The start count differs by kind: two unnumbered line elements give 2, whereas the two joints A
  // and B give 0. Among J2, J10 and J1a the highest plain number wins, 10, because J1a does not
  // end in digits alone. The small letter in e20 keeps it from counting as number 20.
  const Case cases[] = {
      // Names that are not E<number> keep the start count (the number of lines).
      {"Element  BeamColumn  Ex N1 N3 0 0 0 0 0 0 0 0 0\nElement  BeamColumn  e20 N3 N4 0 0 0 0 0 0 0 0 0\n", 2, 0, 0},
      {"GUI_Element  Joint  J2 N1 N2 Undefined! 0 0\nGUI_Element  Joint  J10 N3 N4 Undefined! 0 0\n"
       "GUI_Element  Joint  J1a N5 N6 Undefined! 0 0\n",
       0, 0, 10},
      {"GUI_Element  Joint  A N1 N2 Undefined! 0 0\nGUI_Element  Joint  B N3 N4 Undefined! 0 0\n", 0, 0, 0},
      {"GUI_Element  Panel  P7 N3 N4 N5 N6 !PEP 0 0 0\n", 0, 7, 0},
  };
  // The counters are static and outlive a read, so the state is restored before each case;
  // otherwise a high number from one case could carry over into the next.
  for (const Case& c : cases) {
    RestoreStartupState();
    ReadBody(std::string(kNodes) + c.body);
    EXPECT_EQ(LineElement::serialCounter, c.line) << c.body;
    EXPECT_EQ(PanelElement::serialCounter, c.panel) << c.body;
    EXPECT_EQ(JointElement::serialCounter, c.joint) << c.body;
  }
  // Nodes N3, N12, NX: the next node is N13.
  RestoreStartupState();
  ReadBody("Node N3 0 0 0\nNode N12 1 0 0\nNode NX 2 0 0\n");
  EXPECT_EQ(NodeDB::Instance()->nodeCounter, 12);
  // No node lies at (5, 5, 5), so the call has to make one and names it from the counter: 12 + 1.
  EXPECT_EQ(NodeDB::Instance()->FindOrAddNodeAt(5, 5, 5)->Name(), "N13");
  // Areas A_3 and A_10: the next area is A_11; other names give 0.
  RestoreStartupState();
  ReadBody(std::string(kNodes) + "GUI_AREA  A_3  0  N3 N4 N5 N6\nGUI_AREA  A_10  0  N3 N4 N5 N6\n");
  EXPECT_EQ(AREA::nameCounter, 10);
  ElementDB::Instance()->AddArea(1, {NodeDB::Instance()->FindNode("N3"), NodeDB::Instance()->FindNode("N4"),
                                     NodeDB::Instance()->FindNode("N5"), NodeDB::Instance()->FindNode("N6")});
  EXPECT_NE(ElementDB::Instance()->FindArea("A_11"), nullptr);
  RestoreStartupState();
  ReadBody(std::string(kNodes) + "GUI_AREA  Roof  0  N3 N4 N5 N6\n");
  EXPECT_EQ(AREA::nameCounter, 0);
}

TEST_F(ReadElementsTest, PlainTrussesAndDampersGetSectionsAndPropertySets) {
  ReadBody(std::string(kNodes) +
           "Element  Truss  T1 N1 N4 M1 0.5 0 1 0 0 0 0\n"
           "Element  Truss  T1 N2 N3 M1 0.9 0 0 0 0 0 0\n"
           "Element  Damper  D1 N1 N2 M1 2 300 0.5 1 0 0 0\n"
           "Element  BilinearDamper  D2 N3 N4 M1 1 10 20 30 0 0 0 1\n");
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  // A plain truss line names a material and not a section, so the reader makes T1_SEC for it, with
  // 0.5, the number after M1, as its first property.
  SectionFlyweight* sec = sections->GetSection("T1_SEC");
  ASSERT_NE(sec, nullptr);
  EXPECT_EQ(sec->Properties[0], 0.5);  // the second T1 line uses it unchanged
  ElementDB* db = ElementDB::Instance();
  // The lookup gives the first T1, whose flags after the area are 0 1. The second T1 has 0 0 there
  // and would fail this check.
  EXPECT_TRUE(db->FindLineElement("T1")->outputResponse);
  EXPECT_FALSE(db->FindLineElement("T1")->geometricNonlinear);

  VelocityDepProperties* d1 = VelocityDepPropertiesFactory::Instance()->GetProperties("D1_VDP");
  ASSERT_NE(d1, nullptr);
  // The number after the material picks the model: 2 on D1 gives KELVIN_MODEL and 1 on D2 gives
  // MAXWELL_MODEL. The damper's own values come after it, 300 and 0.5 for D1.
  EXPECT_EQ(d1->model, "KELVIN_MODEL");
  EXPECT_EQ(d1->springDefinition, "DEFINED_By_SECTION");
  EXPECT_EQ(d1->damperDefinition, "DEFINED_By_DAMPER");
  EXPECT_EQ(d1->coefficient, 300.0f);
  EXPECT_EQ(d1->exponent, 0.5f);
  EXPECT_EQ(db->FindLineElement("D1")->GetVelocityDepProperties(), d1);
  VelocityDepProperties* d2 = VelocityDepPropertiesFactory::Instance()->GetProperties("D2_VDP");
  ASSERT_NE(d2, nullptr);
  EXPECT_EQ(d2->model, "MAXWELL_MODEL");
  EXPECT_EQ(d2->damperDefinition, "DEFINED_By_BILINEAR_DAMPER");
  // Of the values 10 20 30, the first becomes Fr and the third C2.
  EXPECT_EQ(d2->Fr, 10.0f);
  EXPECT_EQ(d2->C2, 30.0f);
}

TEST_F(ReadElementsTest, PanelsJointsAndTheirPlainPropertySets) {
  ReadBody(std::string(kNodes) +
           "Element  Panel  P1 N3 N4 N5 N6 M1 0.2 1 0 0\n"
           "Element  Joint  J3 N1 N2 M1 2000 RZ 0 0 1.5 0 2\n");
  ElementDB* db = ElementDB::Instance();
  PanelElement* panel = db->FindPanelElement("P1");
  ASSERT_NE(panel, nullptr);
  // All four corners have y = 3, which makes this a story panel.
  EXPECT_EQ(panel->planeKind, kPlaneStory);
  EXPECT_TRUE(panel->outputResponse);
  // Solver lines carry their values inline, so the reader makes a property set named after the
  // element: P1_PEP takes the 0.2, J3_JEP the 2000 and RZ.
  PanelElementProperties* pep = PanelElementPropertiesFactory::Instance()->GetProperties("P1_PEP");
  ASSERT_NE(pep, nullptr);
  EXPECT_EQ(panel->GetProperties(), pep);
  EXPECT_EQ(pep->thickness, 0.2f);
  JointElement* joint = db->FindJointElement("J3");
  ASSERT_NE(joint, nullptr);
  JointElementProperties* jep = JointElementPropertiesFactory::Instance()->GetProperties("J3_JEP");
  ASSERT_NE(jep, nullptr);
  EXPECT_EQ(joint->GetProperties(), jep);
  EXPECT_EQ(jep->Ki, 2000.0f);
  EXPECT_EQ(jep->axis, "RZ");
  // N2 has no links: the released rotation is "0" and node K is read.
  EXPECT_EQ(jep->nodeK[0], 1.5f);
  EXPECT_EQ(jep->nodeK[2], 2.0f);

  // Wall panels take the plane of their constant coordinate.
  RestoreStartupState();
  ReadBody(std::string(kNodes) + "GUI_Element  Panel  W1 N1 N2 N4 N3 !PEP 0 0 0\n");
  EXPECT_EQ(ElementDB::Instance()->FindPanelElement("W1")->planeKind, kPlaneZ);
  // A panel line with !PEP is kept, but without a property set.
  EXPECT_EQ(ElementDB::Instance()->FindPanelElement("W1")->GetProperties(), nullptr);
}

TEST_F(ReadElementsTest, ShortLinesAndMissingNodesAreSkippedWithTheirMessagesAndMarked) {
  ReadBody(std::string(kNodes) +
           "GUI_Element  Joint  J1 N1 N2 Undefined! 0\n"
           "Element  BeamColumn  E1 N1 N404 0 0 0 0 0 0 0 0 0\n"
           "Element  BeamColumn  E2 N1\n"
           "GUI_Element  Panel  P1 N3 N4 N5 N404 !PEP 0 0 0\n"
           "GUI_AREA  A_1  0  N3 N4 N5 N404\n"
           "GUI_AREA_LOAD  A_1  DL  2\n");
  // A short joint line has a message for each form: FakeJointElement for the GUI_Element line
  // here, JointElement for the Element line read further down.
  EXPECT_TRUE(Noticed("FakeJointElement is lack!"));
  // No partly built element stays behind: J1 lacks one word, E2 lacks its second node, and E1 and
  // P1 name N404, so the count is 0.
  EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
  EXPECT_TRUE(ElementDB::Instance()->GetAreas().empty());
  EXPECT_TRUE(reader->Session().readWithLosses);
  EXPECT_TRUE(reader->Session().lostKinds.count("elements naming nodes that do not exist"));
  EXPECT_TRUE(reader->Session().lostKinds.count("areas naming nodes that do not exist"));

  RestoreStartupState();
  ReadBody(std::string(kNodes) + "Element  Joint  J1 N1 N2 M1 2000\n");
  EXPECT_TRUE(Noticed("JointElement is lack!"));
  EXPECT_EQ(ElementDB::Instance()->FindJointElement("J1"), nullptr);
}

TEST_F(ReadElementsTest, AreaLoadsAddUpAndABadValueFailsTheStep) {
  ReadBody(std::string(kNodes) +
           "GUI_AREA  A_1  0  N3 N4 N5 N6\n"
           "GUI_AREA_LOAD  A_1  DL  2\nGUI_AREA_LOAD  A_1  DL  0.5\nGUI_AREA_LOAD  A_9  DL  1\n");
  AREA* area = ElementDB::Instance()->FindArea("A_1");
  ASSERT_NE(area, nullptr);
  // Loads of the same area and case are summed into one entry: 2 + 0.5.
  EXPECT_EQ(area->loads.at("DL"), 2.5f);
  EXPECT_EQ(area->area, 24.0f);

  RestoreStartupState();
  // The value 2x5 begins with a digit but is no number. The step fails instead of settling for 2:
  // the read ends as kIncomplete, and the notice names the step.
  EXPECT_EQ(ReadBody(std::string(kNodes) + "GUI_AREA  A_1  0  N3 N4 N5 N6\nGUI_AREA_LOAD  A_1  DL  2x5\n"),
            ReadStatus::kIncomplete);
  EXPECT_TRUE(Noticed("Read_GUI_AREA_LOAD"));
}
