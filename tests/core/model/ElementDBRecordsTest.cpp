// The element block: record order, solver numbers, the counters and name
// serials after writing, panels, joints, areas, the gravity run without
// braces, and a whole model's analysis, node and element blocks together.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/ElasticFlyweight.h"
#include "properties/EnergyGpDB.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGpDB.h"
#include "properties/ForceGroup.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/LoadControlNLSAnalysisCommand.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/UniformElementLoad.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "support/ModelFixture.h"

namespace {

// Everything lives in the stores and registries, which the fixture's reset
// clears in the right order.
class ElementDBRecordsTest : public ModelFixture {
 protected:
  // The number becomes the node's name, so AddNode(1, ...) is found later as "N1". The node goes
  // into the shared store, which is why the tests don't delete it.
  Node* AddNode(int number, float x, float y, float z) {
    auto* n = new Node(number, x, y, z);
    nodes->AppendPrimeNode(n);
    return n;
  }
  // A line element put into its role list as the readers do.
  LineElement* Line(ElementType kind, const std::string& name, const std::string& i,
                    const std::string& j) {
    // The end nodes are passed by name, so the tests add their nodes first. The role comes from
    // the geometry and not from the kind: a damper between two nodes at the same height is written
    // among the beams, and a sloping beam-column among the braces.
    auto* e = new LineElement(kind, name, i, j);
    db->AddLineElement(e);
    return e;
  }
  // Writing is also what assigns solver numbers, kind numbers and the static counters, so a test
  // has to call this before it checks them. Each call numbers the elements afresh.
  std::string Block(bool withoutBraces = false) {
    std::ostringstream os;
    if (withoutBraces)
      db->WriteWithoutBraces(os);
    else
      db->Write(os);
    return os.str();
  }
  // The command is handed to the queue and also returned, so that a test can change its factors
  // between two writes.
  OneStepNLSAnalysisCommand* Gravity(std::map<std::string, float> factors) {
    auto* g = new OneStepNLSAnalysisCommand();
    g->SetTag("G1");
    g->caseFactors = std::move(factors);
    queue->AddAnalysisCommand(g);
    return g;
  }
  // The uniform part is wrapped in a composite, which is the form AddElementLoad is given. Both
  // carry the same case name.
  static CompositeElementLoad* Uniform(const std::string& caseName, const char* dir, float w) {
    auto* part = new UniformElementLoad(caseName);
    part->direction = dir;
    part->value = w;
    auto* c = new CompositeElementLoad(caseName);
    c->AddLoad(part);
    return c;
  }
  // Registered under the name "STEEL", which is the text the solver lines show once a section or
  // property set refers to it.
  MaterialFlyweight* Steel() {
    auto* m = new ElasticFlyweight("STEEL", 2e8, 0.3);
    MaterialFlyweightFactory::Instance()->AddMaterial(m);
    return m;
  }

