#include "editing/ElementListAssignment.h"
#include "editing/ShownGroups.h"

#include <gtest/gtest.h>

#include "ElementAssignmentFixture.h"
#include "model/JointElement.h"
#include "model/PanelElement.h"
#include "properties/EnergyGpDB.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGroup.h"
#include "properties/ForceGpDB.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"

namespace {

class ElementListAssignmentTest : public ElementAssignmentFixture {
 protected:
  SectionFlyweight* Section(const char* tag) {
    auto* s = new RectSectionFlyweight(tag, 0.6, 0.4);
    SectionFlyweightFactory::Instance()->AddSection(s);
    return s;
  }
};

TEST_F(ElementListAssignmentTest, ListRules) {
  AssignmentList list;
  for (const char* t : {"A", "B", "C"}) list.Append(t, nullptr, false);
  list.ClickOnly(1);
  list.ClickOnly(2);
  EXPECT_EQ(list.checked, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(list.current, 2);
  // Check-box rule: checking another leaves it alone; unchecking leaves no
  // current item.
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  EXPECT_EQ(list.checked, (std::vector<bool>{true, false, false}));
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  EXPECT_EQ(list.CheckedCount(), 0);
  EXPECT_EQ(list.current, -1);
  // Free toggles (panel list): the last checked wins at the scan.
  list.ToggleCheck(1);
  list.ToggleCheck(2);
  list.current = 0;
  list.TakeLastChecked();
  EXPECT_EQ(list.current, 2);
}

TEST_F(ElementListAssignmentTest, SectionSkipsDampersAndNothingCheckedReleases) {
  LineElement* bc = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* truss = Line(kTruss, 4, 0, 0, 8, 0, 0);
  LineElement* damper = Line(kDamper, 8, 0, 0, 12, 0, 0);
  SectionFlyweight* s1 = Section("S1");
  Section("S2");
  SectionFlyweight* s3 = Section("S3");
  bc->SetSection(s1);
  truss->SetSection(s1);
  damper->SetSection(s3);
  AssignmentList list = FillSectionList({bc, truss, damper});
  EXPECT_EQ(list.items, (std::vector<std::string>{"S1", "S2", "S3"}));
  EXPECT_EQ(list.CheckedCount(), 0);
  EXPECT_TRUE(AssignSection(list, {bc, truss, damper}));
  EXPECT_EQ(bc->GetSection(), nullptr);
  EXPECT_EQ(truss->GetSection(), nullptr);
  EXPECT_EQ(damper->GetSection(), s3);

  // One element with its section: checked, and OK keeps it.
  bc->SetSection(s3);
  list = FillSectionList({bc});
  EXPECT_EQ(list.checked, (std::vector<bool>{false, false, true}));
  AssignSection(list, {bc});
  EXPECT_EQ(bc->GetSection(), s3);
  // A clicked item goes to everything but the damper.
  list = FillSectionList({bc, truss, damper});
  list.ClickOnly(0);
  AssignSection(list, {bc, truss, damper});
  EXPECT_EQ(truss->GetSection(), s1);
  EXPECT_EQ(damper->GetSection(), s3);
}

TEST_F(ElementListAssignmentTest, RemovedEntriesAndDeletedElementsAreNotAssigned) {
  LineElement* a = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* b = Line(kBeamColumn, 0, 3, 0, 4, 3, 0);
  SectionFlyweight* s1 = Section("S1");
  SectionFlyweight* s2 = Section("S2");
  a->SetSection(s1);
  AssignmentList list = FillSectionList({a});
  list.ClickOnly(1);
  // S2 leaves the registry while the list is open.
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->RemoveSection(s2));
  EXPECT_FALSE(AssignSection(list, {a}));
  EXPECT_EQ(a->GetSection(), s1);
  // A deleted element keeps what it had.
  list = FillSectionList({a, b});
  list.ClickOnly(0);
  ElementDB::Instance()->DeleteLineElements({b});
  AssignSection(list, {a, b});
  EXPECT_EQ(b->GetSection(), nullptr);
}

TEST_F(ElementListAssignmentTest, DamperSetsGoToEveryKind) {
  LineElement* bc = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* damper = Line(kDamper, 8, 0, 0, 12, 0, 0);
  auto* vdp = new VelocityDepProperties("V1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
  VelocityDepPropertiesFactory::Instance()->AddProperties(vdp);
  // Nothing selected: the full list, nothing checked, OK changes nothing.
  AssignmentList list = FillVDPList({});
  EXPECT_EQ(list.items, std::vector<std::string>{"V1"});
  EXPECT_FALSE(AssignVDP(list, {}));
  list = FillVDPList({bc, damper});
  list.ClickOnly(0);
  EXPECT_TRUE(AssignVDP(list, {bc, damper}));
  EXPECT_EQ(bc->GetVelocityDepProperties(), vdp);
  EXPECT_EQ(damper->GetVelocityDepProperties(), vdp);
  EXPECT_EQ(FillVDPList({damper}).checked, std::vector<bool>{true});
}

TEST_F(ElementListAssignmentTest, JointAndPanelSets) {
  JointElement* j1 = Joint(0);
  JointElement* j2 = Joint(5);
  auto* jep = new JointElementProperties("J1", "ROTATIONAL_SPRING");
  JointElementPropertiesFactory::Instance()->AddProperties(jep);
  j1->SetProperties(jep);
  j2->SetProperties(jep);
  // With no set defined the list is empty and OK releases every joint's set.
  JointElementPropertiesFactory::Instance()->Clear();
  AssignmentList list = FillJEPList({j1, j2});
  EXPECT_EQ(list.Count(), 0);
  AssignJEP(list, {j1, j2});
  EXPECT_EQ(j1->GetProperties(), nullptr);
  EXPECT_EQ(j2->GetProperties(), nullptr);

  PanelElement* p1 = Panel(0);
  PanelElement* p2 = Panel(3);
  std::vector<PanelElementProperties*> sets;
  for (const char* t : {"P1", "P2", "P3", "P4"}) {
    sets.push_back(new PanelElementProperties(t));
    PanelElementPropertiesFactory::Instance()->AddProperties(sets.back());
  }
  list = FillPEPList({p1, p2});
  list.ToggleCheck(1);
  list.ToggleCheck(3);
  AssignPEP(list, {p1, p2});
  EXPECT_EQ(p1->GetProperties(), sets[3]);
  EXPECT_EQ(p2->GetProperties(), sets[3]);
}

TEST_F(ElementListAssignmentTest, GroupsAndTheShownGroups) {
  ForceGpDB* forces = ForceGpDB::Instance();
  forces->AddGroup("G1");
  forces->AddGroup("G2");
  JointElement* joint = Joint(0);
  PanelElement* panel = Panel(0);
  LineElement* line = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  GroupSelection selection{{}, {panel}, {joint}};
  AssignmentList list = FillForceGroupList(selection);
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  AbsGroup* g1 = AssignForceGroup(list, selection);
  ASSERT_EQ(g1, forces->FindGroup("G1"));
  EXPECT_EQ(panel->GetForceGroup(), g1);
  EXPECT_TRUE(g1->Joints().empty());

  // None shown: the group alone; nothing checked: none; two shown: all.
  std::vector<AbsGroup*> shown;
  UpdateShownGroups(shown, *forces, g1);
  EXPECT_EQ(shown, std::vector<AbsGroup*>{g1});
  list = FillForceGroupList({{line}, {}, {}});
  EXPECT_EQ(list.CheckedCount(), 0);
  EXPECT_EQ(AssignForceGroup(list, {{line}, {}, {}}), nullptr);
  UpdateShownGroups(shown, *forces, nullptr);
  EXPECT_TRUE(shown.empty());
  shown = {g1, g1};
  UpdateShownGroups(shown, *forces, nullptr);
  EXPECT_EQ(shown, forces->GetGroups("All Groups"));
  EXPECT_EQ(shown.size(), 2u);

  // The one selected element's group is checked; energy groups reach joints.
  EXPECT_EQ(FillForceGroupList({{}, {panel}, {}}).checked, (std::vector<bool>{true, false}));
  EnergyGpDB::Instance()->AddGroup("E1");
  list = FillEnergyGroupList(selection);
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  AbsGroup* e1 = AssignEnergyGroup(list, selection);
  EXPECT_EQ(joint->GetEnergyGroup(), e1);
  EXPECT_EQ(panel->GetEnergyGroup(), e1);
}

}  // namespace
