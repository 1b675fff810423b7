/*
 * Exercises ApplyConstraint and ListConstraintItems, through which a user gives the nodes of a
 * story plane to a diaphragm. The fixture builds four nodes and an empty D1 for each test, which
 * then passes in a constraint, a master name and the candidate nodes. Results are read from the
 * record the constraint writes, from the nodes' own constraint and dofCodes, and from the
 * questions and notices the scripted user collects. A refusal must return false, leave the model
 * as it was and say why.
 */
#include "editing/ConstraintAssignment.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EditingFixture.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"

namespace {

// A story plane at Y = 3 with the nodes A (0, 0), B (6, 0), C (6, 6) and
// D (0, 6) in it, unconstrained and fully restrained.
class ConstraintAssignmentTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    GridDB::Instance()->SetXZGrid(1, 6, 1, 6);
    GridDB::Instance()->SetStoryGrid(1, 3, 3);
    NodeDB* nodes = NodeDB::Instance();
    const float at[4][2] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
    const char* names[4] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      n[i] = nodes->FindOrAddNodeAt(at[i][0], 3, at[i][1]);
      n[i]->SetName(names[i]);
      // Starting at -1 everywhere makes a freed DOF visible: a diaphragm member must end as {0,
      // -1, 0, -1, 0, -1}, so entries 0, 2 and 4 change.
      n[i]->dofCodes = {-1, -1, -1, -1, -1, -1};
    }
    ElementDB::Instance()->SetView(kPlaneStory, 2);
    db = ConstraintDB::Instance();
    db->CreateConstraint("D1");
    d1 = db->GetRegistered("D1");
  }
  // The written record shows the order of the members too: the name after D1 is the master and the
  // slaves follow it.
  static std::string Record(const Constraint* c) {
    std::ostringstream os;
    c->Write(os);
    return os.str();
  }
  Node* n[4]{};
  ConstraintDB* db = nullptr;
  Constraint* d1 = nullptr;
};

TEST_F(ConstraintAssignmentTest, MasterFirstThenTheCandidatesInOrder) {
  user.ScriptAnswers({true});
  ASSERT_TRUE(ApplyConstraint(d1, "B", {n[0], n[1], n[2]}));
  EXPECT_EQ(Record(d1), "Constraint  Diaphragm  D1  B  A  C  \n");
  EXPECT_EQ(user.Confirmations(),
            std::vector<std::string>{"Do you want to restrain the DOFs(UY, RX, RZ) of the master node?"});
  EXPECT_EQ(n[1]->dofCodes, (std::array<int, 6>{0, -1, 0, -1, 0, -1}));
  for (Node* node : {n[0], n[2]}) EXPECT_EQ(node->dofCodes, (std::array<int, 6>{0, -1, 0, -1, 0, -1}));
  EXPECT_EQ(n[3]->GetConstraint(), nullptr);
}

// D is a member beforehand, so it stays master although B is named; B then leads the candidates as
// a slave, which gives D, B, A.
TEST_F(ConstraintAssignmentTest, OneMemberStaysMaster) {
  n[3]->SetConstraint(d1);
  user.ScriptAnswers({false});
  ASSERT_TRUE(ApplyConstraint(d1, "B", {n[0], n[1]}));
  EXPECT_EQ(Record(d1), "Constraint  Diaphragm  D1  D  B  A  \n");
  EXPECT_EQ(n[3]->dofCodes, (std::array<int, 6>{0, -1, 0, -1, 0, -1}));
}

TEST_F(ConstraintAssignmentTest, OneCandidateTakesThePlaneByX) {
  Constraint* other = (db->CreateConstraint("D9"), db->GetRegistered("D9"));
  n[2]->SetConstraint(other);
  // With one candidate the call widens the choice itself, to free nodes at another X than B's 6.
  ASSERT_TRUE(ApplyConstraint(d1, "B", {n[1]}));
  // B, then the free nodes at X 0 (A, D); C stays in D9.
  EXPECT_EQ(Record(d1), "Constraint  Diaphragm  D1  B  A  D  \n");
  EXPECT_EQ(n[2]->GetConstraint(), other);
}

TEST_F(ConstraintAssignmentTest, OneCandidateOnAPlaneAtOneXDoesNothing) {
  for (int i : {1, 2}) NodeDB::Instance()->RemoveNode(n[i]);
  // B and C stood at X 6, so A and D, both at X 0, are what the plane holds when it is selected
  // again.
  ElementDB::Instance()->SetView(kPlaneStory, 2);
  EXPECT_FALSE(ApplyConstraint(d1, "A", {n[0]}));
  EXPECT_FALSE(d1->HasMembers());
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No constraint was assigned: the nodes of this story plane all "
                                                     "stand at one X coordinate, and a rigid diaphragm spans a "
                                                     "floor."});
}

TEST_F(ConstraintAssignmentTest, RefusedChoicesChangeNothing) {
  // N9 is the master of another diaphragm: typing its name must not pull it
  // out.
  Node* n9 = NodeDB::Instance()->FindOrAddNodeAt(3, 3, 3);
  n9->SetName("N9");
  db->CreateConstraint("D2");
  Constraint* d2 = db->GetRegistered("D2");
  n9->SetConstraint(d2);
  n[3]->SetConstraint(d2);
  // Each refusal tells the user why nothing was assigned.
  auto refused = [this](Constraint* chosen, const std::string& master, const std::string& why) {
    SCOPED_TRACE(why);
    user.Reset();
    EXPECT_FALSE(ApplyConstraint(chosen, master, {n[0], n[1]}));
    EXPECT_EQ(user.Notices(), std::vector<std::string>{"No constraint was assigned: " + why + "."});
  };
  refused(d1, "N9", "the master node \"N9\" is none of the nodes the list offers");
  refused(d1, "", "no master node is named");
  // A diaphragm of two members already, none ticked, a removed one.
  refused(d2, "A", "the constraint D2 has its members already");
  refused(nullptr, "A", "no constraint is ticked");
  // D1 goes last because the earlier cases need it registered. The pointer is still used below, so
  // the test relies on the object outliving its registration.
  db->DeleteConstraint("D1");
  refused(d1, "A", "the constraint D1 is no longer defined");
  EXPECT_EQ(n9->GetConstraint(), d2);
  EXPECT_FALSE(d1->HasMembers());
  EXPECT_EQ(d2->MemberCount(), 2);
  EXPECT_EQ(n[0]->dofCodes, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(user.Confirmations().empty());
}

// A diaphragm with two members stays in the list but is disabled, in line with ApplyConstraint
// refusing such a one.
TEST_F(ConstraintAssignmentTest, ItemsGreyDiaphragmsOfTwoMembers) {
  db->CreateConstraint("D2");
  n[0]->SetConstraint(db->GetRegistered("D2"));
  n[1]->SetConstraint(db->GetRegistered("D2"));
  const std::vector<ConstraintItem> items = ListConstraintItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].name, "D1");
  EXPECT_TRUE(items[0].enabled);
  EXPECT_EQ(items[1].name, "D2");
  EXPECT_FALSE(items[1].enabled);
}

}  // namespace
