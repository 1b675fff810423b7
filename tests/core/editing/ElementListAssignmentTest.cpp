/*
 * Drives the list dialogs that give selected elements a section, a property set or a group,
 * without opening a window. A test registers entries in the singleton factories and group
 * databases, builds an AssignmentList from a selection with a Fill call, changes its ticks as
 * clicks would, and hands it with the selection to the matching Assign call. Results are read from
 * the returned outcome, the pointers the elements hold and the notices collected in user. Rows
 * follow registration order in these tests, so a row index stands for the entry registered at that
 * position.
 */
#include "editing/ElementListAssignment.h"
#include "editing/ShownGroups.h"

#include <gtest/gtest.h>

#include <functional>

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
  // Registers a rectangular section under the tag and returns the pointer, so a test can compare
  // it with what an element holds. The factory receives the raw pointer and no test deletes it.
  // Call order matters: S1, S2 and S3 become rows 0, 1 and 2.
  SectionFlyweight* Section(const char* tag) {
    auto* s = new RectSectionFlyweight(tag, 0.6, 0.4);
    SectionFlyweightFactory::Instance()->AddSection(s);
    return s;
  }
};

// Checks the list's own rules with no elements involved. Rows are appended unticked, and of two
// clicks in a row only the second leaves a tick, because ClickOnly on row 2 clears row 1.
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
  // ToggleCheck alone can leave two ticks, here on rows 0 and 2. ApplyCheckRule brings the list
  // back to one and keeps the row just toggled, not the one ticked earlier, so a single-choice
  // list needs it after a toggle.
  list.ApplyCheckRule();
  EXPECT_EQ(list.checked, (std::vector<bool>{true, false, false}));
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  EXPECT_EQ(list.CheckedCount(), 0);
  EXPECT_EQ(list.current, -1);
  // Free toggles (panel list): the last checked wins at the scan.
  list.ToggleCheck(1);
  list.ToggleCheck(2);
  // Row 0 is unticked, so putting current there shows that the expected 2 comes from the scan over
  // the ticks on rows 1 and 2, not from a value the toggles left behind.
  list.current = 0;
  list.TakeLastChecked();
  EXPECT_EQ(list.current, 2);
}

TEST_F(ElementListAssignmentTest, SectionSkipsDampers) {
  LineElement* bc = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* truss = Line(kTruss, 4, 0, 0, 8, 0, 0);
  LineElement* damper = Line(kDamper, 8, 0, 0, 12, 0, 0);
  SectionFlyweight* s1 = Section("S1");
  // No element holds S2. It puts a row between S1 and S3, so a mix-up of rows would show.
  Section("S2");
  SectionFlyweight* s3 = Section("S3");
  bc->SetSection(s1);
  truss->SetSection(s1);
  damper->SetSection(s3);
  // With several elements selected nothing starts ticked, even though two of the three share S1.
  AssignmentList list = FillSectionList({bc, truss, damper});
  EXPECT_EQ(list.items, (std::vector<std::string>{"S1", "S2", "S3"}));
  EXPECT_EQ(list.CheckedCount(), 0);

  // One element with its section: checked, and OK keeps it.
  bc->SetSection(s3);
  list = FillSectionList({bc});
  EXPECT_EQ(list.checked, (std::vector<bool>{false, false, true}));
  // No click comes before this call: the tick that FillSectionList set for the lone element is
  // enough for kAssigned, and the element gets its own section again.
  EXPECT_EQ(AssignSection(list, {bc}), ListOutcome::kAssigned);
  EXPECT_EQ(bc->GetSection(), s3);
  // A clicked item goes to everything but the damper.
  list = FillSectionList({bc, truss, damper});
  // Row 0 is S1. The beam-column moves from S3 to S1, the truss already had S1, and the damper
  // still holding S3 shows that it was skipped. The skip raises no notice, since other elements
  // took the section.
  list.ClickOnly(0);
  EXPECT_EQ(AssignSection(list, {bc, truss, damper}), ListOutcome::kAssigned);
  EXPECT_EQ(bc->GetSection(), s1);
  EXPECT_EQ(truss->GetSection(), s1);
  EXPECT_EQ(damper->GetSection(), s3);
  EXPECT_TRUE(user.Notices().empty());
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
  // Row 1 still names S2 although the section is gone, so the assignment has to check the registry
  // at OK and not rely on what was true when the list was filled.
  EXPECT_EQ(AssignSection(list, {a}), ListOutcome::kNothing);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Nothing was assigned: the section S2 is no longer defined."});
  EXPECT_EQ(a->GetSection(), s1);
  // A deleted element keeps what it had.
  list = FillSectionList({a, b});
  list.ClickOnly(0);
  ElementDB::Instance()->DeleteLineElements({b});
  // Element a already holds S1, so b is the telling one: it never had a section and must still
  // hold null after a call that names it.
  AssignSection(list, {a, b});
  EXPECT_EQ(b->GetSection(), nullptr);
}

