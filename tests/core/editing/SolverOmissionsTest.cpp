// What a save tells of the model before it writes the solver file: the
// elements and loads the solver lines leave out or cannot carry, counted per
// kind and named, for Save and for both gravity runs.
#include "editing/SolverOmissions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/ProjectSession.h"
#include "model/AREA.h"
#include "model/GridDB.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/ElasticFlyweight.h"
#include "properties/ElementLoad.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadControlNLSAnalysisCommand.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/Recorder.h"
#include "properties/RecorderDB.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "support/LoadedAreaFloor.h"

namespace {

using SaveRun = SolverOmissions::Run;

class SolverOmissionsTest : public EditingFixture {
 protected:
  Node* At(float x, float y, float z) { return NodeDB::Instance()->FindOrAddNodeAt(x, y, z); }
  // A node exactly there, however near another it lies.
  Node* Exactly(float x, float y, float z) {
    auto* node = new Node(++nodeNumber, x, y, z);
    NodeDB::Instance()->AppendPrimeNode(node);
    return node;
  }
  int nodeNumber = 1000;
  LineElement* Line(ElementType kind, const std::string& name, Node* i, Node* j, bool withSection = true) {
    auto* e = new LineElement(kind, name, i, j);
    ElementDB::Instance()->AddLineElement(e);
    if (withSection && kind != kDamper) e->SetSection(Section());
    return e;
  }
  SectionFlyweight* Section() {
    if (!section) {
      section = new RectSectionFlyweight("R", 0.5, 0.3);
      SectionFlyweightFactory::Instance()->AddSection(section);
    }
    return section;
  }
  MaterialFlyweight* Steel() {
    if (!steel) {
      steel = new ElasticFlyweight("STEEL", 2e8, 0.3);
      MaterialFlyweightFactory::Instance()->AddMaterial(steel);
    }
    return steel;
  }
  PanelElement* Panel(const std::string& name, float z) {
    auto* p = new PanelElement(kPlaneZ, At(0, 0, z), At(4, 0, z), At(4, 3, z), At(0, 3, z));
    ElementDB::Instance()->panels.push_back(p);
    ElementDB::Instance()->RenameElement(p, name);
    return p;
  }
  // Count per group kind (the singular text), for comparing with a table.
  static std::map<std::string, std::size_t> Counts(const SolverOmissions& found) {
    std::map<std::string, std::size_t> out;
    for (const SolverOmissions::Group& g : found.Groups()) out[g.one] = g.Count();
    return out;
  }

  SectionFlyweight* section = nullptr;
  MaterialFlyweight* steel = nullptr;
};

const std::string kPanelNoSet = "panel without a property set (no solver line)";
const std::string kPanelNoMaterial = "panel whose property set names no material (no solver line)";
const std::string kJointNoSet = "joint without a property set (no solver line)";
const std::string kNoSection = "element without a section (its solver line names \"Undefined!\")";
const std::string kDamperNoLaw = "damper without a damper law (no solver line)";
const std::string kAreaNoBeam = "AREA whose loads reach no beam (no beam-column level with its corners)";
const std::string kBracesBySlope =
    "line element that the gravity run without braces leaves out because its slope makes it a brace";

}  // namespace

TEST_F(SolverOmissionsTest, AModelTheSolverGetsWholeGivesNoMessage) {
  LoadedAreaFloor floor = LoadedAreaFloor::Build();
  for (LineElement* beam : floor.beams) beam->SetSection(Section());
  Line(kBeamColumn, "C1", At(0, 0, 0), floor.corners[0]);
  auto* set = new PanelElementProperties("PEP");
  PanelElementPropertiesFactory::Instance()->AddProperties(set);
  set->SetMaterial(Steel());
  Panel("P1", 0)->SetProperties(set);
  for (SaveRun run : {SaveRun::kAll, SaveRun::kGravity, SaveRun::kGravityWithoutBraces}) {
    const SolverOmissions found = SolverOmissions::Find(run, kBeamSpanLoadMode);
    EXPECT_TRUE(found.Empty()) << found.Message();
    EXPECT_EQ(found.Message(), "");
  }
  SolverOmissions::Find(SaveRun::kAll, kBeamSpanLoadMode).Tell();
  EXPECT_TRUE(user.entries.empty());
}

