#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "support/EveryRecordOpenNotice.h"
#include "support/TestFiles.h"
#include "editing/DistributeAreaLoads.h"
#include "files/ModelSession.h"
#include "files/ProjectFileReader.h"
#include "files/ProjectFileWriter.h"
#include "files/ProjectWriter.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "properties/AnalysisFactory.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/ModalAnalysisCommand.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/ElasticFlyweight.h"
#include "properties/PointElementLoad.h"
#include "properties/UniformElementLoad.h"
#include "properties/CompositeElementLoad.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"

namespace fs = std::filesystem;

class ProjectRoundTripTest : public ReaderTest {
 protected:
  // Saves the model as Save does into `name` in the test folder; returns the
  // bytes written.
  std::string Save(const std::string& name) {
    const fs::path target = folder / name;
    std::ofstream out(target, std::ios::binary);
    ProjectFileWriter::Instance()->Write(out, target.string());
    out.close();
    return Slurp(target);
  }
  // Resets the model and opens the file as the main window does.
  ModelReadOutcome Open(const std::string& name) {
    RestoreStartupState();
    return ProjectFileReader::Instance()->Read((folder / name).string());
  }
  std::string CopyFixture(const std::string& name) {
    fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / name, folder / name, fs::copy_options::overwrite_existing);
    return name;
  }
};

TEST_F(ProjectRoundTripTest, AModelOfEveryRecordKindSavesReadsAndSavesToTheSameBytes) {
  const ModelReadOutcome first = Open(CopyFixture("every_record.ipt"));
  ASSERT_TRUE(first.opened);
  EXPECT_TRUE(first.complete) << [] {
    std::string kinds;
    for (const auto& k : ModelSession::Instance()->state.lostKinds) kinds += k + "; ";
    return kinds;
  }();
  // Only its analysis that the solver gets no line of is told.
  EXPECT_EQ(user.Notices(), std::vector<std::string>{kEveryRecordOpenNotice});
  const std::string saved = Save("first.ipt");

  // Every record kind reached the file.
  for (const char* record :
       {"GUI_Analysis  ModeShape", "Analysis  ModeShape", "GUI_Analysis  Gravity", "GUI_Analysis  LoadControl",
        "GUI_Analysis  AbsDispControl", "GUI_Analysis  Pushover", "GUI_Analysis  Dynamic", "LoadPattern  GroundAccel",
        "GUI_GRID", "GUI_INCLINED_PLANE", "GUI_BUILDING_PROPERTIES", "\nNode  N1", "\nDOF", "\nMass", "\nSpring",
        "GUI_LoadPattern  NodalLoad", "Constraint  Diaphragm", "GUI_Constraint  Diaphragm", "Element  BeamColumn",
        "Element  Truss", "GUI_Element  Truss", "Element  Damper", "Element  BilinearDamper",
        "GUI_Element  VD_Element", "Element  Panel", "GUI_Element  Panel", "Element  Joint", "Element  6DJoint",
        "GUI_Element  Joint", "GUI_AREA  A_1", "GUI_AREA_LOAD  A_1", "GUI_ElementLoad FEF DL", "ElemLoadCase",
        "ElementLoad  FEF", "GUI_ElementLoad FEF GUI_AREA_LOAD_DL", "Material  Elastic", "Material  Bilinear",
        "Material  Hardening", "Material  Degrading", "Material  BilinearElastic", "Material  Bilinear02",
        "Material  Fracture ", "Material  Fracture02", "Material  Buckle", "Material  TensionOnlyBilinear",
        "GUI_Section", "I_SHAPE_SECTION", "BOX_SECTION", "PIPE_SECTION", "ANGLE_SECTION", "RECTANGULAR_SECTION",
        "CHANNEL_SECTION", "CIRCLE_SECTION", "TEE_SECTION", "DbChannelSection", "BCSection02", "BCSection03",
        "GUI_SECTION_PROPERTY_FACTOR", "GUI_SECTION_DISPLAY_COLOR", "RigidEndZone", "InteractionSurface  Steel",
        "InteractionSurface  RC", "GUI_LoadCase", "GUI_AREA_LOAD_ASSIGNED_TYPE", "GUI_ForceGp", "GUI_EnergyGp",
        "GUI_Output  OutFlag", "\nOutput  OutFlag", "Output  NodeAbs", "GUI_Output  NodeRel", "GUI_RESPONSE_HISTORY",
        "GUI_DAPMER_PROPERTIES", "GUI_JOINT_ELEMENT_PROPERTIES", "GUI_PANEL_ELEMENT_PROPERTIES", "\nSTOP\n"})
    EXPECT_NE(saved.find(record), std::string::npos) << record;
  EXPECT_EQ(saved.rfind("VORTAN\nEvery record kind\n", 0), 0u);

  const ModelReadOutcome second = Open("first.ipt");
  EXPECT_TRUE(second.complete);
  EXPECT_EQ(Save("second.ipt"), saved);
}

