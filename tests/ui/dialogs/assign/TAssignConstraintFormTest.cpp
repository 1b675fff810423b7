/*
 * Drives the rigid diaphragm dialog from a node selection in the story plane to the members of the
 * chosen constraint. The fixture names three nodes and registers two empty constraints, and its
 * opening helper sets the selection, fires the menu action and hands back the dialog pointer, null
 * when the action refused. A refused action is checked through the notices the user got, an
 * accepted one through the nodes and the constraint after OK.
 */
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "../GeometryDialogFixture.h"
#include "dialogs/assign/TAssignConstraintForm.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "ui/MenuItems.h"

namespace {

// Story Y = 3 with nodes A (0, 0), B (4, 0) and C (4, 4); the story plane is
// the working plane.
class TAssignConstraintFormTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 4}, {0, 3}, {0, 4});
    NodeDB* nodes = NodeDB::Instance();
    a = nodes->FindOrAddNodeAt(0, 3, 0);
    a->SetName("A");
    b = nodes->FindOrAddNodeAt(4, 3, 0);
    b->SetName("B");
    c = nodes->FindOrAddNodeAt(4, 3, 4);
    c->SetName("C");
    db = ConstraintDB::Instance();
    db->CreateConstraint("D1");
    db->CreateConstraint("D2");
    // The index counts from 1: in {0, 3} the second level is Y = 3, where the three nodes lie.
    ElementDB::Instance()->SetView(kPlaneStory, 2);
  }
  TAssignConstraintForm* Open(std::vector<Node*> inPlane) {
    form->selection.inPlane.nodes = std::move(inPlane);
    form->AssignRigidDiaphragm->trigger();
    return form->AssignConstraintForm;
  }
  Node* a = nullptr;
  Node* b = nullptr;
  Node* c = nullptr;
  ConstraintDB* db = nullptr;
};

TEST_F(TAssignConstraintFormTest, OnlyOnAStoryPlane) {
  ASSERT_EQ(ItemAt(form->MainPopupMenu, {"Assign Constraint (Rigid Diaphragm)"}), form->AssignRigidDiaphragm);
  ElementDB::Instance()->SetView(kPlaneX, 1);
  EXPECT_EQ(Open({a, b}), nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The view plane must be Y Direction!"});
  ElementDB::Instance()->SetView(kPlaneStory, 2);
  // Only constrained nodes selected: nothing opens, the user is told why,
  // and the selection stays.
  Constraint* d2 = db->GetRegistered("D2");
  // The node must join D2 before the action fires, since the refusal depends on the selection
  // holding no free node.
  a->SetConstraint(d2);
  user.Reset();
  EXPECT_EQ(Open({a}), nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No constraint was assigned: every selected node of the plane "
                                                     "already belongs to a constraint."});
  EXPECT_EQ(form->selection.inPlane.nodes, std::vector<Node*>{a});
}

TEST_F(TAssignConstraintFormTest, CheckedItemAndCandidateMasterMakeTheDiaphragm) {
  Node* n9 = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 4);
  n9->SetName("N9");
  Constraint* d2 = db->GetRegistered("D2");
  n9->SetConstraint(d2);
  // With a second node D2 has two members, so its row comes up greyed while the empty D1 can still
  // be checked.
  NodeDB::Instance()->FindOrAddNodeAt(2, 3, 2)->SetConstraint(d2);
  TAssignConstraintForm* d = Open({a, b, c});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Assign Constraint");
  EXPECT_EQ(d->ComboBox1->currentText(), "A");
  ASSERT_EQ(d->CheckListBox1->count(), 2);
  EXPECT_FALSE(d->CheckListBox1->item(1)->flags() & Qt::ItemIsEnabled);

  // The greyed item cannot be checked; OK then does nothing.
  d->CheckListBox1->setCurrentRow(1);
  d->CheckListBox1Click();
  EXPECT_EQ(d->CheckListBox1->item(1)->checkState(), Qt::Unchecked);
  d->CheckListBox1->setCurrentRow(0);
  d->CheckListBox1Click();
  EXPECT_EQ(d->CheckListBox1->item(0)->checkState(), Qt::Checked);
  // A typed master of another diaphragm takes nothing.
  d->ComboBox1->setEditText(QStringLiteral("N9"));
  d->ApplyConstraint();
  EXPECT_FALSE(db->GetRegistered("D1")->HasMembers());
  EXPECT_EQ(n9->GetConstraint(), d2);

  d->ComboBox1->setEditText(QStringLiteral("B"));
  // The answer is queued before the click because click() runs the OK handler before it returns.
  user.ScriptAnswers({true});
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(form->AssignConstraintForm, nullptr);
  const Constraint* d1 = db->GetRegistered("D1");
  // The master comes first and the others keep their selection order: {a, b, c} with master B
  // gives {b, a, c}.
  EXPECT_EQ(d1->GetMembers(), (std::vector<Node*>{b, a, c}));
  EXPECT_EQ(b->dofCodes, (std::array<int, 6>{0, -1, 0, -1, 0, -1}));
  EXPECT_TRUE(form->selection.inPlane.nodes.empty());
}

}  // namespace
