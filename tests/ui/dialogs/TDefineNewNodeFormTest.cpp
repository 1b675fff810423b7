/*
 * Drives the new-node dialog against a model of three nodes, one of them named N4 and selected.
 * SetUp fills the node store before it triggers the action that opens the dialog, so the boxes
 * already list those nodes when a test begins. The tests type and click in the widgets, then read
 * the result from the node store, from the text it writes and from the notices and confirmations
 * that the recording user port collects. A confirmation with no scripted answer counts as yes.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <sstream>

#include "GeometryDialogFixture.h"
#include "dialogs/TDefineNewNodeForm.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

class TDefineNewNodeFormTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 2, 4}, {0, 3}, {0, 4});
    NodeDB* nodes = NodeDB::Instance();
    for (float x : {0.0f, 4.0f}) nodes->FindOrAddNodeAt(x, 0, 0);
    nodes->FindOrAddNodeAt(2, 3, 0)->SetName("N4");
    // With the counter fixed at 30 the next node must get number 31, which the copy test checks.
    nodes->nodeCounter = 30;
    // The selection has to hold something before the dialog opens, or the check that a successful
    // OK empties it would prove nothing.
    form->selection.whole.nodes = {nodes->FindNode("N4")};
    form->DrawaNode1->trigger();
    dialog = form->DefineNewNodeForm;
  }
  TDefineNewNodeForm* dialog = nullptr;
};

}  // namespace

TEST_F(TDefineNewNodeFormTest, OpensWithStartTextsAndTheNodeNamesInSevenBoxes) {
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Define a New Node");
  EXPECT_EQ(dialog->XEdit->text(), "1");
  EXPECT_EQ(dialog->YEdit->text(), "1");
  EXPECT_EQ(dialog->ZEdit->text(), "1");
  // Three entries for the three nodes of SetUp, with no choice made yet although N4 is selected.
  EXPECT_EQ(dialog->CopyComboBox->count(), 3);
  EXPECT_EQ(dialog->CopyComboBox->currentText(), "");
  for (int dof = 0; dof < 6; ++dof) {
    EXPECT_EQ(dialog->DofNodeBoxes[dof]->count(), 3);
    EXPECT_EQ(dialog->DofNodeBoxes[dof]->itemText(2), "N4");
    // Choice 0 leaves the node box disabled and the group teal. Below, choice 2 turns the group
    // red, and choice 1 turns it olive and enables the box.
    EXPECT_EQ(dialog->DofChoices[dof]->checkedId(), 0);
    EXPECT_FALSE(dialog->DofNodeBoxes[dof]->isEnabled());
    EXPECT_EQ(dialog->DofGroups[dof]->palette().color(QPalette::Window), QColor(0, 0x80, 0x80));
  }
  dialog->DofChoices[1]->button(2)->click();
  EXPECT_EQ(dialog->DofGroups[1]->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
  dialog->DofChoices[1]->button(1)->click();
  EXPECT_EQ(dialog->DofGroups[1]->palette().color(QPalette::Window), QColor(0x80, 0x80, 0));
  EXPECT_TRUE(dialog->DofNodeBoxes[1]->isEnabled());
}

TEST_F(TDefineNewNodeFormTest, ABlankInTheTagIsRemovedWithOneIncorrectFormat) {
  ASSERT_NE(dialog, nullptr);
  // The keys arrive one at a time, so the blank is taken out right after "N" and the 9 that
  // follows still lands in the field.
  QTest::keyClicks(dialog->Edit1, "N 9");
  EXPECT_EQ(dialog->Edit1->text(), "N9");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Incorrect Format"});
}

TEST_F(TDefineNewNodeFormTest, ACopyOfN4AddsN40LinkedToItAndASecondOkIsADuplicate) {
  ASSERT_NE(dialog, nullptr);
  // Choosing a node copies its coordinates (2, 3, 0) and switches all six degrees of freedom to
  // choice 1 with that node as their partner.
  dialog->CopyComboBox->setCurrentText("N4");
  EXPECT_EQ(dialog->XEdit->text(), "2");
  EXPECT_EQ(dialog->YEdit->text(), "3");
  EXPECT_EQ(dialog->ZEdit->text(), "0");
  for (int dof = 0; dof < 6; ++dof) {
    EXPECT_EQ(dialog->DofChoices[dof]->checkedId(), 1);
    EXPECT_EQ(dialog->DofNodeBoxes[dof]->currentText(), "N4");
    EXPECT_TRUE(dialog->DofNodeBoxes[dof]->isEnabled());
  }
  dialog->Edit1->setText("N40");
  dialog->BitBtn1->click();
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Add the new node to your model?"});
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Add the new node sucessfully!"});
  Node* added = NodeDB::Instance()->FindNode("N40");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->number, 31);
  std::ostringstream os;
  NodeDB::Instance()->Write(os);
  // After the tag N40 come six names, one for each degree of freedom, all linked to N4.
  EXPECT_NE(os.str().find("DOF  N40 N4  N4 N4 N4 N4 N4 \n"), std::string::npos);
  // The selection was emptied, and the dialog stays open as it was.
  EXPECT_TRUE(form->selection.whole.nodes.empty());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Edit1->text(), "N40");
  // The boxes are not refilled.
  EXPECT_EQ(dialog->CopyComboBox->count(), 3);

  user.Reset();
  dialog->BitBtn1->click();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Duplicatec Tag!"});
  // Three nodes from SetUp and N40 make four, so the refused second OK added none.
  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 4u);
}

TEST_F(TDefineNewNodeFormTest, TagsTheFileCannotCarryAndCancelAddNothing) {
  ASSERT_NE(dialog, nullptr);
  dialog->Edit1->setText("N,9");
  dialog->BitBtn1->click();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Tag!"});
  // The tag is checked before the question is put, so a bad one gives a notice and no
  // confirmation.
  EXPECT_TRUE(user.Confirmations().empty());
  user.Reset();
  dialog->Edit1->setText("N9");
  user.ScriptAnswers({false});
  dialog->BitBtn1->click();
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(NodeDB::Instance()->FindNode("N9"), nullptr);
  // A coordinate that does not convert is named, and nothing is asked.
  user.Reset();
  dialog->XEdit->setText("abc");
  dialog->BitBtn1->click();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The X \"abc\" is not a number."});
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_EQ(NodeDB::Instance()->FindNode("N9"), nullptr);
  // Close All closes the dialog.
  user.ScriptAnswers({true});
  // QPointer turns null when the dialog is destroyed, so it can be tested where the raw pointer
  // would dangle.
  QPointer<TDefineNewNodeForm> alive(dialog);
  ASSERT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_FALSE(alive);
}