TEST_F(ProjectRoundTripTest, AModelBuiltInAnyOrderSavesTheSameBytesFromTheSecondSaveOn) {
  UnitControlCenter::Instance()->SetUnitsByName("kN", "m");
  // The main window's start-up mode.
  LoadCaseFactory::Instance()->areaLoadMode = "BY_BEAN_SPAN_LOAD";
  GridDB::Instance()->SetXZGrid(2, 6, 2, 4);
  GridDB::Instance()->SetStoryGrid(2, 3, 3);
  ElementDB* db = ElementDB::Instance();
  // Elements first, definitions afterwards; a modal analysis after a
  // gravity analysis.
  NodeDB* nodes = NodeDB::Instance();
  Node* n[6] = {nodes->FindOrAddNodeAt(0, 0, 0), nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(6, 3, 0),
                nodes->FindOrAddNodeAt(6, 3, 4), nodes->FindOrAddNodeAt(0, 3, 4), nodes->FindOrAddNodeAt(6, 0, 0)};
  auto line = [db](ElementType kind, Node* i, Node* j) { db->AddLineElement(new LineElement(kind, i, j)); };
  line(kBeamColumn, n[0], n[1]);
  line(kBeamColumn, n[1], n[2]);
  line(kBeamColumn, n[2], n[3]);
  line(kBeamColumn, n[3], n[4]);
  line(kBeamColumn, n[4], n[1]);
  line(kTruss, n[0], n[2]);
  line(kDamper, n[5], n[1]);
  auto* steel = new ElasticFlyweight("ST", 2e8, 0.3);
  MaterialFlyweightFactory::Instance()->AddMaterial(steel);
  auto* rect = new RectSectionFlyweight("R1", 0.4, 0.3);
  rect->SetMaterial(steel);
  SectionFlyweightFactory::Instance()->AddSection(rect);
  for (LineElement* beam : db->beams) beam->SetSection(rect);
  std::vector<Node*> corners{n[1], n[2], n[3], n[4]};
  for (Node* corner : corners) ASSERT_NE(corner, nullptr);
  db->areas.push_back(new AREA(corners[0], corners[1], corners[2], corners[3]));
  ASSERT_EQ(db->GetAreas().size(), 1u);
  LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
  db->GetAreas().front()->AddLoad(dl, 2.0f);
  n[1]->AddNodalLoad(dl, Load6{1, 0, 0, 0, 0, 0});
  auto* gravity = new OneStepNLSAnalysisCommand();
  gravity->SetTag("G");
  gravity->caseFactors["DL"] = 1.0f;
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  auto* modal = new ModalAnalysisCommand();
  modal->SetTag("M");
  modal->Modes = 3;
  AnalysisFactory::Instance()->AddAnalysisCommand(modal);
  DistributeAreaLoads(LoadCaseFactory::Instance()->areaLoadMode);

  Save("first.ipt");
  ASSERT_TRUE(Open("first.ipt").complete);
  const std::string second = Save("second.ipt");
  ASSERT_TRUE(Open("second.ipt").complete);
  EXPECT_EQ(Save("third.ipt"), second);
  EXPECT_LT(second.find("GUI_Analysis  ModeShape"), second.find("GUI_Analysis  Gravity"));
  // Four framing beams carry the distributed area load; the truss and the
  // damper are kept.
  std::size_t shares = 0;
  for (std::size_t at = second.find("GUI_ElementLoad FEF GUI_AREA_LOAD_DL"); at != std::string::npos;
       at = second.find("GUI_ElementLoad FEF GUI_AREA_LOAD_DL", at + 1))
    ++shares;
  EXPECT_EQ(shares, 4u);
  EXPECT_NE(second.find("GUI_Element  Truss"), std::string::npos);
  EXPECT_NE(second.find("GUI_Element  VD_Element"), std::string::npos);
}

