/*
 * Checks how a picked group name becomes a list of groups and how a picked load case name becomes
 * the three load display flags. The fixture puts a recording port in place around each test, so
 * notices raised along the way can be read from `user`. Apply runs the call under test on the
 * fixture's settings and the shared model stores and returns the status text.
 */
#include "editing/DisplayChoices.h"

#include <gtest/gtest.h>

#include "editing/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/LoadCaseFactory.h"
#include "support/ModelFixture.h"
#include "support/RecordingUserPort.h"

namespace {

class DisplayChoicesTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    UserPort::Install(&user);
    display.DisplayElementLoad = display.DisplayNodalLoad = display.DisplayLoadTag = false;
  }
  void TearDown() override {
    // The port is cleared before `user` is destroyed with the fixture, or the global pointer would
    // dangle.
    UserPort::Install(nullptr);
    ModelFixture::TearDown();
  }
  std::string Apply(const std::string& name, bool values) {
    return ApplyLoadDisplay(display, *ElementDB::Instance(), *NodeDB::Instance(), name, values);
  }
  RecordingUserPort user;
  DisplaySettings display;
};

TEST_F(DisplayChoicesTest, GroupListEndsWithAllGroupsOnlyWhenGroupsExist) {
  ForceGpDB::Instance()->AddGroup("G1");
  ForceGpDB::Instance()->AddGroup("G2");
  EXPECT_EQ(GroupListEntries(*ForceGpDB::Instance()), (std::vector<std::string>{"G1", "G2", "All Groups"}));
  EXPECT_TRUE(GroupListEntries(*EnergyGpDB::Instance()).empty());
  EXPECT_EQ(ChosenGroups(*ForceGpDB::Instance(), "All Groups").size(), 2u);
  EXPECT_EQ(ChosenGroups(*ForceGpDB::Instance(), "G2").at(0)->Name(), "G2");
  // Group names are matched with their case, so "g2" does not find "G2".
  EXPECT_TRUE(ChosenGroups(*ForceGpDB::Instance(), "g2").empty());
  EXPECT_TRUE(ChosenGroups(*EnergyGpDB::Instance(), "All Groups").empty());
}

TEST_F(DisplayChoicesTest, EmptyCaseNameIsAnErrorAndChangesNothing) {
  // The flag starts on while the call passes false, so a write made before the name was checked
  // would show.
  display.DisplayLoadTag = true;
  EXPECT_EQ(Apply("", false), "Show Load Case - Error");
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Please Select a Load Tag!"}));
  EXPECT_TRUE(display.DisplayLoadTag);
}

TEST_F(DisplayChoicesTest, NodalOnlyCaseShowsNodalLoadsWithValues) {
  LoadCaseFactory::Instance()->AddLoadCase("DEAD");
  Node* n = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 0);
  n->AddNodalLoad(LoadCaseFactory::Instance()->GetLoadCase("DEAD"), Load6{0, -10, 0, 0, 0, 0});
  // The case holds a nodal load and no element load, so just the nodal flag goes on; the tag flag
  // follows the `values` argument.
  EXPECT_EQ(Apply("DEAD", true), "Show Load Case - Ready");
  EXPECT_FALSE(display.DisplayElementLoad);
  EXPECT_TRUE(display.DisplayNodalLoad);
  EXPECT_TRUE(display.DisplayLoadTag);
  EXPECT_TRUE(user.Notices().empty());

  // A name that is no load case turns both load items off.
  EXPECT_EQ(Apply("NOSUCH", false), "Show Load Case - Ready");
  EXPECT_FALSE(display.DisplayElementLoad);
  EXPECT_FALSE(display.DisplayNodalLoad);
  EXPECT_FALSE(display.DisplayLoadTag);
}

}  // namespace