  // These are the program-wide instances, not copies, so whatever a test adds stays there until
  // the fixture's reset.
  ElementDB* db = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
  AnalysisFactory* queue = AnalysisFactory::Instance();
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
};

// --- order, numbers and counters ------------------------------------------------

TEST_F(ElementDBRecordsTest, BeamsColumnsBracesPanelsJointsAreNumberedInThisOrder) {
  // The four nodes form a rectangle 4 wide and 3 high. N1-N2 and N4-N3 are therefore beams, N1-N4
  // is a column and the diagonal N1-N3 is a brace.
  Node* n1 = AddNode(1, 0, 0, 0);
  Node* n2 = AddNode(2, 4, 0, 0);
  Node* n3 = AddNode(3, 4, 3, 0);
  Node* n4 = AddNode(4, 0, 3, 0);
  // Made in the opposite order of writing.
  auto* joint = new JointElement(n3, n4);
  // Joints, panels and areas have no role to work out, so they are put straight into their lists.
  db->joints.push_back(joint);
  auto* panel = new PanelElement(kPlaneZ, n1, n2, n3, n4);
  db->panels.push_back(panel);
  LineElement* brace = Line(kTruss, "E7", "N1", "N3");
  LineElement* column = Line(kBeamColumn, "E8", "N1", "N4");
  // E9 is added before E3, and beams are written in the order they were added, not by name. That
  // is why beam2 gets the first number.
  LineElement* beam2 = Line(kBeamColumn, "E9", "N4", "N3");
  LineElement* beam1 = Line(kDamper, "E3", "N1", "N2");
  auto* area = new AREA(n1, n2, n3, n4);
  db->areas.push_back(area);

  // The numbers checked below exist only after this write.
  const std::string block = Block();
  // The damper, the panel and the joint have no property sets, so no
  // solver lines: they take no number, and the numbers are those the
  // solver gives the element lines it reads.
  EXPECT_EQ(beam2->solverNumber, 1);
  // Zero stands for "no solver line". E3 is written between E9 and E8, yet the column still gets 2
  // and not 3.
  EXPECT_EQ(beam1->solverNumber, 0);
  EXPECT_EQ(column->solverNumber, 2);
  // A missing section does not cost the truss its number: its solver line is written with
  // "Undefined!" in the section's fields.
  EXPECT_EQ(brace->solverNumber, 3);
  EXPECT_EQ(panel->solverNumber, 0);
  EXPECT_EQ(joint->solverNumber, 0);
  // Kind numbers count within the kind, in writing order.
  EXPECT_EQ(beam2->kindNumber, 1);
  // Beams and columns of the beam-column kind share one count across the role lists: E9 is 1 and
  // E8 is 2.
  EXPECT_EQ(column->kindNumber, 2);
  EXPECT_EQ(beam1->kindNumber, 0);
  // The total covers all four line elements, including the damper that has no solver number, while
  // the panel and joint counts stay at zero because those two have no solver line.
  EXPECT_EQ(LineElement::totalCount, 4);
  EXPECT_EQ(LineElement::beamColumnCount, 2);
  EXPECT_EQ(PanelElement::panelCount, 0);
  EXPECT_EQ(JointElement::jointCount, 0);

  // The whole text is compared, so order and spacing both matter. The truss has a solver line and
  // a "GUI_" twin, a beam-column has one line for both purposes, and elements without a solver
  // line keep their "GUI_" line.
  EXPECT_EQ(block,
            "Element  BeamColumn   E9 N4 N3 Undefined!  0 0 0  0 0 0  0  0   \n"
            "GUI_Element  VD_Element  E3 N1 N2 Undefined!  0 0  0  \n"
            "Element  BeamColumn   E8 N1 N4 Undefined!  0 0 0  0 0 0  0  0   \n"
            "Element  Truss   E7 N1 N3 Undefined!  Undefined!  0 0  0 0 0  0  \n"
            "GUI_Element  Truss   E7 N1 N3 Undefined!  0 0  0 0 0  0  \n"
            "GUI_Element  Panel  P1 N1 N2 N3 N4 !PEP  0 0  0  \n"
            "GUI_Element  Joint  J1  N3  N4  Undefined!  0 0  \n"
            "GUI_AREA  A_1  0  N1  N2  N3  N4  \n");
}

// A damper whose property set names no damper law has no solver line: it
// takes no number, so the elements after it keep the numbers the solver
// gives them (and the results shown on them are theirs), and a damper with
// a law is the first of its kind.
TEST_F(ElementDBRecordsTest, ADamperWhoseSetNamesNoDamperLawTakesNoNumber) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 4, 0, 0);
  AddNode(3, 4, 3, 0);
  AddNode(4, 0, 3, 0);
  // The two sets differ, apart from their names, in the last argument alone, so that argument
  // decides whether the damper gets a solver line.
  auto* noLaw = new VelocityDepProperties("DX", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "OTHER");
  auto* law = new VelocityDepProperties("DA", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
  VelocityDepPropertiesFactory::Instance()->AddProperties(noLaw);
  VelocityDepPropertiesFactory::Instance()->AddProperties(law);
  // The elements are written as E1, E2, E3, E4: two beams, a column and a brace. If the lawless E2
  // took a number, E3 would get 3 and E4 would get 4 instead of 2 and 3.
  LineElement* beam = Line(kBeamColumn, "E1", "N4", "N3");
  LineElement* lawless = Line(kDamper, "E2", "N1", "N2");  // a beam
  lawless->SetVelocityDepProperties(noLaw);
  LineElement* column = Line(kBeamColumn, "E3", "N1", "N4");
  LineElement* damper = Line(kDamper, "E4", "N1", "N3");  // a brace
  damper->SetVelocityDepProperties(law);

  const std::string block = Block();
  // The "GUI_" twin of a damper is written as VD_Element, so this search can match nothing but a
  // solver line.
  EXPECT_EQ(block.find("Element  Damper  E2"), std::string::npos);
  EXPECT_NE(block.find("Element  Damper  E4"), std::string::npos);
  EXPECT_EQ(beam->solverNumber, 1);
  EXPECT_EQ(lawless->solverNumber, 0);
  EXPECT_EQ(column->solverNumber, 2);
  EXPECT_EQ(damper->solverNumber, 3);
  EXPECT_EQ(lawless->kindNumber, 0);
  EXPECT_EQ(damper->kindNumber, 1);
  EXPECT_EQ(LineElement::damperCount, 1);
}

