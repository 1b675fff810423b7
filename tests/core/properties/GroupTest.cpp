/*
 * Checks how groups hold their elements and how the force and energy registries create, find,
 * write and remove groups by name. The first test drives a group directly; the others go through
 * the two shared registries and read the notices collected in the fixture's user object, resetting
 * it between steps. Members are made-up addresses, good for storing and comparing but not for
 * dereferencing. The registries differ in the keyword they write and in whether a duplicate name
 * raises a notice.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "properties/AbsGroup.h"
#include "properties/EnergyGpDB.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGpDB.h"
#include "properties/ForceGroup.h"
#include "support/ModelFixture.h"

namespace {

// Distinct addresses standing in for elements; a group never looks behind
// its members.
template <class T>
T* Fake(std::size_t i) {
  // The array is separate for each T, and an index gives the same address on each call, so a
  // member added as Fake<PanelElement>(2) can be removed by the same expression. The index must
  // stay below 8.
  static std::array<std::max_align_t, 8> storage;
  return reinterpret_cast<T*>(&storage[i]);
}

std::string Written(const GroupRegistry* db) {
  std::ostringstream os;
  db->Write(os);
  return os.str();
}

TEST(AbsGroupTest, RemoveTakesOutEveryEntryOfAnElement) {
  ForceGroup g("F1");
  LineElement* e1 = Fake<LineElement>(0);
  LineElement* e2 = Fake<LineElement>(1);
  g.AddLineElement(e1);
  g.AddLineElement(e2);
  g.AddLineElement(e1);
  g.RemoveLineElement(e1);
  // The list was e1, e2, e1; one removal took both e1 entries and left e2.
  EXPECT_EQ(g.LineElements().ToVector(), std::vector<LineElement*>{e2});

  g.AddPanel(Fake<PanelElement>(2));
  g.AddJoint(Fake<JointElement>(3));
  g.RemovePanel(Fake<PanelElement>(2));
  g.RemoveJoint(Fake<JointElement>(3));
  EXPECT_TRUE(g.Panels().empty());
  EXPECT_TRUE(g.Joints().empty());
}

class GroupDBTest : public ModelFixture {
 protected:
  // Both are shared instances that outlive a single test, so the exact counts below need
  // registries that are empty when a test starts.
  ForceGpDB* forces = ForceGpDB::Instance();
  EnergyGpDB* energies = EnergyGpDB::Instance();
};

TEST_F(GroupDBTest, DuplicateNameIsReportedOnlyForForceGroups) {
  forces->AddGroup("G");
  forces->AddGroup("G");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Duplication"});
  EXPECT_EQ(forces->Count(), 1);

  // Drops the notice of the force groups, so the next check sees energy groups alone.
  user.Reset();
  energies->AddGroup("G");
  energies->AddGroup("G");
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(energies->Count(), 1);

  // Both registries hold a "G", each of its own kind, so equal names do not collide across them.
  EXPECT_NE(dynamic_cast<ForceGroup*>(forces->FindGroup("G")), nullptr);
  EXPECT_NE(dynamic_cast<EnergyGroup*>(energies->FindGroup("G")), nullptr);
}

TEST_F(GroupDBTest, GetGroupCreatesOnceAndNeverForZero) {
  AbsGroup* g = forces->GetGroup("F1");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Name(), "F1");
  EXPECT_EQ(forces->GetGroup("F1"), g);
  EXPECT_EQ(forces->Count(), 1);

  // The name "0" stands for no group: the lookup gives null and registers nothing, which the name
  // list and the empty energy registry confirm.
  EXPECT_EQ(forces->GetGroup("0"), nullptr);
  EXPECT_EQ(energies->GetGroup("0"), nullptr);
  EXPECT_EQ(forces->GetGroupNames(), std::vector<std::string>{"F1"});
  EXPECT_TRUE(energies->IsEmpty());
  // Names are compared exactly.
  EXPECT_NE(forces->GetGroup("f1"), g);
}

TEST_F(GroupDBTest, GetGroupsOfAllOrOneName) {
  forces->AddGroup("F1");
  forces->AddGroup("F2");
  forces->AddGroup("F3");
  EXPECT_EQ(forces->GetGroups("All Groups"), forces->Groups());
  EXPECT_EQ(forces->GetGroups("All Groups").size(), 3u);
  EXPECT_EQ(forces->GetGroups("F2"), std::vector<AbsGroup*>{forces->FindGroup("F2")});
  EXPECT_TRUE(forces->GetGroups("F9").empty());
}

TEST_F(GroupDBTest, WritesOneLineOfNames) {
  forces->AddGroup("F1");
  forces->AddGroup("F2");
  energies->AddGroup("E1");
  // Two blanks follow each name, the last one included, so the line ends in blanks before the
  // newline.
  EXPECT_EQ(Written(forces), "GUI_ForceGp  F1  F2  \n");
  EXPECT_EQ(Written(energies), "GUI_EnergyGp  E1  \n");
}

TEST_F(GroupDBTest, GroupWithLineElementsIsNotRemoved) {
  AbsGroup* g = forces->GetGroup("F1");
  g->AddLineElement(Fake<LineElement>(0));
  forces->RemoveGroup("F1");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"It has observers!"});
  EXPECT_EQ(forces->FindGroup("F1"), g);

  g->RemoveLineElement(Fake<LineElement>(0));
  user.Reset();
  forces->RemoveGroup("F1");
  EXPECT_TRUE(user.entries.empty());
  EXPECT_TRUE(forces->IsEmpty());
}

TEST_F(GroupDBTest, GroupWithOnlyPanelsAndJointsIsRemovedSilentlyAndStaysValid) {
  AbsGroup* g = energies->GetGroup("E1");
  g->AddPanel(Fake<PanelElement>(1));
  g->AddJoint(Fake<JointElement>(2));
  energies->RemoveGroup("E1");
  EXPECT_TRUE(user.entries.empty());
  EXPECT_TRUE(energies->IsEmpty());
  // The panel and joint still link to it.
  EXPECT_EQ(g->Name(), "E1");
  EXPECT_EQ(g->Panels().size(), 1u);

  // Reading their lines back makes the group again.
  AbsGroup* again = energies->GetGroup("E1");
  // The removed group is still alive, so its address cannot have been reused and a differing
  // pointer proves a new object.
  EXPECT_NE(again, g);
  EXPECT_EQ(energies->Count(), 1);
}

TEST_F(GroupDBTest, RemovingAnUnknownNameSaysNotFound) {
  forces->AddGroup("F1");
  forces->RemoveGroup("F2");
  // "F1" exists among the force groups only, so the energy registry reports it as unknown too.
  energies->RemoveGroup("F1");
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Not Found", "Not Found"}));
  EXPECT_EQ(forces->Count(), 1);
}

TEST_F(GroupDBTest, ClearEmptiesTheListOnly) {
  AbsGroup* g = forces->GetGroup("F1");
  forces->Clear();
  EXPECT_TRUE(forces->IsEmpty());
  EXPECT_EQ(forces->FindGroup("F1"), nullptr);
  EXPECT_EQ(g->Name(), "F1");  // alive until the reset destroys it
  forces->DestroyUnlisted();
}

}  // namespace