TEST_F(SolverOmissionsTest, EveryKindIsCountedForEachRun) {
  // Stories at 0 and 3: the braces below are diagonals between them.
  LoadedAreaFloor::UseFloorGrid();
  // Two panels without a set, one whose set has no material; a joint
  // without a set; a beam and a truss without a section; a damper without
  // a damper law; a beam-column brace without a section and a truss brace
  // with one; an AREA with a load and no beam at its level.
  Panel("P1", 0);
  Panel("P2", 1);
  auto* bare = new PanelElementProperties("BARE");
  PanelElementPropertiesFactory::Instance()->AddProperties(bare);
  Panel("P3", 2)->SetProperties(bare);
  ElementDB::Instance()->joints.push_back(new JointElement(At(9, 0, 0), At(9, 0, 0)));
  Line(kBeamColumn, "B1", At(0, 3, 0), At(4, 3, 0), false);
  Line(kTruss, "T1", At(4, 3, 0), At(8, 3, 0), false);
  Line(kBeamColumn, "C1", At(0, 0, 0), At(0, 3, 0));
  auto* kelvin = new VelocityDepProperties("V", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_SECTION");
  VelocityDepPropertiesFactory::Instance()->AddProperties(kelvin);
  Line(kDamper, "D1", At(4, 0, 0), At(4, 3, 0))->SetVelocityDepProperties(kelvin);
  Line(kBeamColumn, "X1", At(0, 0, 0), At(4, 3, 0), false);
  Line(kTruss, "X2", At(4, 0, 0), At(8, 3, 0));
  auto* high = new AREA("A_7", At(0, 6, 0), At(4, 6, 0), At(4, 6, 4), At(0, 6, 4));
  ElementDB::Instance()->areas.push_back(high);
  // The gravity analysis of DL and a framed AREA.
  for (LineElement* beam : LoadedAreaFloor::Build().beams) beam->SetSection(Section());
  high->AddLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), 3.0f);

  struct Case {
    SaveRun run;
    std::map<std::string, std::size_t> counts;
  } cases[] = {
      {SaveRun::kAll,
       {{kPanelNoSet, 2}, {kPanelNoMaterial, 1}, {kJointNoSet, 1}, {kNoSection, 3}, {kDamperNoLaw, 1},
        {kAreaNoBeam, 1}}},
      {SaveRun::kGravity,
       {{kPanelNoSet, 2}, {kPanelNoMaterial, 1}, {kJointNoSet, 1}, {kNoSection, 3}, {kDamperNoLaw, 1},
        {kAreaNoBeam, 1}}},
      // The braces go whole, as the run asks: X1 is no longer named for its
      // missing section, and the diagonals go without a word.
      {SaveRun::kGravityWithoutBraces,
       {{kPanelNoSet, 2}, {kPanelNoMaterial, 1}, {kJointNoSet, 1}, {kNoSection, 2}, {kDamperNoLaw, 1},
        {kAreaNoBeam, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.run));
    const SolverOmissions found = SolverOmissions::Find(c.run, kBeamSpanLoadMode);
    EXPECT_EQ(Counts(found), c.counts);
  }

  const std::string message = SolverOmissions::Find(SaveRun::kGravityWithoutBraces, kBeamSpanLoadMode).Message();
  EXPECT_EQ(message,
            "The solver does not get everything the model shows:\n"
            "2 panels without a property set (no solver line): P1, P2\n"
            "1 panel whose property set names no material (no solver line): P3\n"
            "1 joint without a property set (no solver line): J1\n"
            "2 elements without a section (their solver lines name \"Undefined!\"): B1, T1\n"
            "1 damper without a damper law (no solver line): D1\n"
            "1 AREA whose loads reach no beam (no beam-column level with its corners): A_7");

  // Told once, as one notice.
  SolverOmissions::Find(SaveRun::kAll, kBeamSpanLoadMode).Tell();
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(user.Notices()[0].rfind("The solver does not get everything the model shows:\n2 panels", 0), 0u);
}

