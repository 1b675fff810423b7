/*
 * Exercises ApplyAreaLoad, which assigns, adds to or deletes a named load case on a list of AREAs
 * and reports a refusal through a user notice. The first fixture puts three separate AREAs into
 * the shared ElementDB, and its tests compare each AREA's loads, the notices and the load case
 * registry after a call. A refused call must leave loads and registry as they were. The last test
 * follows an assigned load through DistributeAreaLoads to the beams of a floor.
 */
#include "editing/AreaLoadAssignment.h"
#include "editing/OfferedLoadCases.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EditingFixture.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/ProjectSession.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "support/LoadedAreaFloor.h"

namespace {

class AreaLoadAssignmentTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    cases = LoadCaseFactory::Instance();
    NodeDB* nodes = NodeDB::Instance();
    for (int i = 0; i < 3; ++i) {
      // The AREAs span x = 0 to 6, 10 to 16 and 20 to 26, so the gap of 4 keeps them from sharing
      // corner nodes.
      const float x = 10.0f * i;
      auto* a = new AREA(nodes->FindOrAddNodeAt(x, 3, 0), nodes->FindOrAddNodeAt(x + 6, 3, 0),
                         nodes->FindOrAddNodeAt(x + 6, 3, 4), nodes->FindOrAddNodeAt(x, 3, 4));
      ElementDB::Instance()->areas.push_back(a);
      areas.push_back(a);
    }
  }
  static std::string Written(const AREA* area) {
    std::ostringstream os;
    area->Write(os);
    return os.str();
  }
  LoadCaseFactory* cases = nullptr;
  std::vector<AREA*> areas;
};

TEST_F(AreaLoadAssignmentTest, ReplaceAddAndDelete) {
  LoadCase* dl = cases->GetLoadCase("DL");
  LoadCase* ll = cases->GetLoadCase("LL");
  areas[0]->SetLoad(dl, 1);
  areas[1]->SetLoad(dl, 1);
  areas[0]->SetLoad(ll, 4);
  // The third AREA has no DL yet, so kReplace must also create a load where there is none to
  // replace.
  ASSERT_TRUE(ApplyAreaLoad(areas, "DL", AreaLoadOption::kReplace, "2.5"));
  // Exact comparison works because 2.5 and the later 3.5 have exact binary forms.
  for (const AREA* a : areas) EXPECT_EQ(a->loads.at("DL"), 2.5f);
  EXPECT_NE(Written(areas[0]).find("GUI_AREA_LOAD  A_1  DL  2.5  "), std::string::npos) << Written(areas[0]);
  EXPECT_EQ(areas[2]->LoadCaseLinks().count("DL"), 1u);

  // Puts the load back to 1, so the sum below is 1 + 2.5 = 3.5; adding to the 2.5 left by the
  // replace would give 5.
  areas[2]->SetLoad(dl, 1);
  ASSERT_TRUE(ApplyAreaLoad({areas[2]}, "DL", AreaLoadOption::kAdd, "2.5"));
  EXPECT_EQ(areas[2]->loads.at("DL"), 3.5f);

  // Deleting needs no number, so text that would be refused for the other options must pass here.
  ASSERT_TRUE(ApplyAreaLoad(areas, "DL", AreaLoadOption::kDelete, "not read"));
  for (const AREA* a : areas) EXPECT_EQ(a->loads.count("DL"), 0u);
  EXPECT_EQ(areas[0]->loads.at("LL"), 4.0f);
}