// Serials are compared as numbers, not as text: "E10" beats "E3" here, although it sorts before it
// as a string.
TEST_F(ElementDBRecordsTest, NameSerialsFollowTheLargestNumberInUse) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 4, 0, 0);
  AddNode(3, 0, 3, 0);
  AddNode(4, 4, 3, 0);
  Line(kBeamColumn, "E3", "N1", "N2");
  Line(kBeamColumn, "E10", "N3", "N4");
  // A name with no number in it has no effect on the serial.
  Line(kBeamColumn, "X", "N1", "N3");
  // Skipped: letters after the digits, nothing after the letter, out of the
  // 32-bit range.
  Line(kBeamColumn, "E12a", "N2", "N4");
  Line(kBeamColumn, "E", "N1", "N4");
  Line(kBeamColumn, "E99999999999", "N2", "N3");
  // The corners go round the panel as N1, N2, N4, N3, because in this test N3 lies above N1 and N4
  // above N2.
  auto* panel = new PanelElement(kPlaneZ, nodes->FindNode("N1"), nodes->FindNode("N2"),
                                 nodes->FindNode("N4"), nodes->FindNode("N3"));
  db->panels.push_back(panel);
  // The rename lifts the panel serial to 7 although there is just one panel: the number in the
  // name counts, not the number of panels.
  db->RenameElement(panel, "P7");
  // The area counter is read beforehand because writing must leave it as it was, unlike the three
  // serials below.
  const std::int32_t areaSerial = AREA::nameCounter;

  // The text is not needed here; the call is made because writing recomputes the serials.
  Block();
  EXPECT_EQ(LineElement::serialCounter, 10);
  EXPECT_EQ(PanelElement::serialCounter, 7);
  EXPECT_EQ(JointElement::serialCounter, 0);
  EXPECT_EQ(AREA::nameCounter, areaSerial);

  // A new element takes the serial plus one, so 10 gives "E11". This one is a local and is not
  // added to the store.
  LineElement next(kBeamColumn, nodes->FindNode("N1"), nodes->FindNode("N4"));
  EXPECT_EQ(next.Name(), "E11");
  JointElement joint(nodes->FindNode("N1"), nodes->FindNode("N2"));
  EXPECT_EQ(joint.Name(), "J1");
  // The joint is a local while its nodes live on in the store, so it is detached from them before
  // it goes out of scope.
  joint.DetachFromNodes();
}

