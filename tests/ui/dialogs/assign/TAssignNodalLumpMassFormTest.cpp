/*
 * Checks that the lumped mass dialog loads a node's six masses into its cells and writes them back
 * to the selected nodes on OK. The opening helper takes the action as a parameter, so the tests
 * can compare the menu entry with the pop-up one.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../GeometryDialogFixture.h"
#include "dialogs/assign/TAssignNodalLumpMassForm.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

class TAssignNodalLumpMassFormTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 4, 8}, {0, 3}, {0, 4});
    n1 = NodeDB::Instance()->FindOrAddNodeAt(0, 0, 0);
    n1->SetName("N1");
    n2 = NodeDB::Instance()->FindOrAddNodeAt(4, 0, 0);
    n2->SetName("N2");
  }
  TAssignNodalLumpMassForm* Open(std::vector<Node*> selected, QAction* action) {
    form->selection.whole.nodes = std::move(selected);
    action->trigger();
    return form->AssignNodalLumpMassForm;
  }
  Node* n1 = nullptr;
  Node* n2 = nullptr;
};

TEST_F(TAssignNodalLumpMassFormTest, OpensCaptionedWithTheNodesMasses) {
  EXPECT_EQ(Open({}, form->AssignNodeMass), nullptr);
  TAssignNodalLumpMassForm* none = Open({n1}, form->AssignNodeMass);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->windowTitle(), "Assign Nodal Lumped Masses");
  EXPECT_EQ(none->LabeledEdits[4]->text(), "0.");
  none->close();
  // Freeing the first dialog before the mass changes lets the next opening fill a new one.
  FreeClosed();
  n1->mass = {2, 0, 0, 0, 0, 0};
  TAssignNodalLumpMassForm* d = Open({n1}, form->PopupAssignNodeMass);
  // The same single node gave the general caption through the other action; the pop-up action puts
  // the node's name there.
  EXPECT_EQ(d->windowTitle(), "N1");
  EXPECT_EQ(d->LabeledEdits[0]->text(), "2.");
}

TEST_F(TAssignNodalLumpMassFormTest, OkAppliesAndABadNumberKeepsTheDialog) {
  TAssignNodalLumpMassForm* d = Open({n1, n2}, form->AssignNodeMass);
  ASSERT_NE(d, nullptr);
  // Typed keys go in beside the text already there, so the cell is emptied first.
  d->LabeledEdits[1]->clear();
  QTest::keyClicks(d->LabeledEdits[1], "x");
  d->BitBtn1->click();
  FreeClosed();
  ASSERT_NE(form->AssignNodalLumpMassForm, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value: the mass UY \"x\" is not a number."});
  // One bad cell stops the whole assignment, although the other five hold valid numbers.
  EXPECT_FALSE(n1->HasMass());
  d->LabeledEdits[1]->clear();
  QTest::keyClicks(d->LabeledEdits[1], "3");
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(form->AssignNodalLumpMassForm, nullptr);
  EXPECT_EQ(n1->mass, (std::vector<double>{0, 3, 0, 0, 0, 0}));
  EXPECT_EQ(n2->mass, n1->mass);
}

}  // namespace
