/*
 * Drives the node restraint dialog through the main form's actions and checks both what its
 * widgets show and what ends up in the nodes' dofCodes. A test fills form->selection, triggers an
 * action and reads the pointer the form keeps to its dialog; once the dialog has closed and
 * FreeClosed has run, that pointer is null again. Codes and radio ids map onto each other: -1 is
 * button 2, kLinkedDof is button 1 and 0 is button 0.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "../GeometryDialogFixture.h"
#include "dialogs/assign/TAssignNodeRestraintForm.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

class TAssignNodeRestraintFormTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 4, 8}, {0, 3}, {0, 4});
    nodes = NodeDB::Instance();
    n1 = nodes->FindOrAddNodeAt(0, 0, 0);
    n1->SetName("N1");
    n4 = nodes->FindOrAddNodeAt(4, 0, 0);
    n4->SetName("N4");
    n40 = nodes->FindOrAddNodeAt(8, 0, 0);
    n40->SetName("N40");
  }
  TAssignNodeRestraintForm* Open(std::vector<Node*> selected, QAction* action) {
    form->selection.whole.nodes = std::move(selected);
    action->trigger();
    return form->AssignNodeRestraintForm;
  }
  // checkedId gives -1 for a group with no button checked, so -1 here means "no common value" and
  // not a restrained direction.
  static std::array<int, 6> Kinds(TAssignNodeRestraintForm* d) {
    std::array<int, 6> kinds{};
    for (int dof = 0; dof < 6; ++dof) kinds[dof] = d->RadioButtons[dof]->checkedId();
    return kinds;
  }
  NodeDB* nodes = nullptr;
  Node* n1 = nullptr;
  Node* n4 = nullptr;
  Node* n40 = nullptr;
};

TEST_F(TAssignNodeRestraintFormTest, OpensFromBothItemsCaptionedAndShowsTheNode) {
  EXPECT_EQ(Open({}, form->AssignNodeDOF), nullptr);
  // One code of each kind, giving the ids {2, 1, 0, 0, 0, 0} below. The linked direction also
  // needs a link name, which its combo box shows.
  n1->dofCodes = {-1, kLinkedDof, 0, 0, 0, 0};
  n1->SetLinkName(1, "N4");
  TAssignNodeRestraintForm* one = Open({n1}, form->AssignNodeDOF);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->windowTitle(), "N1");
  EXPECT_EQ(Kinds(one), (std::array<int, 6>{2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(one->ComboBoxes[1]->currentText(), "N4");
  EXPECT_TRUE(one->ComboBoxes[1]->isEnabled());
  EXPECT_FALSE(one->ComboBoxes[0]->isEnabled());
  // The combo boxes share one list of the prime nodes.
  EXPECT_EQ(one->ComboBoxes[0]->model(), one->ComboBoxes[5]->model());
  EXPECT_EQ(one->ComboBoxes[0]->count(), 3);
  one->close();
  FreeClosed();

  // n1 still holds -1 and kLinkedDof from above while n4 and n40 were left alone, so the first two
  // directions disagree and the other four are 0 throughout.
  TAssignNodeRestraintForm* three = Open({n1, n4, n40}, form->PopupAssignNodeDOF);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->windowTitle(), "Set Node Degrees of Freedom");
  // UX and UY differ among the nodes: no button chosen there.
  EXPECT_EQ(Kinds(three), (std::array<int, 6>{-1, -1, 0, 0, 0, 0}));
  EXPECT_EQ(three->ComboBoxes[2]->currentText(), "");
}

TEST_F(TAssignNodeRestraintFormTest, FastSetAndOkApplyToEveryNode) {
  TAssignNodeRestraintForm* d = Open({n1, n40}, form->AssignNodeDOF);
  ASSERT_NE(d, nullptr);
  // Links direction 4 first, so that the fast set has something to undo: its button must go back
  // to 0 and its combo box must be disabled again.
  d->RadioButtons[4]->button(1)->click();
  EXPECT_TRUE(d->ComboBoxes[4]->isEnabled());
  d->SpeedButton2->click();  // "Pin"
  EXPECT_EQ(Kinds(d), (std::array<int, 6>{2, 2, 2, 0, 0, 0}));
  for (QComboBox* combo : d->ComboBoxes) EXPECT_FALSE(combo->isEnabled());
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(form->AssignNodeRestraintForm, nullptr);
  EXPECT_EQ(n1->dofCodes, (std::array<int, 6>{-1, -1, -1, 0, 0, 0}));
  EXPECT_EQ(n40->dofCodes, n1->dofCodes);
  EXPECT_TRUE(form->selection.whole.nodes.empty());
}

TEST_F(TAssignNodeRestraintFormTest, BadLinkKeepsTheDialogAndResetClosesIt) {
  TAssignNodeRestraintForm* d = Open({n40}, form->AssignNodeDOF);
  ASSERT_NE(d, nullptr);
  d->RadioButtons[0]->button(1)->click();
  d->ComboBoxes[0]->setEditText("N 4");
  d->BitBtn1->click();
  // Frees any closed dialog before the pointer is tested, so a dialog that had wrongly closed
  // would show up as null.
  FreeClosed();
  ASSERT_NE(form->AssignNodeRestraintForm, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Tag!"});
  EXPECT_EQ(n40->dofCodes, (std::array<int, 6>{}));
  d->ComboBoxes[0]->setEditText("N4");
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(n40->dofCodes[0], kLinkedDof);
  EXPECT_EQ(n40->LinkName(0), "N4");

  // Left open on purpose: CloseAllExecute has to close it without OK being pressed.
  ASSERT_NE(Open({n1}, form->AssignNodeDOF), nullptr);
  ASSERT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_EQ(form->AssignNodeRestraintForm, nullptr);
}

}  // namespace