TEST_F(AreaLoadAssignmentTest, RefusedInputChangesNothingAndMakesNoCase) {
  // LL9 is registered nowhere else in the test, so finding it afterwards would show that a refused
  // call had created it. The last row shows that the name is checked even for kDelete, where the
  // load is not.
  struct Case {
    const char* caseName;
    AreaLoadOption option;
    const char* load;
    const char* notice;
  } table[] = {
      {"", AreaLoadOption::kReplace, "2", "Please select a load case."},
      {"LL9", AreaLoadOption::kReplace, "abc", "Invalid Value: the Load \"abc\" is not a number."},
      {"LL9", AreaLoadOption::kAdd, "", "Invalid Value: the Load is empty."},
      {"LL9", AreaLoadOption::kAdd, "1e-50",
       "Invalid Value: the Load \"1e-50\" is too small: a number other than 0 must be at least 1.17549e-38 "
       "in size."},
      {"LL9", AreaLoadOption::kReplace, "-1e39",
       "Invalid Value: the Load \"-1e39\" is too large: at most 3.40282e+38."},
      {"L L", AreaLoadOption::kReplace, "2", "Invalid Tag!"},
      {"<X", AreaLoadOption::kDelete, "", "Invalid Tag!"},
  };
  for (const Case& c : table) {
    // Notices pile up between calls; without the reset, the comparison with a single notice would
    // fail from the second row on.
    user.Reset();
    EXPECT_FALSE(ApplyAreaLoad(areas, c.caseName, c.option, c.load)) << c.caseName;
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice}) << c.caseName;
    EXPECT_FALSE(cases->HasLoadCase(c.caseName)) << c.caseName;
    for (const AREA* a : areas) EXPECT_TRUE(a->loads.empty());
  }
  // "0" is a name project files carry.
  EXPECT_TRUE(ApplyAreaLoad({areas[0]}, "0", AreaLoadOption::kReplace, "1"));
  EXPECT_EQ(areas[0]->loads.at("0"), 1.0f);
}

TEST_F(AreaLoadAssignmentTest, DeletedAreaIsLeftAlone) {
  // The list passed below still holds the deleted AREA, as a selection made earlier could. The
  // call succeeds for the remaining two and skips this one, whose loads are still read afterwards.
  ElementDB::Instance()->DeleteAreas({areas[1]});
  ASSERT_TRUE(ApplyAreaLoad(areas, "DL", AreaLoadOption::kReplace, "3"));
  EXPECT_EQ(areas[0]->loads.at("DL"), 3.0f);
  EXPECT_TRUE(areas[1]->loads.empty());
}

TEST_F(AreaLoadAssignmentTest, NoAreaLeftSaysSoAndMakesNoCase) {
  EXPECT_FALSE(ApplyAreaLoad({}, "NEW", AreaLoadOption::kReplace, "3"));
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"No area load was assigned: select the AREAs first (no AREA selected)."});
  user.Reset();
  // The third AREA stays in the model, so the refusal depends on the AREAs passed in, not on the
  // model being empty.
  ElementDB::Instance()->DeleteAreas({areas[0], areas[1]});
  EXPECT_FALSE(ApplyAreaLoad({areas[0], areas[1]}, "NEW", AreaLoadOption::kReplace, "3"));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No area load was assigned: the AREAs it was to go to are no "
                                                     "longer in the model."});
  EXPECT_FALSE(cases->HasLoadCase("NEW"));
}

TEST_F(AreaLoadAssignmentTest, OfferedCasesLeaveOutTheDistributionTwins) {
  cases->GetLoadCase("DL");
  cases->GetLoadCase(AreaLoadTwinName("DL"));
  cases->GetLoadCase("GUI_AREA_LOAD_");  // too short to be a twin
  EXPECT_EQ(OfferedLoadCaseNames(), (std::vector<std::string>{"DL", "GUI_AREA_LOAD_"}));
}

class AreaLoadOnFloorTest : public EditingFixture {};

TEST_F(AreaLoadOnFloorTest, LoadSetHereReachesTheBeams) {
  LoadedAreaFloor::UseFloorGrid();
  LoadedAreaFloor floor = LoadedAreaFloor::Build();
  // Takes off any DL the floor came with, so the load found on the beams can only stem from the
  // assignment below.
  floor.area->RemoveLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"));
  ASSERT_TRUE(ApplyAreaLoad({floor.area}, "DL", AreaLoadOption::kReplace, "2"));
  // The beams get their share under the twin's name, not under DL, which is why the check reads
  // AreaLoadTwinName.
  DistributeAreaLoads(kBeamSpanLoadMode);
  for (const LineElement* beam : floor.beams)
    EXPECT_NEAR(UniformLoadOf(beam, AreaLoadTwinName("DL")), 2.4, 1e-5);
}

}  // namespace