// Reading registers the sections of "GUI_Section" lines before those of
// "Section" lines; a section with entered properties registered before a
// shape (as the SAP2000 import does) is written after it, so that the saved
// file reads back in the same order and saves to the same bytes.
TEST_F(ProjectRoundTripTest, SectionsWithEnteredPropertiesRegisteredFirstSaveToTheSameBytesAfterReading) {
  auto* steel = new ElasticFlyweight("ST", 2e8, 0.3);
  MaterialFlyweightFactory::Instance()->AddMaterial(steel);
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  auto* entered = new BCSectionFlyweight("G1", 0.1, 0.02, 0.03, 0.01, 0.02, 0.03, 0.05, 0.06);
  entered->SetMaterial(steel);
  ASSERT_TRUE(sections->AddSection(entered));
  auto* rect = new RectSectionFlyweight("R1", 0.4, 0.3);
  rect->SetMaterial(steel);
  ASSERT_TRUE(sections->AddSection(rect));
  ASSERT_TRUE(sections->AddSection(new BCSectionFlyweight("G2", 1, 2, 3, 4, 5, 6, 7, 8)));

  const std::string first = Save("first.ipt");
  EXPECT_LT(first.find("GUI_Section RECTANGULAR_SECTION R1"), first.find("Section BCSection G1"));
  EXPECT_LT(first.find("Section BCSection G1"), first.find("Section BCSection G2"));
  ASSERT_TRUE(Open("first.ipt").complete);
  EXPECT_EQ(sections->GetSectionTags(), (std::vector<std::string>{"R1", "G1", "G2"}));
  EXPECT_EQ(Save("second.ipt"), first);
}

TEST_F(ProjectRoundTripTest, APlainSolverFileKeepsItsRecordsAndNamesWhatItDidNotKeep) {
  const ModelReadOutcome read = Open(CopyFixture("plain_elements.ipt"));
  ASSERT_TRUE(read.opened);
  EXPECT_FALSE(read.complete);
  const auto& lost = ModelSession::Instance()->state.lostKinds;
  for (const char* kind : {"analyses given only as solver lines (Analysis)", "element loads of trusses",
                           "fiber beam-column elements (saved as beam-columns)",
                           "six-direction joint elements (Element 6DJoint) without their GUI_ lines"})
    EXPECT_TRUE(lost.count(kind)) << kind;
  // The user is told once which kinds were not kept.
  int told = 0;
  for (const std::string& notice : user.Notices()) told += notice.find("element loads of trusses") != std::string::npos;
  EXPECT_EQ(told, 1);

  const std::string saved = Save("saved.ipt");
  for (const char* record :
       {"\nNode  N1", "\nDOF  N1", "\nMass  N3", "Material  Elastic M1", "Material  Bilinear s1", "BCSection COL",
        "GUI_LoadPattern  NodalLoad  DL N3", "Element  BeamColumn   C1", "Element  BeamColumn   F1",
        "Element  Truss   T1", "GUI_Element  Truss   T1", "Element  Damper  D1", "Element  BilinearDamper  D2",
        "GUI_Element  VD_Element  D1", "Element  Panel  P1", "GUI_Element  Panel  P1", "Element  Joint  J1",
        "GUI_Element  Joint  J1", "GUI_DAPMER_PROPERTIES  D1_VDP", "GUI_PANEL_ELEMENT_PROPERTIES  P1_PEP",
        "GUI_JOINT_ELEMENT_PROPERTIES  J1_JEP", "GUI_ElementLoad FEF Default_Load_Case  B1"})
    EXPECT_NE(saved.find(record), std::string::npos) << record;
  // The all-zero placeholder load made no load.
  EXPECT_EQ(saved.find("GUI_LoadPattern  NodalLoad  DL N4"), std::string::npos);
  EXPECT_EQ(saved.find("6DJoint"), std::string::npos);
  // What was saved reads back; only the fiber section's stand-in is still
  // named (the fibers themselves are gone).
  ASSERT_TRUE(Open("saved.ipt").opened);
  for (const std::string& kind : ModelSession::Instance()->state.lostKinds)
    EXPECT_NE(kind.find("fiber"), std::string::npos) << kind;
}

