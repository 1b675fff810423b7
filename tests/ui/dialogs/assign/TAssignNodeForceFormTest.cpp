/*
 * Follows nodal loads from the dialog's cells into the load map of each selected node. The fixture
 * gives the first node a DL load and leaves the second without one, so one OK shows both adding to
 * a load and starting from nothing. The load case factory is shared with the dialog, which lets
 * the tests see whether typing a name registers a case.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../GeometryDialogFixture.h"
#include "dialogs/assign/TAssignNodeForceForm.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/LoadCaseFactory.h"

namespace {

class TAssignNodeForceFormTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 4, 8}, {0, 3}, {0, 4});
    n1 = NodeDB::Instance()->FindOrAddNodeAt(0, 0, 0);
    n1->SetName("N1");
    n2 = NodeDB::Instance()->FindOrAddNodeAt(4, 0, 0);
    n2->SetName("N2");
    cases = LoadCaseFactory::Instance();
    n1->SetNodalLoad(cases->GetLoadCase("DL"), {1, 2, 3, 0, 0, 0});
    // Asking for the case by name registers it, so that the list has a case to leave out.
    cases->GetLoadCase("GUI_AREA_LOAD_DL");
  }
  TAssignNodeForceForm* Open(std::vector<Node*> selected, QAction* action) {
    form->selection.whole.nodes = std::move(selected);
    action->trigger();
    return form->AssignNodeForceForm;
  }
  Node* n1 = nullptr;
  Node* n2 = nullptr;
  LoadCaseFactory* cases = nullptr;
};

TEST_F(TAssignNodeForceFormTest, OpensCaptionedAndShowsTheChosenCase) {
  EXPECT_EQ(Open({}, form->AssignNodeForce), nullptr);
  TAssignNodeForceForm* d = Open({n1}, form->PopupAssignNodeForce);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "N1");
  EXPECT_EQ(d->ComboBox1->currentText(), "");
  EXPECT_EQ(d->RadioGroup1->checkedId(), 1);
  EXPECT_EQ(d->LabeledEdits[0]->text(), "0");
  // The area-load case is not listed.
  EXPECT_EQ(d->ComboBox1->findText("GUI_AREA_LOAD_DL"), -1);
  // Choosing the case refills the cells from the node: 0 without a case becomes 1., 2., 3. and
  // then 0. for the zero terms.
  d->ComboBox1->setCurrentIndex(d->ComboBox1->findText("DL"));
  EXPECT_EQ(d->LabeledEdits[0]->text(), "1.");
  EXPECT_EQ(d->LabeledEdits[2]->text(), "3.");
  EXPECT_EQ(d->LabeledEdits[5]->text(), "0.");
  // Typing makes no case.
  d->ComboBox1->setEditText("D");
  // "D" is only the start of "DL", so it must neither match that case nor keep its numbers in the
  // cells.
  EXPECT_EQ(d->LabeledEdits[0]->text(), "0");
  EXPECT_FALSE(cases->HasLoadCase("D"));
  d->close();
  FreeClosed();
  TAssignNodeForceForm* two = Open({n1, n2}, form->AssignNodeForce);
  EXPECT_EQ(two->windowTitle(), "Nodal Loads");
}

TEST_F(TAssignNodeForceFormTest, OkAddsShowsTheCaseAndEmptyCaseStays) {
  TAssignNodeForceForm* d = Open({n1, n2}, form->AssignNodeForce);
  ASSERT_NE(d, nullptr);
  d->BitBtn1->click();
  FreeClosed();
  ASSERT_NE(form->AssignNodeForceForm, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Please select a load case."});
  d->ComboBox1->setEditText("DL");
  // Button 0 adds to the present load; the dialog opens with button 1 checked.
  d->RadioGroup1->button(0)->click();
  QTest::keyClicks(d->LabeledEdits[0], "0");  // "00"
  d->LabeledEdits[1]->clear();
  QTest::keyClicks(d->LabeledEdits[1], "4");
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(form->AssignNodeForceForm, nullptr);
  EXPECT_EQ(n1->nodalLoads.at("DL")[0], 1);
  // The present 2 plus the typed 4 makes 6, while "00" reads as zero and leaves the 1 above alone.
  // The second node had no DL load and ends with 4.
  EXPECT_EQ(n1->nodalLoads.at("DL")[1], 6);
  EXPECT_EQ(n2->nodalLoads.at("DL")[1], 4);
  EXPECT_TRUE(form->display.DisplayNodalLoad);
  EXPECT_TRUE(form->selection.whole.nodes.empty());
}

}  // namespace
