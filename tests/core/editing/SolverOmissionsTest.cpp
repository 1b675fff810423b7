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
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/ElasticFlyweight.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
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
    for (const SolverOmissions::Group& g : found.Groups()) out[g.one] = g.count;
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
const std::string kBracesLeftOut = "brace that the gravity run without braces leaves out";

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
      // The braces go whole: X1 is no longer named for its missing section.
      {SaveRun::kGravityWithoutBraces,
       {{kPanelNoSet, 2}, {kPanelNoMaterial, 1}, {kJointNoSet, 1}, {kNoSection, 2}, {kDamperNoLaw, 1},
        {kAreaNoBeam, 1}, {kBracesLeftOut, 2}}},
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
            "1 AREA whose loads reach no beam (no beam-column level with its corners): A_7\n"
            "2 braces that the gravity run without braces leaves out: X1, X2");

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