// The serials start at values other than zero, so the zeros found afterwards must come from the
// write itself, even though it produces no text.
TEST_F(ElementDBRecordsTest, EmptyStoreZeroesTheSerials) {
  LineElement::serialCounter = 12;
  PanelElement::serialCounter = 4;
  JointElement::serialCounter = 9;
  EXPECT_EQ(Block(), "");
  EXPECT_EQ(LineElement::serialCounter, 0);
  EXPECT_EQ(PanelElement::serialCounter, 0);
  EXPECT_EQ(JointElement::serialCounter, 0);
}

// --- panels, joints and areas --------------------------------------------------------

TEST_F(ElementDBRecordsTest, PanelWithPropertiesAndGroups) {
  // Entries in a braced list are evaluated from left to right, so the nodes are created in the
  // order N1 to N4.
  Node* n[4] = {AddNode(1, 0, 0, 0), AddNode(2, 4, 0, 0), AddNode(3, 4, 3, 0),
                AddNode(4, 0, 3, 0)};
  auto* set = new PanelElementProperties("PEP1");
  PanelElementPropertiesFactory::Instance()->AddProperties(set);
  set->thickness = 0.2f;
  auto* panel = new PanelElement(kPlaneZ, n[0], n[1], n[2], n[3]);
  db->panels.push_back(panel);
  panel->SetProperties(set);
  // GetGroup returns a more general type, hence the cast. It is unchecked, so the group must come
  // from the database of the matching kind.
  panel->SetEnergyGroup(static_cast<EnergyGroup*>(EnergyGpDB::Instance()->GetGroup("GA")));
  panel->SetForceGroup(static_cast<ForceGroup*>(ForceGpDB::Instance()->GetGroup("FA")));
  // This flag is the 1 written just before the group names; an element that leaves it unset writes
  // 0.
  panel->outputResponse = true;

  // Without a material the solver could not read the panel's line: only
  // its "GUI_" line is written.
  EXPECT_EQ(Block(), "GUI_Element  Panel  P1 N1 N2 N3 N4 PEP1  1 GA  FA  \n");
  // The panel already refers to the set, so giving the set a material is enough to make the solver
  // line appear on the next write. That line spells out material and thickness, while the twin
  // names the set.
  set->SetMaterial(Steel());
  EXPECT_EQ(Block(),
            "Element  Panel  P1 N1 N2 N3 N4 STEEL 0.2  1 GA  FA  \n"
            "GUI_Element  Panel  P1 N1 N2 N3 N4 PEP1  1 GA  FA  \n");
}

// The kind string given to the property set picks the solver line: "JOINT_ELEMENT" gives Joint and
// "6DJOINT_ELEMENT" gives 6DJoint. The twin has the same form for both and differs in the set's
// name.
TEST_F(ElementDBRecordsTest, JointKindsWriteTheirSolverLineBeforeTheTwin) {
  // Both nodes lie at the same point, so the joint has no length.
  Node* i = AddNode(1, 0, 0, 0);
  Node* j = AddNode(2, 0, 0, 0);
  auto* rotational = new JointElementProperties("JP1", "JOINT_ELEMENT");
  auto* sixDof = new JointElementProperties("JP6", "6DJOINT_ELEMENT");
  JointElementPropertiesFactory::Instance()->AddProperties(rotational);
  JointElementPropertiesFactory::Instance()->AddProperties(sixDof);
  MaterialFlyweight* steel = Steel();
  rotational->SetMaterial(steel);
  rotational->Ki = 1000;
  rotational->axis = "RZ";
  // One of the six materials is set, and it lands in the second place of the line. The other five
  // are written as GUI_UNDEFINED!, so a gap does not shift the fields after it.
  sixDof->SetMaterialDY(steel);
  // The six values of C are written first and then the six of eta, each in index order. The
  // unequal first and last eta values would show a reversed order.
  sixDof->C = {1, 2, 3, 4, 5, 6};
  sixDof->eta = {0.5f, 0, 0, 0, 0, 0.25f};
  auto* joint = new JointElement(i, j);
  db->joints.push_back(joint);
  joint->SetEnergyGroup(static_cast<EnergyGroup*>(EnergyGpDB::Instance()->GetGroup("GA")));

  joint->SetProperties(rotational);
  EXPECT_EQ(Block(),
            "Element  Joint  J1  N1  N2  STEEL  1000  RZ  0 GA  \n"
            "GUI_Element  Joint  J1  N1  N2  JP1  0 GA  \n");
  // With the axis set to "0" the three nodeK values are added at the end of the solver line, after
  // the group. With "RZ" above they are absent.
  rotational->axis = "0";
  rotational->nodeK = {0, 0, 1};
  // Unlike a panel, a joint without a material keeps its solver line, with a placeholder in the
  // material's field.
  rotational->ReleaseMaterial();
  EXPECT_EQ(Block(),
            "Element  Joint  J1  N1  N2  GUI_UNDEFINED!  1000  0  0 GA  0  0  1\n"
            "GUI_Element  Joint  J1  N1  N2  JP1  0 GA  \n");

  // Changing the set leaves the joint's own data alone: the energy group GA is still written.
  joint->SetProperties(sixDof);
  EXPECT_EQ(Block(),
            "Element  6DJoint  J1  N1  N2  GUI_UNDEFINED!  STEEL  GUI_UNDEFINED!  GUI_UNDEFINED!  "
            "GUI_UNDEFINED!  GUI_UNDEFINED!  1  2  3  4  5  6  0.5  0  0  0  0  0.25  0 GA  \n"
            "GUI_Element  Joint  J1  N1  N2  JP6  0 GA  \n");
  // After three writes the number is still 1, because numbering starts again with each write.
  EXPECT_EQ(joint->solverNumber, 1);
}