// The beam-column receives the set because a damper is selected with it. A selection of line
// elements without a damper is refused, as the table of cases in a later test shows with bc2.
TEST_F(ElementListAssignmentTest, DamperSetsGoToEveryKindWhenADamperIsAmongThem) {
  LineElement* bc = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* damper = Line(kDamper, 8, 0, 0, 12, 0, 0);
  auto* vdp = new VelocityDepProperties("V1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
  VelocityDepPropertiesFactory::Instance()->AddProperties(vdp);
  // An empty selection still lists V1: the rows come from the factory, and the selection matters
  // for the ticks.
  AssignmentList list = FillVDPList({});
  EXPECT_EQ(list.items, std::vector<std::string>{"V1"});
  list = FillVDPList({bc, damper});
  list.ClickOnly(0);
  EXPECT_EQ(AssignVDP(list, {bc, damper}), ListOutcome::kAssigned);
  EXPECT_EQ(bc->GetVelocityDepProperties(), vdp);
  EXPECT_EQ(damper->GetVelocityDepProperties(), vdp);
  EXPECT_EQ(FillVDPList({damper}).checked, std::vector<bool>{true});
}

TEST_F(ElementListAssignmentTest, JointAndPanelSets) {
  JointElement* j1 = Joint(0);
  JointElement* j2 = Joint(5);
  auto* jep = new JointElementProperties("J1", "ROTATIONAL_SPRING");
  JointElementPropertiesFactory::Instance()->AddProperties(jep);
  AssignmentList list = FillJEPList({j1, j2});
  // Joint sets are single choice, so the toggle is followed by the check rule.
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  EXPECT_EQ(AssignJEP(list, {j1, j2}), ListOutcome::kAssigned);
  EXPECT_EQ(j1->GetProperties(), jep);
  EXPECT_EQ(j2->GetProperties(), jep);

  PanelElement* p1 = Panel(0);
  PanelElement* p2 = Panel(3);
  std::vector<PanelElementProperties*> sets;
  for (const char* t : {"P1", "P2", "P3", "P4"}) {
    // The pointers are kept in registration order, which makes sets[i] the entry behind row i.
    sets.push_back(new PanelElementProperties(t));
    PanelElementPropertiesFactory::Instance()->AddProperties(sets.back());
  }
  list = FillPEPList({p1, p2});
  // Both ticks stay because no check rule is applied to the panel list. AssignPEP takes the last
  // ticked row: of rows 1 and 3 that is sets[3], tagged P4, and both panels get it.
  list.ToggleCheck(1);
  list.ToggleCheck(3);
  EXPECT_EQ(AssignPEP(list, {p1, p2}), ListOutcome::kAssigned);
  EXPECT_EQ(p1->GetProperties(), sets[3]);
  EXPECT_EQ(p2->GetProperties(), sets[3]);
}

// Every list dialog on two elements that hold an entry each: nothing is
// ticked on filling, and OK changes nothing but says why; so does OK with
// an empty registry or with nothing selected.
TEST_F(ElementListAssignmentTest, OkWithNothingTickedChangesNothingInEveryListDialog) {
  LineElement* bc = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* damper = Line(kDamper, 8, 0, 0, 12, 0, 0);
  PanelElement* panel = Panel(0);
  JointElement* joint = Joint(6);
  SectionFlyweight* s1 = Section("S1");
  auto* vdp = new VelocityDepProperties("V1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
  VelocityDepPropertiesFactory::Instance()->AddProperties(vdp);
  auto* jep = new JointElementProperties("J1", "ROTATIONAL_SPRING");
  JointElementPropertiesFactory::Instance()->AddProperties(jep);
  auto* pep = new PanelElementProperties("P1");
  PanelElementPropertiesFactory::Instance()->AddProperties(pep);
  ForceGpDB::Instance()->AddGroup("G1");
  EnergyGpDB::Instance()->AddGroup("E1");
  // The element setters want the concrete group type. A static_cast checks nothing at run time, so
  // each database must be asked for its own kind of group.
  auto* g1 = static_cast<ForceGroup*>(ForceGpDB::Instance()->FindGroup("G1"));
  auto* e1 = static_cast<EnergyGroup*>(EnergyGpDB::Instance()->FindGroup("E1"));
  LineElement* bc2 = Line(kBeamColumn, 0, 3, 0, 4, 3, 0);
  JointElement* joint2 = Joint(9);
  PanelElement* panel2 = Panel(3);
  // Two holders are needed here. For a lone element the Fill call would tick the entry it holds,
  // and OK would then assign it instead of answering kNothing.
  for (LineElement* e : {bc, bc2}) {
    e->SetSection(s1);
    e->SetForceGroup(g1);
    e->SetEnergyGroup(e1);
  }
  damper->SetVelocityDepProperties(vdp);
  bc->SetVelocityDepProperties(vdp);
  for (JointElement* j : {joint, joint2}) j->SetProperties(jep);
  for (PanelElement* p : {panel, panel2}) p->SetProperties(pep);
  // What each element holds, to see that nothing changed.
  auto held = [&] {
    // Pointers of unrelated types are gathered as const void* so that one vector comparison covers
    // them all. The elements are captured by reference and read again at each call.
    return std::vector<const void*>{bc->GetSection(),     bc2->GetSection(),     bc->GetVelocityDepProperties(),
                                    damper->GetVelocityDepProperties(), joint->GetProperties(),
                                    joint2->GetProperties(), panel->GetProperties(), panel2->GetProperties(),
                                    bc->GetForceGroup(),   bc2->GetForceGroup(),  bc->GetEnergyGroup(),
                                    bc2->GetEnergyGroup()};
  };
  const std::vector<const void*> before = held();

  struct Case {
    const char* dialog;
    std::function<ListOutcome()> ok;
    const char* notice;
  };
  // The three lists are line elements, panels and joints, in that order. The lambdas below refer
  // to this object, so it must live as long as the cases.
  const GroupSelection two{{bc, bc2}, {}, {}};
  // Each ok runs a whole dialog pass, from Fill to Assign, at the moment the loop calls it, so no
  // ticks carry over between cases. Some of the later cases do tick a row and are refused for the
  // kind of element selected.
  const Case cases[] = {
      {"section", [&] { AssignmentList l = FillSectionList({bc, bc2}); return AssignSection(l, {bc, bc2}); },
       "Nothing was assigned: no section is ticked."},
      {"damper set", [&] { AssignmentList l = FillVDPList({bc, damper}); return AssignVDP(l, {bc, damper}); },
       "Nothing was assigned: no velocity-dependent property set is ticked."},
      {"joint set", [&] { AssignmentList l = FillJEPList({joint, joint2}); return AssignJEP(l, {joint, joint2}); },
       "Nothing was assigned: no joint element property set is ticked."},
      {"panel set", [&] { AssignmentList l = FillPEPList({panel, panel2}); return AssignPEP(l, {panel, panel2}); },
       "Nothing was assigned: no panel element property set is ticked."},
      {"force group", [&] { AssignmentList l = FillForceGroupList(two); return AssignForceGroup(l, two).outcome; },
       "Nothing was assigned: no force group is ticked."},
      {"energy group", [&] { AssignmentList l = FillEnergyGroupList(two); return AssignEnergyGroup(l, two).outcome; },
       "Nothing was assigned: no energy group is ticked."},
      // A plain click on a group's text makes it current, not ticked.
      {"force group, text clicked",
       [&] {
         AssignmentList l = FillForceGroupList(two);
         // Moves current without ticking the row. The group assignment must go by the ticks, or
         // this click would assign G1.
         l.current = 0;
         return AssignForceGroup(l, two).outcome;
       },
       "Nothing was assigned: no force group is ticked."},
      // Nothing of the element's kind: sections skip dampers, damper sets
      // are kept for dampers only, force groups hold no joint element.
      {"section on dampers",
       [&] { AssignmentList l = FillSectionList({damper}); l.ClickOnly(0); return AssignSection(l, {damper}); },
       "Nothing was assigned: sections go to beam-columns and trusses, and every selected line element is a "
       "damper."},
      {"damper set on a beam-column",
       [&] { AssignmentList l = FillVDPList({bc2}); l.ClickOnly(0); return AssignVDP(l, {bc2}); },
       "Nothing was assigned: velocity-dependent properties are kept for dampers only, and no selected line "
       "element is a damper."},
      {"force group on joints",
       [&] {
         const GroupSelection joints{{}, {}, {joint}};
         AssignmentList l = FillForceGroupList(joints);
         // G1 really is ticked here, so the refusal rests on the selection alone.
         l.ToggleCheck(0);
         l.ApplyCheckRule();
         return AssignForceGroup(l, joints).outcome;
       },
       "Nothing was assigned: force groups hold line elements and panels, and only joint elements are selected."},
      {"damper set, nothing selected", [&] { AssignmentList l = FillVDPList({}); return AssignVDP(l, {}); },
       "Nothing was assigned: no line element is selected."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    // Notices pile up until Reset. Without it the comparison with a single expected notice would
    // fail from the second case on.
    user.Reset();
    EXPECT_EQ(c.ok(), ListOutcome::kNothing);
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(held(), before);
  }

  // With an empty registry nothing can be ticked: OK changes nothing.
  JointElementPropertiesFactory::Instance()->Clear();
  PanelElementPropertiesFactory::Instance()->Clear();
  user.Reset();
  // With no rows at all the reason changes: the notice says that no set is defined, not that none
  // is ticked.
  AssignmentList list = FillJEPList({joint, joint2});
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(AssignJEP(list, {joint, joint2}), ListOutcome::kNothing);
  list = FillPEPList({panel});
  EXPECT_EQ(AssignPEP(list, {panel}), ListOutcome::kNothing);
  // There is no Reset between the two calls, so both notices are present, in call order.
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{"Nothing was assigned: no joint element property set is defined.",
                                      "Nothing was assigned: no panel element property set is defined."}));
  EXPECT_EQ(joint->GetProperties(), jep);
  EXPECT_EQ(panel->GetProperties(), pep);
}

// Releasing stays where the dialog offers it: unticking the ticked item under
// the check-box rule (joint sets, groups) or by a double click (panel sets).
TEST_F(ElementListAssignmentTest, UntickingTheTickedItemReleases) {
  JointElement* joint = Joint(0);
  PanelElement* panel = Panel(0);
  LineElement* line = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  auto* jep = new JointElementProperties("J1", "ROTATIONAL_SPRING");
  JointElementPropertiesFactory::Instance()->AddProperties(jep);
  auto* pep = new PanelElementProperties("P1");
  PanelElementPropertiesFactory::Instance()->AddProperties(pep);
  ForceGpDB::Instance()->AddGroup("G1");
  auto* g1 = static_cast<ForceGroup*>(ForceGpDB::Instance()->FindGroup("G1"));
  joint->SetProperties(jep);
  panel->SetProperties(pep);
  line->SetForceGroup(g1);

  AssignmentList list = FillJEPList({joint});
  ASSERT_EQ(list.checked, std::vector<bool>{true});
  // A list with no tick is ambiguous: the user chose nothing, or took the choice away. The
  // released flag tells them apart, giving kReleased and a null pointer here but kNothing and
  // unchanged elements in the test above.
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  EXPECT_TRUE(list.released);
  EXPECT_EQ(AssignJEP(list, {joint}), ListOutcome::kReleased);
  EXPECT_EQ(joint->GetProperties(), nullptr);

  list = FillPEPList({panel});
  list.ToggleCheck(0);
  list.current = 0;
  list.ApplyCheckRule();
  EXPECT_EQ(AssignPEP(list, {panel}), ListOutcome::kReleased);
  EXPECT_EQ(panel->GetProperties(), nullptr);

  // Unticked, then ticked again: assigned, not released.
  const GroupSelection one{{line}, {}, {}};
  list = FillForceGroupList(one);
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  // The second toggle ticks G1 again, and the rule must then withdraw the release noted after the
  // first one.
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  EXPECT_FALSE(list.released);
  EXPECT_EQ(AssignForceGroup(list, one).group, g1);
  // The same list is used again after an assignment. Unticking G1 now releases the line from it,
  // and the empty notice list at the end shows that releasing is silent.
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  const GroupOutcome released = AssignForceGroup(list, one);
  EXPECT_EQ(released.outcome, ListOutcome::kReleased);
  EXPECT_EQ(released.group, nullptr);
  EXPECT_EQ(line->GetForceGroup(), nullptr);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ElementListAssignmentTest, GroupsAndTheShownGroups) {
  ForceGpDB* forces = ForceGpDB::Instance();
  forces->AddGroup("G1");
  forces->AddGroup("G2");
  JointElement* joint = Joint(0);
  PanelElement* panel = Panel(0);
  LineElement* line = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  // A panel and a joint together: the force group takes the panel and passes over the joint
  // without refusing, unlike a selection of joints alone.
  GroupSelection selection{{}, {panel}, {joint}};
  AssignmentList list = FillForceGroupList(selection);
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  AbsGroup* g1 = AssignForceGroup(list, selection).group;
  ASSERT_EQ(g1, forces->FindGroup("G1"));
  EXPECT_EQ(panel->GetForceGroup(), g1);
  EXPECT_TRUE(g1->Joints().empty());

  // None shown: the group alone; released: none; two shown: all.
  std::vector<AbsGroup*> shown;
  UpdateShownGroups(shown, *forces, g1);
  EXPECT_EQ(shown, std::vector<AbsGroup*>{g1});
  UpdateShownGroups(shown, *forces, nullptr);
  EXPECT_TRUE(shown.empty());
  // G1 listed twice counts as two shown groups. The update then answers with all groups, G1 and
  // G2, even though the group passed in is null.
  shown = {g1, g1};
  UpdateShownGroups(shown, *forces, nullptr);
  EXPECT_EQ(shown, forces->GetGroups("All Groups"));
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(FillForceGroupList({{line}, {}, {}}).CheckedCount(), 0);

  // The one selected element's group is checked; energy groups reach joints.
  EXPECT_EQ(FillForceGroupList({{}, {panel}, {}}).checked, (std::vector<bool>{true, false}));
  EnergyGpDB::Instance()->AddGroup("E1");
  // The same selection as for the force group, but an energy group takes the joint as well as the
  // panel.
  list = FillEnergyGroupList(selection);
  list.ToggleCheck(0);
  list.ApplyCheckRule();
  AbsGroup* e1 = AssignEnergyGroup(list, selection).group;
  EXPECT_EQ(joint->GetEnergyGroup(), e1);
  EXPECT_EQ(panel->GetEnergyGroup(), e1);
}

}  // namespace