TEST_F(ProjectRoundTripTest, TheWriterHandsTheQueueTheFirstNodeAndThePathAndWritesGravityForms) {
  std::ostringstream empty;
  ProjectWriter::Write(empty, ProjectWriter::Mode::kFull, "/x/empty.ipt");
  EXPECT_EQ(AnalysisFactory::Instance()->emptyNodeName, "GUI_EMPTY_NODE");
  EXPECT_EQ(AnalysisFactory::Instance()->projectPath, "/x/empty.ipt");
  const std::string text = empty.str();
  EXPECT_EQ(text.rfind("VORTAN\n\n", 0), 0u);
  EXPECT_NE(text.find("ControlData    GeometricNL  1\n"), std::string::npos);
  for (const char* absent : {"GUI_LoadCase", "GUI_AREA_LOAD_ASSIGNED_TYPE", "GUI_ForceGp", "GUI_EnergyGp", "\r"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  EXPECT_EQ(text.substr(text.size() - 5), "STOP\n");

  Open(CopyFixture("every_record.ipt"));
  std::ostringstream gravity;
  ProjectWriter::Write(gravity, ProjectWriter::Mode::kGravity, "/elsewhere.ipt");
  EXPECT_EQ(AnalysisFactory::Instance()->emptyNodeName, "N1");
  EXPECT_NE(AnalysisFactory::Instance()->projectPath, "/elsewhere.ipt");  // gravity saves keep the path
  EXPECT_NE(gravity.str().find("GUI_Analysis  ModeShape"), std::string::npos);
  EXPECT_EQ(gravity.str().find("\nAnalysis  ModeShape"), std::string::npos);
  EXPECT_NE(gravity.str().find("\nAnalysis  Gravity"), std::string::npos);
  std::ostringstream withoutBraces;
  ProjectWriter::Write(withoutBraces, ProjectWriter::Mode::kGravityWithoutBraces, "");
  EXPECT_NE(gravity.str().find("Element  Truss   E6"), std::string::npos);
  EXPECT_NE(withoutBraces.str().find("GUI_Element  VD_Element "), std::string::npos);
  EXPECT_LT(withoutBraces.str().size(), gravity.str().size());
}

// A damper whose stiffness is a number writes a "Material Elastic" line
// between its solver line and its twin; reopened, it keeps the solver number
// the save gave it, by which the result files index it.
TEST_F(ProjectRoundTripTest, AStiffnessDefinedDamperKeepsItsSolverNumberWhenReopened) {
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  Node* n[4] = {nodes->FindOrAddNodeAt(0, 0, 0), nodes->FindOrAddNodeAt(0, 3, 0),
                nodes->FindOrAddNodeAt(6, 3, 0), nodes->FindOrAddNodeAt(6, 0, 0)};
  db->AddLineElement(new LineElement(kBeamColumn, n[0], n[1]));
  db->AddLineElement(new LineElement(kBeamColumn, n[1], n[2]));
  auto* damper = new LineElement(kDamper, n[3], n[1]);
  db->AddLineElement(damper);
  db->AddLineElement(new LineElement(kBeamColumn, n[3], n[2]));
  auto* properties =
      new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
  properties->stiffness = 100;
  ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->AddProperties(properties));
  damper->SetVelocityDepProperties(properties);

  const std::string saved = Save("first.ipt");
  ASSERT_NE(saved.find("Material Elastic GUI_dp0xMat0f_of_"), std::string::npos);
  std::map<std::string, int> numbers;
  for (const auto* list : {&db->beams, &db->columns, &db->braces})
    for (const LineElement* e : *list) numbers[e->Name()] = e->solverNumber;
  ASSERT_EQ(numbers.size(), 4u);

  ASSERT_TRUE(Open("first.ipt").complete);
  for (const auto& [name, number] : numbers) {
    SCOPED_TRACE(name);
    const LineElement* e = ElementDB::Instance()->FindLineElement(name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->solverNumber, number);
  }
}

// A number beyond the range the model keeps it in never becomes an
// infinity, which would be saved as "inf" and read back as 0, nor the
// largest double, which overflows whatever is computed from it: it is read
// as 0 and named with its record.
TEST_F(ProjectRoundTripTest, NumbersBeyondTheirRangeSaveAndReadBackToTheSameBytes) {
  const std::string text =
      "VORTAN\nTitle\nkgf\nm\n"
      "Material  Elastic  M1  1e400  0.3\n"
      "Material  Elastic  M2  -1e999  0.3\n"
      "RigidEndZone  Z1  1e39  0.2  0.2  0.2  0.2  0.2\n"
      "RigidEndZone  Z2  0.2  -4e38  0.2  0.2  0.2  0.2\n"
      "GUI_GRID  XDIR  0  1e400  -1e400  5\n"
      "GUI_GRID  ZDIR  0  4e38  5\n"
      "GUI_INCLINED_PLANE  P  1  1  5e39  -1  0  2  10  0  1e111  0\n"
      "STOP\n";
  std::ofstream(folder / "big.ipt", std::ios::binary) << text;
  const ModelReadOutcome first = Open("big.ipt");
  ASSERT_TRUE(first.opened);
  const std::set<std::string>& lost = ModelSession::Instance()->state.lostKinds;
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(*lost.begin(),
            "9 numbers too large to keep (read as 0):\n"
            "  Material Elastic M1: \"1e400\"\n"
            "  Material Elastic M2: \"-1e999\"\n"
            "  RigidEndZone Z1: \"1e39\"\n"
            "  RigidEndZone Z2: \"-4e38\"\n"
            "  GUI_GRID XDIR: \"1e400\"\n"
            "  GUI_GRID XDIR: \"-1e400\"\n"
            "  GUI_GRID ZDIR: \"4e38\"\n"
            "  GUI_INCLINED_PLANE P: \"5e39\"\n"
            "  GUI_INCLINED_PLANE P: \"1e111\"");
  const std::string saved = Save("first.ipt");
  EXPECT_EQ(saved.find("inf"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("e+308"), std::string::npos) << saved;
  EXPECT_NE(saved.find("M1 0 0.3"), std::string::npos) << saved;
  ASSERT_TRUE(Open("first.ipt").opened);
  EXPECT_FALSE(ModelSession::Instance()->state.readWithLosses);
  EXPECT_EQ(Save("second.ipt"), saved);
}

// A number written with more digits than a save keeps is held as the save
// keeps it, so that what is computed from it (fixed-end forces from node
// coordinates and loads, a concrete section's properties from its
// dimensions, grid lines from node coordinates) comes out the same when the
// saved file is read back.
TEST_F(ProjectRoundTripTest, NumbersWithMoreDigitsThanASaveKeepsReadBackToTheSameBytes) {
  struct Case {
    const char* fixture;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      // (Nodes off the area: moving a corner of it would leave its loads
      // reaching no beam, which the Open names.)
      {"every_record_saved.ipt", "Node  N8 6 0 4\n", "Node  N8 6 0.3456789 4\n"},
      {"every_record_saved.ipt", "GUI_AREA_LOAD  A_1  DL  2  \n", "GUI_AREA_LOAD  A_1  DL  2.3456789  \n"},
      {"every_record_saved.ipt", "UniformElementLoad LOAD_DIR_GY 2.5\n", "UniformElementLoad LOAD_DIR_GY 2.53456789\n"},
      {"every_record_saved.ipt", "Node  N1 0 0 0\nNode  N2 6 0 0\n",
       "Node  N1 0 1000000.1 0\nNode  N2 6 1000000.4 0\n"},
      {"rc_every_kind_saved.ipt", "IS1 50 30 210", "IS1 50.3456789 30.3456789 210"},
      // A hoop size large enough to be saved as "3.34568e+07".
      {"rc_every_kind_saved.ipt", "IS1 50 30 210 4200 2800 4 3 ", "IS1 50 30 210 4200 2800 4 33456789 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / c.fixture);
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    std::ofstream(folder / "long.ipt", std::ios::binary) << text;
    ASSERT_TRUE(Open("long.ipt").complete);
    const std::string saved = Save("first.ipt");
    ASSERT_TRUE(Open("first.ipt").complete);
    EXPECT_EQ(Save("second.ipt"), saved);
  }
}

// A constraint left with fewer than two members (here D1, whose nodes the
// later D3 takes) is saved as a "GUI_Constraint" line, which the reader
// takes after every "Constraint" line: the save lists the kinds in that
// order, so reading it back keeps the registry's order.
TEST_F(ProjectRoundTripTest, ConstraintsWithAndWithoutMembersKeepTheirOrderThroughSaveAndReadBack) {
  const std::string text =
      "VORTAN\nTitle\nkgf\nm\n"
      "Node  N1  0  0  0\nNode  N2  1  0  0\nNode  N3  2  0  0\n"
      "Constraint  Diaphragm  D1  N1  N2\n"
      "Constraint  Diaphragm  D3  N2  N1\n"
      "STOP\n";
  std::ofstream(folder / "constraints.ipt", std::ios::binary) << text;
  ASSERT_TRUE(Open("constraints.ipt").opened);
  const std::string saved = Save("first.ipt");
  const std::size_t withMembers = saved.find("Constraint  Diaphragm  D3  N2  N1");
  const std::size_t without = saved.find("GUI_Constraint  Diaphragm  D1");
  ASSERT_NE(withMembers, std::string::npos) << saved;
  ASSERT_NE(without, std::string::npos) << saved;
  EXPECT_LT(withMembers, without);
  ASSERT_TRUE(Open("first.ipt").opened);
  EXPECT_EQ(Save("second.ipt"), saved);
}

// Edits whose first save used to change at the second: the first save, read
// back and saved again, gives the same bytes, and every line element keeps
// the solver number the first save gave it (the numbers the solver's
// results of that save use).
TEST_F(ProjectRoundTripTest, EditedModelsSaveTheSameBytesFromTheFirstSaveAndKeepTheirSolverNumbers) {
  struct Case {
    const char* name;
    std::function<void()> build;
  };
  ElementDB* db = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
  auto sections = [] {
    auto* steel = new ElasticFlyweight("ST", 2e8, 0.3);
    MaterialFlyweightFactory::Instance()->AddMaterial(steel);
    auto* rect = new RectSectionFlyweight("R1", 0.4, 0.3);
    rect->SetMaterial(steel);
    SectionFlyweightFactory::Instance()->AddSection(rect);
    return rect;
  };
  // A gravity analysis of the cases, so that the loads have solver lines.
  auto gravity = [](std::initializer_list<const char*> cases) {
    auto* g = new OneStepNLSAnalysisCommand();
    g->SetTag("G");
    for (const char* c : cases) g->caseFactors[c] = 1.0f;
    AnalysisFactory::Instance()->AddAnalysisCommand(g);
  };
  auto load = [](LineElement* e, const std::string& caseName, ElementLoad* part) {
    auto* composite = new CompositeElementLoad(caseName);
    composite->AddLoad(part);
    e->AddElementLoad(LoadCaseFactory::Instance()->GetLoadCase(caseName), composite);
  };
  auto uniform = [](const std::string& caseName, float value) {
    auto* part = new UniformElementLoad(caseName);
    part->direction = "GRAVITY";
    part->value = value;
    return part;
  };
  auto point = [](const std::string& caseName, float value, float position) {
    auto* part = new PointElementLoad(caseName);
    part->direction = "GRAVITY";
    part->value = value;
    part->position = position;
    return part;
  };
  const Case cases[] = {
      {"a beam divided into 3 with ratio 2: new nodes at 1.33333 and 3.33333",
       [&] {
         SectionFlyweight* rect = sections();
         // The node tolerance of a plane view of the model.
         nodes->duplicateTolerance = 0.01f;
         auto* beam = new LineElement(kBeamColumn, nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(6, 3, 0));
         db->AddLineElement(beam);
         beam->SetSection(rect);
         load(beam, "DL", uniform("DL", 7.3f));
         load(beam, "LL", point("LL", 11.0f, 0.7f));
         gravity({"DL", "LL"});
         db->DivideLineElements({beam}, 3, 2.0f);
         ASSERT_EQ(db->beams.size(), 3u);
       }},
      {"two beams merged with loads of the cases DL, WL and LL",
       [&] {
         SectionFlyweight* rect = sections();
         Node* a = nodes->FindOrAddNodeAt(0, 3, 0);
         Node* b = nodes->FindOrAddNodeAt(3, 3, 0);
         Node* c = nodes->FindOrAddNodeAt(7, 3, 0);
         auto* left = new LineElement(kBeamColumn, a, b);
         auto* right = new LineElement(kBeamColumn, b, c);
         db->AddLineElement(left);
         db->AddLineElement(right);
         left->SetSection(rect);
         right->SetSection(rect);
         load(left, "DL", point("DL", 5.0f, 0.5f));
         load(left, "WL", point("WL", 2.0f, 0.25f));
         load(right, "LL", point("LL", 3.0f, 0.5f));
         gravity({"DL", "LL", "WL"});
         db->MergeLineElements({left, right});
         ASSERT_EQ(db->beams.size(), 1u);
         ASSERT_EQ(db->beams.front()->ElementLoads().size(), 3u);
       }},
      {"braces and trusses drawn in turn",
       [&] {
         SectionFlyweight* rect = sections();
         Node* ground[3] = {nodes->FindOrAddNodeAt(0, 0, 0), nodes->FindOrAddNodeAt(6, 0, 0),
                            nodes->FindOrAddNodeAt(12, 0, 0)};
         Node* top[3] = {nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(6, 3, 0),
                         nodes->FindOrAddNodeAt(12, 3, 0)};
         const ElementType kinds[4] = {kBeamColumn, kTruss, kBeamColumn, kTruss};
         Node* ends[4][2] = {{ground[0], top[1]}, {top[0], ground[1]}, {ground[1], top[2]}, {top[1], ground[2]}};
         for (int k = 0; k < 4; ++k) {
           auto* e = new LineElement(kinds[k], ends[k][0], ends[k][1]);
           db->AddLineElement(e);
           if (kinds[k] == kBeamColumn) e->SetSection(rect);
         }
         for (int k = 0; k < 3; ++k) {
           auto* column = new LineElement(kBeamColumn, ground[k], top[k]);
           db->AddLineElement(column);
           column->SetSection(rect);
         }
         ASSERT_EQ(db->braces.size(), 4u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreStartupState();
    UnitControlCenter::Instance()->SetUnitsByName("kN", "m");
    c.build();
    const std::string first = Save("first.ipt");
    std::map<std::string, int> numbers;
    for (const auto* list : {&db->beams, &db->columns, &db->braces})
      for (const LineElement* e : *list) numbers[e->Name()] = e->solverNumber;

    ASSERT_TRUE(Open("first.ipt").complete);
    for (const auto& [name, number] : numbers) {
      SCOPED_TRACE(name);
      const LineElement* e = db->FindLineElement(name);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->solverNumber, number);
    }
    EXPECT_EQ(Save("second.ipt"), first);
    for (const auto& [name, number] : numbers) {
      SCOPED_TRACE(name);
      EXPECT_EQ(db->FindLineElement(name)->solverNumber, number);
    }
  }
}