TEST_F(SolverOmissionsTest, AnAreaIsNamedOnlyWhenALoadOfAGravityCaseReachesNoBeam) {
  // The framed floor of 6 x 4 at Y = 3; each row changes one thing.
  struct Case {
    const char* what;
    float raise;         // corner 2 raised by
    float intensity;     // of DL
    const char* mode;
    bool analysed;       // DL in the gravity analysis
    bool named;
  } cases[] = {
      {"framed", 0.0f, 2.0f, kBeamSpanLoadMode, true, false},
      {"one corner raised 0.3", 0.3f, 2.0f, kBeamSpanLoadMode, true, true},
      {"raised within the level tolerance", 0.00005f, 2.0f, kBeamSpanLoadMode, true, false},
      {"raised, no load", 0.3f, 0.0f, kBeamSpanLoadMode, true, false},
      {"raised, spread by nodal load", 0.3f, 2.0f, kNodalLoadMode, true, false},
      {"raised, case not analysed", 0.3f, 2.0f, kBeamSpanLoadMode, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestoreStartupState();
    LoadedAreaFloor floor = LoadedAreaFloor::Build();
    for (LineElement* beam : floor.beams) beam->SetSection(Section());
    floor.area->loads["DL"] = c.intensity;
    if (!c.analysed) floor.gravity->caseFactors = {{"LL", 1.0f}};
    Node* corner = floor.corners[2];
    corner->SetPosition(corner->X(), corner->Y() + c.raise, corner->Z());
    floor.area->Recompute();

    const std::vector<AREA*> expected = c.named ? std::vector<AREA*>{floor.area} : std::vector<AREA*>{};
    EXPECT_EQ(AreasReachingNoBeam(c.mode), expected);
    // The finder changes no load; the distribution finds the same AREAs.
    EXPECT_EQ(floor.area->loads.count("LL"), 0u);
    EXPECT_EQ(DistributeAreaLoads(c.mode), expected);
    EXPECT_EQ(SolverOmissions::Find(SaveRun::kAll, c.mode).Empty(), !c.named);
    section = nullptr;
  }
}

TEST_F(SolverOmissionsTest, LongListsNameTheFirstTenAndCountTheRest) {
  for (int k = 0; k < 12; ++k) Panel("P" + std::to_string(k + 1), static_cast<float>(k));
  const SolverOmissions found = SolverOmissions::Find(SaveRun::kAll, kBeamSpanLoadMode);
  EXPECT_EQ(found.Message(),
            "The solver does not get everything the model shows:\n"
            "12 panels without a property set (no solver line): P1, P2, P3, P4, P5, P6, P7, P8, P9, P10 and 2 more");
}

// The run without braces leaves out every line element filed as a brace.
// A diagonal between two story levels is one the engineer drew as a brace:
// it goes without a word. One that is a brace only by its slope (a roof
// beam with a raised end, a column out of plumb, a member with an end
// between story levels) is named, with why it counts as a brace.
TEST_F(SolverOmissionsTest, TheRunWithoutBracesNamesOnlyWhatIsABraceByItsSlope) {
  LoadedAreaFloor::UseFloorGrid();  // stories at 0 and 3
  const std::vector<float> levels = GridDB::Instance()->gridLines[kPlaneStory];
  ASSERT_EQ(levels, (std::vector<float>{0, 3}));
  struct Case {
    const char* name;
    float from[3], to[3];
    const char* why;
  } cases[] = {
      {"X1", {0, 0, 0}, {4, 3, 0}, ""},
      {"X2", {6, 3, 0}, {6, 0, 4}, ""},
      {"X3", {0, 0, 0}, {1, 3, 0}, ""},  // steep, but a third of its rise off the plumb
      {"R1", {0, 3, 0}, {4, 3.3f, 0}, "nearly level: rises 0.3 over 4"},
      {"R2", {0, 3, 4}, {6, 4.5f, 4}, "nearly level: rises 1.5 over 6"},
      {"C1", {6, 0, 4}, {6.2f, 3, 4}, "nearly plumb: leans 0.2 over 3"},
      {"K1", {0, 1.5f, 4}, {1.5f, 3, 4}, "an end between story levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineElement* e =
        Line(kBeamColumn, c.name, Exactly(c.from[0], c.from[1], c.from[2]), Exactly(c.to[0], c.to[1], c.to[2]),
             c.name[0] != 'X');
    EXPECT_TRUE(ElementDB::Instance()->braces.Contains(e));
    EXPECT_EQ(SolverOmissions::BraceOnlyBySlope(*e, levels), c.why);
  }
  EXPECT_EQ(SolverOmissions::Find(SaveRun::kGravityWithoutBraces, kBeamSpanLoadMode).Message(),
            "The solver does not get everything the model shows:\n"
            "4 line elements that the gravity run without braces leaves out because their slope makes them braces: "
            "R1 (nearly level: rises 0.3 over 4), R2 (nearly level: rises 1.5 over 6), "
            "C1 (nearly plumb: leans 0.2 over 3), K1 (an end between story levels)");
  // The other saves write every brace; they name the diagonals' missing
  // sections only.
  for (SaveRun run : {SaveRun::kAll, SaveRun::kGravity})
    EXPECT_EQ(SolverOmissions::Find(run, kBeamSpanLoadMode).Message(),
              "The solver does not get everything the model shows:\n"
              "3 elements without a section (their solver lines name \"Undefined!\"): X1, X2, X3");

  // Diagonals alone (one without a section among them): nothing to tell.
  RestoreStartupState();
  LoadedAreaFloor::UseFloorGrid();
  section = nullptr;
  Line(kBeamColumn, "X1", At(0, 0, 0), At(4, 3, 0));
  Line(kTruss, "X2", At(6, 3, 0), At(6, 0, 4), false);
  EXPECT_TRUE(SolverOmissions::Find(SaveRun::kGravityWithoutBraces, kBeamSpanLoadMode).Empty());
}

// Load- and displacement-controlled analyses run the nodal loads of their
// cases alone. The full save names the enabled ones none of whose cases
// carries a nodal load (they get no solver line) and the element and area
// loads of cases that only they run; the gravity cases' loads, disabled
// analyses and the gravity runs' saves say nothing.
TEST_F(SolverOmissionsTest, SteppedAnalysesWithoutNodalLoadsAndTheLoadsOnlyTheyRunAreNamed) {
  LoadedAreaFloor floor = LoadedAreaFloor::Build();  // DL on the AREA, run by the gravity analysis G
  for (LineElement* beam : floor.beams) beam->SetSection(Section());
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  LoadCase* wl = cases->GetLoadCase("WL");
  LoadCase* eq = cases->GetLoadCase("EQ");
  LoadCase* dl = cases->GetLoadCase("DL");
  auto uniform = [](LineElement* e, LoadCase* lc, float w) {
    e->AddUniformPart(lc, InternedText(lc->Name()), InternedText(kLoadDirGravity), w)
        ->UpdateFixedEndForces(e->Geometry());
  };
  uniform(floor.beams[0], wl, 3.0f);  // WL: element loads only
  uniform(floor.beams[1], eq, 1.0f);  // EQ: a nodal load, an element load and an area load
  floor.corners[1]->AddNodalLoad(eq, {10, 0, 0, 0, 0, 0});
  floor.area->AddLoad(eq, 4.0f);
  uniform(floor.beams[2], dl, 2.0f);  // DL: a gravity case

  auto* lc1 = new LoadControlNLSAnalysisCommand();
  lc1->SetTag("LC1");
  lc1->caseFactors = {{"WL", 1.0f}, {"DL", 1.0f}};
  AnalysisFactory::Instance()->AddAnalysisCommand(lc1);
  auto* po = new DispControlNLSAnalysisCommand();
  po->SetTag("PO");
  po->caseFactors = {{"EQ", 1.0f}};
  po->MonitorNode = floor.corners[1]->Name();
  AnalysisFactory::Instance()->AddAnalysisCommand(po);
  auto* off = new LoadControlNLSAnalysisCommand();
  off->SetTag("OFF1");
  off->caseFactors = {{"WL", 1.0f}};
  off->enabled = false;
  AnalysisFactory::Instance()->AddAnalysisCommand(off);

  const std::string names[3] = {floor.beams[0]->Name(), floor.beams[1]->Name(), floor.area->name};
  EXPECT_EQ(SolverOmissions::Find(SaveRun::kAll, kBeamSpanLoadMode).Message(),
            "The solver does not get everything the model shows:\n"
            "1 load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; it runs "
            "nodal loads only): LC1\n"
            "2 element loads of cases that only load- or displacement-controlled analyses run (no solver lines; they "
            "run nodal loads only): " +
                names[1] + " (EQ), " + names[0] + " (WL)\n" +
                "1 AREA load of a case that only load- or displacement-controlled analyses run (not spread, no solver "
                "line): " +
                names[2] + " (EQ)");
  for (SaveRun run : {SaveRun::kGravity, SaveRun::kGravityWithoutBraces})
    EXPECT_TRUE(SolverOmissions::Find(run, kBeamSpanLoadMode).Empty()) << static_cast<int>(run);
  // Nothing was registered by looking.
  EXPECT_EQ(cases->Count(), 3);

  // WL given a nodal load and made a gravity case too: LC1 gets its line,
  // and WL's element load reaches the solver; EQ's loads still do not.
  floor.corners[0]->AddNodalLoad(wl, {0, -1, 0, 0, 0, 0});
  floor.gravity->caseFactors["WL"] = 1.0f;
  EXPECT_EQ(SolverOmissions::Find(SaveRun::kAll, kBeamSpanLoadMode).Message(),
            "The solver does not get everything the model shows:\n"
            "1 element load of a case that only load- or displacement-controlled analyses run (no solver line; they "
            "run nodal loads only): " +
                names[1] + " (EQ)\n" +
                "1 AREA load of a case that only load- or displacement-controlled analyses run (not spread, no solver "
                "line): " +
                names[2] + " (EQ)");
}

// An enabled displacement-controlled analysis whose monitor node, and a node
// plot function whose node, the model does not have are named by Save (the
// full save and Run All Analyses) and by Open, with the name they give; a
// disabled analysis, a secondary node and the gravity runs (which write no
// such line) are not.
TEST_F(SolverOmissionsTest, AnalysesAndPlotFunctionsNamingANodeTheModelLacksAreNamed) {
  const std::string prime = At(0, 3, 0)->Name();
  auto* joint = new Node(900, 0, 3, 0);
  joint->prime = false;
  NodeDB::Instance()->AppendSecondaryNode(joint);
  auto monitor = [](const std::string& tag, const std::string& node, bool enabled) {
    auto* d = new DispControlNLSAnalysisCommand();
    d->SetTag(tag);
    d->MonitorNode = node;
    d->enabled = enabled;
    AnalysisFactory::Instance()->AddAnalysisCommand(d);
  };
  monitor("D1", "N99", true);
  monitor("D2", prime, true);
  monitor("D3", joint->Name(), true);
  monitor("D4", "N98", false);
  monitor("D5", "", true);
  auto plot = [](const std::string& name, const char* kind, const std::string& item) {
    auto* r = new Recorder(name, kind);
    r->items = {item, "0", "0"};
    RecorderDB::Instance()->AddRecorder(r);
  };
  plot("P1", kNodeResponse, "N97");
  plot("P2", kNodeResponse, prime);
  plot("P3", kBeamColumnResponse, "N96");  // an element's name, not looked up

  const std::string named =
      "2 displacement-controlled analyses monitoring nodes the model does not have (the solver cannot run them): "
      "D1 (N99), D5 (no node named)\n"
      "1 plot function of a node the model does not have (it plots nothing): P1 (N97)";
  EXPECT_EQ(SolverOmissions::FindMissingNodes().Message(),
            "The solver does not get everything the model shows:\n" + named);
  const std::string all = SolverOmissions::Find(SaveRun::kAll, kBeamSpanLoadMode).Message();
  EXPECT_NE(all.find(named), std::string::npos) << all;
  const std::string opened = SolverOmissions::FindOnOpen().Message();
  EXPECT_NE(opened.find(named), std::string::npos) << opened;
  for (SaveRun run : {SaveRun::kGravity, SaveRun::kGravityWithoutBraces})
    EXPECT_EQ(SolverOmissions::Find(run, kBeamSpanLoadMode).Message().find("does not have"), std::string::npos)
        << static_cast<int>(run);
}
