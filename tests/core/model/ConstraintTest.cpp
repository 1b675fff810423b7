/*
 * Exercises a list of registered pointers, a diaphragm constraint with its member nodes, and the
 * registry that owns constraints by name. Nodes and constraints point at each other: linking a
 * node lists it in the constraint, and the constraint's level and written line come from its
 * members. The registry reports the outcome of a call in its `found` flag, so tests read it
 * straight after the call. Setting a view selects the visible constraints, the last of which is
 * the current one. Removed constraints stay allocated until DestroyUnlisted.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "support/ModelFixture.h"

namespace {

// Short names keep the six-code arrays readable. Index 1, 3 and 5 are UY, RX and RZ, the three
// that the question below names.
constexpr int R = kRestrainedDof;
constexpr int F = kFreeDof;
using Codes = std::array<int, 6>;

// Compared character for character, so the missing blank before the parenthesis matters.
const char* const kMasterQuestion = "Do you want to restrain the DOFs(UY, RX, RZ) of the master node?";

// Returns the registry's whole output, so a comparison also covers line order, blanks and the
// final newline.
std::string Written(const ConstraintDB* db) {
  std::ostringstream os;
  db->Write(os);
  return os.str();
}

// --- the registration list ---------------------------------------------------

TEST(MemberListTest, KeepsOrderThroughRemovalsAndCompaction) {
  // Sized once and not resized afterwards, because the list holds the addresses of these elements.
  std::vector<int> items(200);
  MemberList<int> list;
  for (int& i : items) list.Add(&i);
  list.Add(&items[5]);  // a second entry of the same object

  // Remove most of the front, forcing compactions on the way.
  for (int k = 0; k < 150; ++k)
    if (k != 5) list.Remove(&items[k]);
  // 201 entries less 149 removals (0 to 149 without 5) leaves 52.
  EXPECT_EQ(list.size(), 52u);
  EXPECT_EQ(list.Front(), &items[5]);
  EXPECT_EQ(list.Count(&items[5]), 2u);

  // The two entries of item 5 keep their own places, one ahead of items 150 to 199 and one behind
  // them.
  std::vector<int*> expected{&items[5]};
  for (int k = 150; k < 200; ++k) expected.push_back(&items[k]);
  expected.push_back(&items[5]);
  EXPECT_EQ(list.ToVector(), expected);

  // One call takes out both entries of the object, hence the size of 50 below, and a second call
  // finds nothing.
  EXPECT_TRUE(list.Remove(&items[5]));
  EXPECT_FALSE(list.Remove(&items[5]));
  EXPECT_EQ(list.Front(), &items[150]);
  EXPECT_EQ(list.size(), 50u);

  // Removed and added again: one entry, at the end.
  list.Add(&items[0]);
  EXPECT_EQ(list.ToVector().back(), &items[0]);
  EXPECT_EQ(list.Count(&items[0]), 1u);

  for (int k = 150; k < 200; ++k) list.Remove(&items[k]);
  list.Remove(&items[0]);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.Front(), nullptr);
  // An emptied list must still accept entries and give the right front.
  list.Add(&items[1]);
  EXPECT_EQ(list.Front(), &items[1]);
}

// --- Constraint --------------------------------------------------------------

TEST(ConstraintTest, ReleaseNodesClearsLinksAndMembers) {
  Constraint c("D1");
  Node a(1, 0, 120, 0), b(2, 40, 120, 0);
  a.SetConstraint(&c);
  b.SetConstraint(&c);
  // The node linked first is the master; the elevation is the members' Y.
  EXPECT_EQ(c.Master(), &a);
  EXPECT_FLOAT_EQ(c.GetElevation(), 120);
  // Both directions have to be cleared: the member list and the link each node holds back to the
  // constraint.
  c.ReleaseNodes();
  EXPECT_FALSE(c.HasMembers());
  EXPECT_EQ(a.GetConstraint(), nullptr);
  EXPECT_EQ(b.GetConstraint(), nullptr);
}

// No member and one member give the same GUI_Constraint line, so a lone member's name is not
// saved. From two on the names follow, each with two blanks after it, even the last.
TEST(ConstraintTest, WritesMembersOnlyWithMoreThanOne) {
  Constraint c("D1");
  Node a(1, 0, 0, 0), b(2, 0, 0, 0);
  std::ostringstream none, one, two;
  c.Write(none);
  a.SetConstraint(&c);
  c.Write(one);
  b.SetConstraint(&c);
  c.Write(two);
  EXPECT_EQ(none.str(), "GUI_Constraint  Diaphragm  D1\n");
  EXPECT_EQ(one.str(), "GUI_Constraint  Diaphragm  D1\n");
  EXPECT_EQ(two.str(), "Constraint  Diaphragm  D1  N1  N2  \n");
}

// A line that two blanks between words would make longer than a reader
// takes whole (1999 characters) is written with one blank between words.
TEST(ConstraintTest, AMemberListTooLongForTwoBlanksIsWrittenWithOne) {
  Constraint c("D1");
  std::vector<std::unique_ptr<Node>> members;
  std::string expected = "Constraint Diaphragm D1";
  // The names N1 to N400 take 18 + 270 + 1204 = 1492 characters. With one blank before each and
  // the 23 characters in front the line has 1915; with two blanks it would have 2319, over the
  // limit.
  for (int k = 1; k <= 400; ++k) {
    members.push_back(std::make_unique<Node>(k, 0, 0, 0));
    members.back()->SetConstraint(&c);
    expected += " " + members.back()->Name();
  }
  std::ostringstream out;
  c.Write(out);
  // Unlike the form with two blanks, this one has no blank at the end of the line.
  EXPECT_EQ(out.str(), expected + "\n");
  EXPECT_LE(expected.size(), 1999u);
}

// `c` is declared before `nodes`, so it is destroyed after them and the nodes' links stay valid
// while they go.
class DiaphragmRestraintTest : public ModelFixture {
 protected:
  // The codes are set before the symbol update, which would otherwise work from the old ones. The
  // node at X 0 is linked first and so is the master.
  void Fill(const Codes& codes) {
    for (int i = 0; i < 3; ++i) {
      nodes.push_back(std::make_unique<Node>(i + 1, 40.0f * i, 120, 0));
      nodes.back()->dofCodes = codes;
      nodes.back()->UpdateSupportSymbol();
      nodes.back()->SetConstraint(&c);
    }
  }
  Constraint c{"D1"};
  std::vector<std::unique_ptr<Node>> nodes;
};

TEST_F(DiaphragmRestraintTest, FreeNodesAnsweredOk) {
  Fill({F, F, F, F, F, F});
  // The answer must be queued before the call, which asks its question while it runs.
  user.ScriptAnswers({true});
  c.ApplyDiaphragmRestraints();

  ASSERT_EQ(user.entries.size(), 1u);
  EXPECT_EQ(user.entries[0].kind, RecordingUserPort::Entry::kConfirm);
  EXPECT_EQ(user.entries[0].text, kMasterQuestion);
  EXPECT_EQ(user.entries[0].title, "Please note!");
  // OK restrains UY, RX and RZ of the master alone; the other members keep their codes.
  EXPECT_EQ(nodes[0]->dofCodes, (Codes{F, R, F, R, F, R}));
  EXPECT_EQ(nodes[1]->dofCodes, (Codes{F, F, F, F, F, F}));
  EXPECT_EQ(nodes[2]->dofCodes, (Codes{F, F, F, F, F, F}));
}

TEST_F(DiaphragmRestraintTest, FreeNodesAnsweredCancel) {
  Fill({F, F, F, F, F, F});
  user.ScriptAnswers({false});
  c.ApplyDiaphragmRestraints();
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{kMasterQuestion});
  for (const auto& n : nodes) EXPECT_EQ(n->dofCodes, (Codes{F, F, F, F, F, F}));
}

// The diaphragm frees UX, UZ and RY of each fixed node. UY, RX and RZ are restrained already, so
// the answer has nothing left to change.
TEST_F(DiaphragmRestraintTest, FixedNodesEndAlikeWhateverTheAnswer) {
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer ? "OK" : "Cancel");
    // The constraint outlives each round, and destroying a node does not take it off the member
    // list. Releasing first keeps dead pointers out of the second round.
    for (auto& n : nodes) n->ReleaseConstraint();
    nodes.clear();
    user.Reset();
    Fill({R, R, R, R, R, R});
    // Makes sure the symbol is there at the start, so that the zero checked below proves a change.
    ASSERT_EQ(nodes[0]->supportFlag, 1);
    user.ScriptAnswers({answer});
    c.ApplyDiaphragmRestraints();
    EXPECT_EQ(user.Confirmations().size(), 1u);
    for (const auto& n : nodes) {
      EXPECT_EQ(n->dofCodes, (Codes{F, R, F, R, F, R}));
      // The fixed-support symbols are gone with the restraints.
      EXPECT_EQ(n->supportFlag, 0);
      EXPECT_EQ(n->symbolCode1, 0);
    }
  }
}

TEST_F(DiaphragmRestraintTest, EmptyConstraintAsksNothing) {
  c.ApplyDiaphragmRestraints();
  EXPECT_TRUE(user.entries.empty());
}

// --- ConstraintDB -------------------------------------------------------------

class ConstraintDBTest : public ModelFixture {
 protected:
  // Two nodes at level y in a new registered constraint.
  Constraint* Floor(const std::string& name, float y) {
    // The name must be new: with a registered one, the nodes would join the existing constraint.
    // Node numbers run on across floors, so a second floor gets N3 and N4.
    db->CreateConstraint(name);
    Constraint* c = db->GetRegistered(name);
    for (int i = 0; i < 2; ++i) {
      nodes.push_back(std::make_unique<Node>(static_cast<int>(nodes.size()) + 1, 40.0f * i, y, 0));
      nodes.back()->SetConstraint(c);
    }
    return c;
  }

  ConstraintDB* db = ConstraintDB::Instance();
  std::vector<std::unique_ptr<Node>> nodes;
};

// After a create, `found` means the name was already taken. Names compare by exact case, so D1 and
// d1 live side by side.
TEST_F(ConstraintDBTest, CreateRefusesADuplicateNameButNotAnotherCase) {
  db->CreateConstraint("D1");
  EXPECT_FALSE(db->found);
  Constraint* first = db->LastCreated();
  db->CreateConstraint("D1");
  EXPECT_TRUE(db->found);
  // A refused create leaves the last created constraint as it was.
  EXPECT_EQ(db->LastCreated(), first);
  db->CreateConstraint("d1");
  EXPECT_FALSE(db->found);
  EXPECT_EQ(db->GetConstraintNames(), (std::vector<std::string>{"D1", "d1"}));
  EXPECT_EQ(db->GetRegistered("D1"), first);
  EXPECT_NE(db->GetRegistered("d1"), first);
  EXPECT_TRUE(user.entries.empty());
}

TEST_F(ConstraintDBTest, DeleteKeepsAConstraintWithMembers) {
  Constraint* c = Floor("D1", 120);
  db->CreateConstraint("D2");

  db->DeleteConstraint("D1");
  // Here `found` says only that the name exists; the constraint is kept because it has members.
  // IsRegistered tells whether the delete took place.
  EXPECT_TRUE(db->found);
  EXPECT_TRUE(db->IsRegistered("D1"));

  c->ReleaseNodes();
  db->DeleteConstraint("D1");
  EXPECT_TRUE(db->found);
  EXPECT_FALSE(db->IsRegistered("D1"));
  EXPECT_EQ(db->GetConstraintNames(), std::vector<std::string>{"D2"});
  EXPECT_EQ(Written(db), "GUI_Constraint  Diaphragm  D2\n");

  db->DeleteConstraint("D1");
  EXPECT_FALSE(db->found);

  // The name is free again.
  db->CreateConstraint("D1");
  EXPECT_FALSE(db->found);
  EXPECT_NE(db->GetRegistered("D1"), c);
}

TEST_F(ConstraintDBTest, FindOfAnAbsentNameGivesAnUnregisteredEmptyConstraint) {
  db->CreateConstraint("D1");
  Constraint* d1 = db->FindConstraint("D1");
  EXPECT_TRUE(db->found);
  EXPECT_EQ(d1, db->GetRegistered("D1"));

  // The result is a new constraint, not null, and `found` tells the two outcomes apart. It counts
  // as last created but is neither counted nor written until it is added.
  Constraint* fresh = db->FindConstraint("NEW");
  EXPECT_FALSE(db->found);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Name(), "NEW");
  EXPECT_FALSE(fresh->HasMembers());
  EXPECT_EQ(db->LastCreated(), fresh);
  EXPECT_FALSE(db->IsRegistered("NEW"));
  EXPECT_EQ(db->Count(), 1);
  EXPECT_EQ(Written(db), "GUI_Constraint  Diaphragm  D1\n");

  // The reset destroys it; the registry forgets it was last created.
  db->Clear();
  db->DestroyUnlisted();
  EXPECT_EQ(db->LastCreated(), nullptr);
}

TEST_F(ConstraintDBTest, AFoundConstraintCanBeRegisteredLater) {
  Constraint* fresh = db->FindConstraint("NEW");
  db->AddConstraint(fresh);
  EXPECT_FALSE(db->found);
  // The registry takes the very object it is given, not a copy.
  EXPECT_EQ(db->GetRegistered("NEW"), fresh);
  // Offering it once more is a duplicate that changes nothing.
  db->AddConstraint(fresh);
  EXPECT_TRUE(db->found);
  EXPECT_EQ(db->Count(), 1);
}

TEST_F(ConstraintDBTest, AddConstraintRegistersAReadConstraintAndWritesIt) {
  auto* read = new Constraint("F2");
  Node a(1, 0, 200, 0), b(2, 40, 200, 0);
  a.SetConstraint(read);
  b.SetConstraint(read);
  db->AddConstraint(read);  // the registry owns it from here
  EXPECT_FALSE(db->found);
  EXPECT_EQ(db->Constraints(), std::vector<Constraint*>{read});
  EXPECT_EQ(Written(db), "Constraint  Diaphragm  F2  N1  N2  \n");
  // The nodes are locals and die with this test while the registry still holds the constraint, so
  // they are unlinked first.
  read->ReleaseNodes();
}

TEST_F(ConstraintDBTest, RefusedAddReleasesOnlyTheBackLinksToTheRefusedConstraint) {
  Constraint* registered = Floor("D1", 120);
  Node* inRegistered = nodes[0].get();

  Constraint other("D9");
  Node a(10, 0, 120, 0), b(11, 40, 120, 0), elsewhere(12, 80, 120, 0);
  auto refused = std::make_unique<Constraint>("D1");
  a.SetConstraint(refused.get());
  b.SetConstraint(refused.get());
  // Listed in the refused constraint but linked to another one.
  elsewhere.SetConstraint(&other);
  // AddNode only lists the node; its own link still goes to `other`.
  refused->AddNode(&elsewhere);

  // The name D1 is taken, so the add is refused. Links are cleared just for members that point at
  // the refused constraint, and its member list stays whole.
  db->AddConstraint(refused.get());
  EXPECT_TRUE(db->found);
  EXPECT_EQ(db->Count(), 1);
  EXPECT_EQ(db->GetRegistered("D1"), registered);
  EXPECT_EQ(a.GetConstraint(), nullptr);
  EXPECT_EQ(b.GetConstraint(), nullptr);
  EXPECT_EQ(elsewhere.GetConstraint(), &other);
  EXPECT_EQ(refused->GetMembers(), (std::vector<Node*>{&a, &b, &elsewhere}));
  EXPECT_EQ(inRegistered->GetConstraint(), registered);
  EXPECT_EQ(registered->MemberCount(), 2);
  // The caller still owns `refused` and deletes it here.
  refused.reset();
  EXPECT_EQ(Written(db), "Constraint  Diaphragm  D1  N1  N2  \n");
  elsewhere.ReleaseConstraint();
}

TEST_F(ConstraintDBTest, VisibleInTheStoryPlaneOfTheMastersLevel) {
  // Story levels of the start-up grid: 0, 120, 200, 280, 360.
  Floor("LOW", 120.4f);
  Floor("HIGH", 200);
  // LOW lies 0.4 above the level at 120: inside a tolerance of 0.5, outside the 0.3 used further
  // down.
  db->layerTolerance = 0.5f;
  // Story levels count from 1, so 2 is the level at 120 and 3 the one at 200.
  db->SetView(kPlaneStory, 2);
  EXPECT_FLOAT_EQ(db->storyElevation, 120);
  EXPECT_FLOAT_EQ(GridDB::Instance()->currentPlaneCoordinate, 120);
  ASSERT_EQ(db->VisibleConstraints().size(), 1u);
  EXPECT_EQ(db->VisibleConstraints()[0]->Name(), "LOW");
  EXPECT_EQ(db->CurrentConstraint()->Name(), "LOW");

  db->layerTolerance = 0.3f;
  // Setting the tolerance does not refresh the list, so it is recomputed here; SetView does this
  // itself.
  db->UpdateVisibleConstraints();
  EXPECT_TRUE(db->VisibleConstraints().empty());
  EXPECT_EQ(db->CurrentConstraint(), nullptr);

  db->SetView(kPlaneStory, 3);
  EXPECT_EQ(db->CurrentConstraint()->Name(), "HIGH");
}

TEST_F(ConstraintDBTest, CurrentIsTheLastVisibleInRegistrationOrder) {
  Floor("A", 120);
  Floor("B", 120);
  db->SetView(kPlaneStory, 2);
  EXPECT_EQ(db->VisibleConstraints().size(), 2u);
  EXPECT_EQ(db->CurrentConstraint()->Name(), "B");
}

TEST_F(ConstraintDBTest, NothingVisibleOutsideAStoryPlane) {
  Floor("D1", 0);
  db->layerTolerance = 1;
  // Level 1 is elevation 0, where the floor does show. The empty lists that follow are therefore
  // due to the view.
  db->SetView(kPlaneStory, 1);
  ASSERT_EQ(db->VisibleConstraints().size(), 1u);
  for (int type : {kPlaneX, kPlaneZ, kPlaneInclined}) {
    db->SetView(type, 1);
    EXPECT_TRUE(db->VisibleConstraints().empty()) << type;
    EXPECT_EQ(db->CurrentConstraint(), nullptr) << type;
  }
  // A level the grid does not have shows nothing either.
  db->SetView(kPlaneStory, 99);
  EXPECT_TRUE(db->VisibleConstraints().empty());
  // With five levels counted from 1, both 0 and 99 fall outside the grid.
  db->SetView(kPlaneStory, 0);
  EXPECT_TRUE(db->VisibleConstraints().empty());
}

TEST_F(ConstraintDBTest, ASingleMemberIsNeverVisibleAndWrittenByNameOnly) {
  db->CreateConstraint("ONE");
  Node n(1, 0, 120, 0);
  n.SetConstraint(db->GetRegistered("ONE"));
  // The view is at the node's own level, so the constraint is hidden for its member count and not
  // for its height.
  db->SetView(kPlaneStory, 2);
  EXPECT_TRUE(db->VisibleConstraints().empty());
  EXPECT_EQ(Written(db), "GUI_Constraint  Diaphragm  ONE\n");
  n.ReleaseConstraint();
}

TEST_F(ConstraintDBTest, ClearLeavesMemberNodesAlone) {
  // The node store deletes its nodes before the registry is cleared.
  Constraint* c = Floor("D1", 120);
  // Makes the constraint visible and current first, so that Clear has something to reset.
  db->SetView(kPlaneStory, 2);
  // From here the constraint lists destroyed nodes. Clear must not follow those pointers, and the
  // count below reads only the list's length.
  nodes.clear();
  db->Clear();
  EXPECT_TRUE(db->IsEmpty());
  EXPECT_TRUE(db->VisibleConstraints().empty());
  EXPECT_EQ(db->CurrentConstraint(), nullptr);
  EXPECT_EQ(c->MemberCount(), 2);  // alive until DestroyUnlisted
  db->DestroyUnlisted();
}

TEST_F(ConstraintDBTest, MovingANodeBetweenRegisteredConstraints) {
  Constraint* d1 = Floor("D1", 120);
  Constraint* d2 = Floor("D2", 120);
  Node* moved = nodes[0].get();
  // Linking to a new constraint also takes the node off the old one's list and puts it at the end
  // of the new one's.
  moved->SetConstraint(d2);
  EXPECT_EQ(d1->MemberCount(), 1);
  EXPECT_EQ(d2->GetMembers().back(), moved);
  // Constraints with members are written before those without.
  EXPECT_EQ(Written(db), "Constraint  Diaphragm  D2  N3  N4  N1  \nGUI_Constraint  Diaphragm  D1\n");
}

}  // namespace
