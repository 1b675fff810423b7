/*
 * Checks the editor for the members of one diaphragm, which holds its display texts (tag, master,
 * slaves, node choices) next to the model. SetConstraint has to come first, since it fills those
 * texts; Add, Delete and Reset then work on node names, change the constraint and bring the texts
 * up to date. Each test compares both sides, the texts and the constraint's real member list,
 * along with the notices the user got.
 */
#include "editing/ConstraintMembership.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EditingFixture.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

// D1: master N1, slaves N3 and N2 at Y = 3; N5 on that floor is free; N6 of
// the floor belongs to D2; N7 lies on another floor.
class ConstraintMembershipTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    NodeDB* nodes = NodeDB::Instance();
    const float xs[] = {0, 10, 20, 30, 40, 50, 60};
    for (int k = 0; k < 7; ++k) {
      n[k] = nodes->FindOrAddNodeAt(xs[k], k == 6 ? 6.0f : 3.0f, 0);
      n[k]->SetName("N" + std::to_string(k + 1));
    }
    ConstraintDB* db = ConstraintDB::Instance();
    db->CreateConstraint("D1");
    db->CreateConstraint("D2");
    d1 = db->GetRegistered("D1");
    d2 = db->GetRegistered("D2");
    // Attached as N1, N3, N2 on purpose: the first node becomes master, and the stored order
    // differs from the sorted slave list N2, N3 that the editor shows.
    for (int k : {0, 2, 1}) n[k]->SetConstraint(d1);
    // D2 also takes N4, so two nodes of the floor are occupied by another constraint. Both still
    // appear among the node choices.
    n[5]->SetConstraint(d2);
    n[3]->SetConstraint(d2);
  }
  std::vector<std::string> MemberNames(const Constraint* c) const {
    std::vector<std::string> out;
    for (Node* m : c->GetMembers()) out.push_back(m->Name());
    return out;
  }
  Node* n[7]{};
  Constraint* d1 = nullptr;
  Constraint* d2 = nullptr;
  ConstraintMembership membership;
};

}  // namespace

TEST_F(ConstraintMembershipTest, FillingShowsTheMasterTheSortedSlavesAndTheFloorsNodes) {
  membership.SetConstraint(d1);
  EXPECT_EQ(membership.tag, "D1");
  EXPECT_EQ(membership.master, "N1");
  EXPECT_EQ(membership.slaves, (std::vector<std::string>{"N2", "N3"}));
  EXPECT_EQ(membership.nodeChoices, (std::vector<std::string>{"N1", "N2", "N3", "N4", "N5", "N6"}));

  // Lone has a member but was never registered in ConstraintDB, and for such a constraint the
  // texts must come out empty, clearing what D1 had filled in.
  Constraint lone("Lone");
  n[6]->SetConstraint(&lone);
  membership.SetConstraint(&lone);
  EXPECT_EQ(membership.tag, "");
  EXPECT_EQ(membership.master, "");
  EXPECT_TRUE(membership.nodeChoices.empty());
  EXPECT_TRUE(membership.slaves.empty());
  // Lone is a local object, so N7 must let go of it before the test ends, or the node would keep a
  // pointer to a destroyed constraint.
  n[6]->ReleaseConstraint();
}

TEST_F(ConstraintMembershipTest, AddRefusesMembersOfAnyConstraintAndAppendsAFreeNode) {
  membership.SetConstraint(d1);
  EXPECT_FALSE(membership.Add("N1"));
  EXPECT_FALSE(membership.Add("N6"));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Unavailable! NODE: N1 Belongs to CONSTRAINT: D1",
                                                       "Unavailable! NODE: N6 Belongs to CONSTRAINT: D2"}));
  user.Reset();
  EXPECT_TRUE(membership.Add("N5"));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Add a node to this constraint successfully!"});
  EXPECT_EQ(MemberNames(d1), (std::vector<std::string>{"N1", "N3", "N2", "N5"}));
  EXPECT_EQ(membership.slaves, (std::vector<std::string>{"N2", "N3", "N5"}));
  EXPECT_EQ(n[4]->GetConstraint(), d1);

  user.Reset();
  // N5 is now a listed slave, and adding it again is refused silently, as are an unknown and an
  // empty name. The master N1 is not in the slave list and did get a notice above.
  EXPECT_FALSE(membership.Add("N5"));
  EXPECT_FALSE(membership.Add("Nobody"));
  EXPECT_FALSE(membership.Add(""));
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(d1->MemberCount(), 4);
}

TEST_F(ConstraintMembershipTest, DeleteRemovesListedSlavesOnlyAndKeepsTheMaster) {
  membership.SetConstraint(d1);
  EXPECT_FALSE(membership.Delete("N1"));
  EXPECT_FALSE(membership.Delete("N5"));
  EXPECT_TRUE(user.entries.empty());
  // Set by hand so that the check after the deletion can tell that leaving a constraint does not
  // touch the codes.
  n[2]->dofCodes[0] = kRestrainedDof;
  EXPECT_TRUE(membership.Delete("N3"));
  EXPECT_TRUE(membership.Delete("N2"));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>(2, "Remove the node form this constraint successfully!")));
  EXPECT_EQ(MemberNames(d1), std::vector<std::string>{"N1"});
  EXPECT_EQ(n[2]->GetConstraint(), nullptr);
  EXPECT_EQ(n[2]->dofCodes[0], kRestrainedDof);  // codes stay
  EXPECT_TRUE(membership.slaves.empty());
  EXPECT_TRUE(ConstraintDB::Instance()->IsRegistered("D1"));
}

TEST_F(ConstraintMembershipTest, ResetAsksByNameReleasesEveryMemberAndEmptiesTheTexts) {
  membership.SetConstraint(d1);
  user.ScriptAnswers({false});
  EXPECT_FALSE(membership.Reset());
  EXPECT_EQ(d1->MemberCount(), 3);
  // The one scripted answer was used up by the refusal above; with none left, the fake user
  // agrees.
  EXPECT_TRUE(membership.Reset());
  EXPECT_EQ(user.Confirmations(), (std::vector<std::string>(2, "Reset this ConstrintD1?")));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  EXPECT_EQ(d1->MemberCount(), 0);
  EXPECT_EQ(n[0]->GetConstraint(), nullptr);
  EXPECT_TRUE(ConstraintDB::Instance()->IsRegistered("D1"));
  EXPECT_EQ(membership.tag, "");
  EXPECT_TRUE(membership.slaves.empty());
  EXPECT_TRUE(membership.nodeChoices.empty());
  // Written by name only from now on.
  std::ostringstream os;
  d1->Write(os);
  EXPECT_EQ(os.str(), "GUI_Constraint  Diaphragm  D1\n");
}