// The nodes form a 4 by 4 square at height 3, which gives the 16 in the area's line.
TEST_F(ElementDBRecordsTest, AreasWriteTheirLoadsInCaseNameOrder) {
  Node* n[4] = {AddNode(1, 0, 3, 0), AddNode(2, 4, 3, 0), AddNode(3, 4, 3, 4),
                AddNode(4, 0, 3, 4)};
  auto* area = new AREA("A_9", n[0], n[1], n[2], n[3]);
  db->areas.push_back(area);
  // LL is added before DL on purpose, so that the expected order cannot be the order of adding.
  area->AddLoad(cases->GetLoadCase("LL"), 1.5f);
  area->AddLoad(cases->GetLoadCase("DL"), 2.5f);
  EXPECT_EQ(Block(),
            "GUI_AREA  A_9  16  N1  N2  N3  N4  \n"
            "GUI_AREA_LOAD  A_9  DL  2.5  \n"
            "GUI_AREA_LOAD  A_9  LL  1.5  \n");
}

// --- gravity run without braces ---------------------------------------------------------

TEST_F(ElementDBRecordsTest, WithoutBracesLeavesOutOnlyTheBraces) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 4, 0, 0);
  AddNode(3, 4, 3, 0);
  AddNode(4, 0, 3, 0);
  // The section measures 0.5 by 0.3, so a truss using it has an area of 0.15 in its solver line.
  auto* section = new RectSectionFlyweight("W14", 0.5, 0.3);
  SectionFlyweightFactory::Instance()->AddSection(section);
  section->SetMaterial(Steel());
  auto* damperSet = new VelocityDepProperties("DA", "KELVIN_MODEL", "DEFINED_By_STIFFNESS",
                                              "DEFINED_By_DAMPER");
  VelocityDepPropertiesFactory::Instance()->AddProperties(damperSet);

  LineElement* beam = Line(kBeamColumn, "E1", "N4", "N3");
  beam->SetSection(section);
  // The braces cover all three kinds because each is left out differently: the beam-column and the
  // damper keep just a "GUI_" line, while the truss keeps its solver line with an area of 0.
  Line(kBeamColumn, "E2", "N1", "N3");  // brace
  LineElement* trussBrace = Line(kTruss, "E3", "N2", "N4");
  trussBrace->SetSection(section);
  LineElement* damperBrace = Line(kDamper, "E4", "N1", "N3");
  damperBrace->SetVelocityDepProperties(damperSet);
  LineElement* column = Line(kBeamColumn, "E5", "N1", "N4");

  EXPECT_EQ(Block(true),
            "Element  BeamColumn   E1 N4 N3 W14 0 0 0  0 0 0  0  0   \n"
            "Element  BeamColumn   E5 N1 N4 Undefined!  0 0 0  0 0 0  0  0   \n"
            "GUI_Element  BeamColumn   E2 N1 N3 Undefined!  0 0 0  0 0 0  0  0   \n"
            "Element  Truss   E3 N2 N4 STEEL 0  0 0  0 0 0  0  \n"
            "GUI_Element  Truss   E3 N2 N4 W14  0 0  0 0 0  0  \n"
            "GUI_Element  VD_Element   E4 N1 N3 DA  0 0  0  \n");
  EXPECT_EQ(beam->solverNumber, 1);
  EXPECT_EQ(column->solverNumber, 2);
  // The truss gets 4 and not 3: the beam-column brace E2 still counts in the numbering although
  // its solver line is left out.
  EXPECT_EQ(trussBrace->solverNumber, 4);
  EXPECT_EQ(damperBrace->solverNumber, 5);

  // The normal save writes the braces in full.
  const std::string full = Block();
  EXPECT_NE(full.find("Element  BeamColumn   E2 N1 N3"), std::string::npos);
  // The normal write restores the real area, 0.5 x 0.3 = 0.15, so the 0 of the gravity run was not
  // stored in the element or its section.
  EXPECT_NE(full.find("Element  Truss   E3 N2 N4 STEEL 0.15  "), std::string::npos);
}

