/*
 * Checks the dialog that shows and edits the members of one constraint. The fixture names five
 * nodes on one floor, joins three of them to D1, and hands that constraint to a dialog it builds
 * itself. Adding, deleting and resetting go through the buttons; the outcome is read both from the
 * widgets and from the constraint, whose member order differs from the sorted list on screen.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "GeometryDialogFixture.h"
#include "dialogs/TRearrangeConstraintForm.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

// D1: master N1, slaves N3 and N2 on the floor Y = 3, with N5 free there.
class TRearrangeConstraintFormTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 10, 20, 30, 40}, {0, 3}, {0, 10});
    NodeDB* nodes = NodeDB::Instance();
    for (int k = 0; k < 5; ++k) nodes->FindOrAddNodeAt(10.0f * k, 3, 0)->SetName("N" + std::to_string(k + 1));
    ConstraintDB::Instance()->CreateConstraint("D1");
    d1 = ConstraintDB::Instance()->GetRegistered("D1");
    // N3 joins before N2 on purpose of the list check: showing N2 first proves that the slaves are
    // sorted and not listed in joining order.
    for (const char* name : {"N1", "N3", "N2"}) nodes->FindNode(name)->SetConstraint(d1);
    dialog = new TRearrangeConstraintForm(form.get());
    // The constraint is set before the dialog is shown, since the fields, the list and the node
    // box are filled from it.
    dialog->SetConstraint(ConstraintDB::Instance()->FindConstraint("D1"));
    dialog->show();
  }
  std::vector<QString> Listed() const {
    std::vector<QString> out;
    for (int i = 0; i < dialog->ListBox1->count(); ++i) out.push_back(dialog->ListBox1->item(i)->text());
    return out;
  }
  Constraint* d1 = nullptr;
  TRearrangeConstraintForm* dialog = nullptr;
};

}  // namespace

TEST_F(TRearrangeConstraintFormTest, ShowsTagMasterSortedSlavesAndTheFloorsNodes) {
  EXPECT_EQ(dialog->windowTitle(), "Constraint Data");
  EXPECT_EQ(dialog->TagEdit->text(), "D1");
  EXPECT_EQ(dialog->MasterEdit->text(), "N1");
  EXPECT_TRUE(dialog->MasterEdit->isReadOnly());
  EXPECT_EQ(Listed(), (std::vector<QString>{"N2", "N3"}));
  // The box offers all five nodes of the floor, those already in the constraint included.
  EXPECT_EQ(dialog->NodeComboBox->count(), 5);
  EXPECT_EQ(dialog->BitBtn3->toolTip(), "Add");
  EXPECT_EQ(dialog->BitBtn4->toolTip(), "Delete");
  EXPECT_EQ(dialog->SpeedButton4->text(), "RESET");
  // Row 1 is N3 in the sorted list; a double click copies the name of the current row into the
  // node box.
  dialog->ListBox1->setCurrentRow(1);
  dialog->ListBox1DblClick();
  EXPECT_EQ(dialog->NodeComboBox->currentText(), "N3");
}

TEST_F(TRearrangeConstraintFormTest, AddAndDeleteThroughTheButtons) {
  // N1 is already the master, so adding it is refused with a notice that names its constraint.
  dialog->NodeComboBox->setEditText("N1");
  dialog->BitBtn3->click();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Unavailable! NODE: N1 Belongs to CONSTRAINT: D1"});
  user.Reset();
  dialog->NodeComboBox->setEditText("N5");
  dialog->BitBtn3->click();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Add a node to this constraint successfully!"});
  EXPECT_EQ(Listed(), (std::vector<QString>{"N2", "N3", "N5"}));
  // The new member goes to the end of the constraint's own order, while the list on screen stays
  // sorted.
  EXPECT_EQ(d1->GetMembers().back()->Name(), "N5");
  user.Reset();
  // Adding N5 a second time, and then a name that no node carries, both end without a notice,
  // unlike the attempt with the master.
  dialog->BitBtn3->click();
  dialog->NodeComboBox->setEditText("Nobody");
  dialog->BitBtn3->click();
  EXPECT_TRUE(user.entries.empty());

  dialog->NodeComboBox->setEditText("N3");
  dialog->BitBtn4->click();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Remove the node form this constraint successfully!"});
  EXPECT_EQ(Listed(), (std::vector<QString>{"N2", "N5"}));
}

TEST_F(TRearrangeConstraintFormTest, ResetAsksByNameEmptiesEverythingAndCloseAllClosesTheDialog) {
  // One refusal is scripted for the first click. The second click finds no scripted answer left,
  // which the port takes as yes, so the reset goes through.
  user.ScriptAnswers({false});
  dialog->SpeedButton4->click();
  EXPECT_EQ(d1->MemberCount(), 3);
  dialog->SpeedButton4->click();
  // Both clicks ask, with the constraint's tag joined directly to the question.
  EXPECT_EQ(user.Confirmations(), (std::vector<std::string>(2, "Reset this ConstrintD1?")));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  EXPECT_EQ(d1->MemberCount(), 0);
  EXPECT_EQ(dialog->TagEdit->text(), "");
  EXPECT_EQ(dialog->MasterEdit->text(), "");
  // The reset clears the node box as well, although the five nodes still exist.
  EXPECT_EQ(dialog->NodeComboBox->count(), 0);
  EXPECT_EQ(dialog->ListBox1->count(), 0);

  user.ScriptAnswers({true});
  QPointer<TRearrangeConstraintForm> alive(dialog);
  ASSERT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_FALSE(alive);
}