// --- the whole model ------------------------------------------------------------------------

class ModelRecordsTest : public ElementDBRecordsTest {
 protected:
  // The analysis, node and element blocks in file order.
  std::string Blocks(bool forGravity = false) {
    std::ostringstream os;
    // Set before the queue is written, because the virtual load of an analysis without nodal loads
    // has to name a node, here the first one.
    queue->emptyNodeName = nodes->FirstNodeName();
    if (forGravity)
      queue->WriteAllForGravity(os);
    else
      queue->WriteAll(os);
    // The node block is the same for both kinds of file. It follows the queue, whose writing also
    // collects the case factors that the element block needs for its load lines.
    nodes->Write(os);
    if (forGravity)
      db->WriteWithoutBraces(os);
    else
      db->Write(os);
    return os.str();
  }
};

// The beam is 4 long with a load of 2.5, so each end carries 2.5 x 4 / 2 = 5 and a moment of 2.5 x
// 16 / 12 = 3.33333. The factor 1.2 is not multiplied in; it stands in the ElemLoadCase line.
TEST_F(ModelRecordsTest, UniformLoadOfAGravityCaseOnBeamE5) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 4, 0, 0);
  LineElement* e5 = Line(kBeamColumn, "E5", "N1", "N2");
  e5->AddElementLoad(cases->GetLoadCase("DL"), Uniform("DL", kLoadDirGY, 2.5f));
  OneStepNLSAnalysisCommand* gravity = Gravity({{"DL", 1.2f}});

  // DL has no nodal loads: the gravity analysis runs on a virtual load.
  EXPECT_EQ(Blocks(),
            "GUI_Analysis  Gravity  G1  DL  1.2  ON\n"
            "\n"
            "Analysis  Gravity  DL  1.2\n"
            "\n"
            "//Virtual Nodal Load for Analysis  Gravity\n"
            "LoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n"
            "Node  N1 0 0 0\n"
            "Node  N2 4 0 0\n"
            "Element  BeamColumn   E5 N1 N2 Undefined!  0 0 0 E5_ElemCase 1 0  0  0   \n"
            "GUI_ElementLoad FEF DL  E5   UniformElementLoad LOAD_DIR_GY 2.5\n"
            "ElemLoadCase  E5_ElemCase  E5_DL  1.2  \n"
            "ElementLoad  FEF  E5_DL  0  0  -5  0  0  0  -3.33333  0  -5  0  0  0  3.33333  \n"
            "\n");

  // "Disable All" is followed by no collection of its own: writing collects.
  queue->DisableAll();
  // With the analysis off, its solver line, the virtual load and the solver's element load lines
  // all go, and the beam's load case field is blank. The "GUI_" lines stay, so the load itself is
  // kept in the file.
  EXPECT_EQ(Blocks(),
            "GUI_Analysis  Gravity  G1  DL  1.2  OFF\n"
            "Node  N1 0 0 0\n"
            "Node  N2 4 0 0\n"
            "Element  BeamColumn   E5 N1 N2 Undefined!  0 0 0  0 0 0  0  0   \n"
            "GUI_ElementLoad FEF DL  E5   UniformElementLoad LOAD_DIR_GY 2.5\n");
  queue->EnableAll();
  // The analysis is on again but no longer uses DL, the case of the beam's load. Being switched on
  // is therefore not enough: an element load is written for the solver when an active analysis
  // uses its case.
  gravity->caseFactors = {{"LL", 1}};
  EXPECT_EQ(Blocks().find("ElemLoadCase"), std::string::npos);
}

// N1-N3 slopes from (0, 0) to (4, 3), which makes E2 the brace.
TEST_F(ModelRecordsTest, GravityRunFileWritesOnlyTheGravitySolverLines) {
  Node* n1 = AddNode(1, 0, 0, 0);
  AddNode(2, 4, 0, 0);
  AddNode(3, 4, 3, 0);
  n1->AddNodalLoad(cases->GetLoadCase("LL"), {0, -10, 0, 0, 0, 0});
  n1->AddNodalLoad(cases->GetLoadCase("DL"), {0, -5, 0, 0, 0, 0});
  Line(kBeamColumn, "E1", "N1", "N2");
  Line(kBeamColumn, "E2", "N1", "N3");  // brace
  Gravity({{"DL", 1}});
  auto* loadControl = new LoadControlNLSAnalysisCommand();
  loadControl->SetTag("L1");
  // LL is used by the load control analysis and DL by the gravity one, so the two analyses can be
  // told apart in the text by their cases.
  loadControl->caseFactors = {{"LL", 2}};
  queue->AddAnalysisCommand(loadControl);

  const std::string normal = Blocks();
  const std::string gravityRun = Blocks(true);
  // These parts must be the same in both files: the gravity analysis with its solver line, the
  // "GUI_" line of the other analysis, and the DL nodal load with its twin.
  for (const std::string* file : {&normal, &gravityRun}) {
    EXPECT_NE(file->find("GUI_Analysis  Gravity  G1  DL  1  ON\nAnalysis  Gravity  DL  1  \n"),
              std::string::npos);
    EXPECT_NE(file->find("GUI_Analysis  LoadControl  L1  LL  2  "), std::string::npos);
    EXPECT_NE(file->find("LoadPattern  NodalLoad  DL N1 0 -5 0 0 0 0 \n"
                         "GUI_LoadPattern  NodalLoad  DL N1 0 -5 0 0 0 0 \n"),
              std::string::npos);
  }
  EXPECT_NE(normal.find("Analysis  LoadControl  "), std::string::npos);
  // "GUI_" is four characters long, so the first match in the gravity file lies inside the "GUI_"
  // line itself.
  EXPECT_EQ(gravityRun.find("Analysis  LoadControl  "), gravityRun.find("GUI_Analysis  LoadControl  ") + 4);
  // The leading line break matters: without it the text would also match the tail of a
  // "GUI_Element" line.
  EXPECT_NE(normal.find("\nElement  BeamColumn   E2 N1 N3"), std::string::npos);
  // The solver skips the brace's line; this program reads it back.
  EXPECT_EQ(gravityRun.find("\nElement  BeamColumn   E2 N1 N3"), std::string::npos);
  EXPECT_NE(gravityRun.find("\nGUI_Element  BeamColumn   E2 N1 N3"), std::string::npos);
}

}  // namespace
