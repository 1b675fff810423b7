/*
 * Opens the node data viewer for selected nodes and compares its caption, grids and radio buttons
 * with values written straight onto the Node objects. The form opens one window per selected node,
 * while its PointDataForm pointer refers to a single one, the last node's when two are selected.
 * The viewer also has to close when the form emits ModelReset.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "../GeometryDialogFixture.h"
#include "dialogs/assign/TPointDataForm.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/LoadCaseFactory.h"
#include "ui/MenuItems.h"

namespace {

class TPointDataFormTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 4}, {0, 3}, {0, 4});
    // Fractions and a zero together show the number format: 1.5 and 2.25 appear in full, and 0
    // appears as "0." with its point.
    n1 = NodeDB::Instance()->FindOrAddNodeAt(1.5f, 0, 2.25f);
    n1->SetName("N1");
    n2 = NodeDB::Instance()->FindOrAddNodeAt(4, 0, 0);
    n2->SetName("N2");
  }
  Node* n1 = nullptr;
  Node* n2 = nullptr;
};

TEST_F(TPointDataFormTest, OneViewerPerSelectedNode) {
  QAction* item = ItemAt(form->MainPopupMenu, {"Show Details", "Show Node Data"});
  ASSERT_EQ(item, form->ShowPointData);
  form->selection.whole.nodes = {n1, n2};
  item->trigger();
  std::vector<QString> captions;
  // The windows are collected from the form's children because PointDataForm can point to only one
  // of them.
  for (TPointDataForm* v : form->findChildren<TPointDataForm*>()) captions.push_back(v->windowTitle());
  EXPECT_EQ(captions.size(), 2u);
  EXPECT_EQ(form->PointDataForm->windowTitle(), "Node : N2");
}

TEST_F(TPointDataFormTest, ShowsTheStoredData) {
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  // The two cases load different directions with different values, so a grid cell tells which case
  // is shown: row 1 reads -4. for LL and row 0 reads 1. for DL.
  n1->SetNodalLoad(cases->GetLoadCase("LL"), {0, -4, 0, 0, 0, 0});
  n1->SetNodalLoad(cases->GetLoadCase("DL"), {1, 2, 3, 0, 0, 0});
  // Kuz is the third diagonal term and lands in row 2. Kuxuy is not diagonal, so it gets a seventh
  // row, row 6, after the six fixed ones.
  n1->springs = {{"Kuz", 2}, {"Kuxuy", 7}};
  n1->dofCodes = {-1, 0, 0, 0, 0, 0};
  form->selection.whole.nodes = {n1};
  form->ShowPointDataExecute();
  TPointDataForm* v = form->PointDataForm;
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->windowTitle(), "Node : N1");
  EXPECT_EQ(v->LabeledEdit1->text(), "N1");
  EXPECT_EQ(v->PageControl1->currentIndex(), 0);
  EXPECT_EQ(v->StringGrid1->item(0, 1)->text(), "1.5");
  EXPECT_EQ(v->StringGrid1->item(1, 1)->text(), "0.");
  EXPECT_EQ(v->StringGrid1->item(2, 1)->text(), "2.25");
  EXPECT_EQ(v->StringGrid3->item(5, 1)->text(), "0.");
  // Restraints: UX restrained, maroon, the page cannot be changed.
  EXPECT_EQ(v->RadioButtons[0]->checkedId(), 2);
  EXPECT_TRUE(v->RadioGroups[0]->styleSheet().contains("rgb(128,0,0)"));
  EXPECT_FALSE(v->DOF->isEnabled());
  // Loads: opens on LL; DL on choosing it; an unknown case shows nothing.
  EXPECT_EQ(v->ComboBox2->currentText(), "LL");
  EXPECT_EQ(v->StringGrid2->item(1, 1)->text(), "-4.");
  // Index 0 is DL, although LL was stored on the node first.
  v->ComboBox2->setCurrentIndex(0);
  EXPECT_EQ(v->StringGrid2->item(0, 1)->text(), "1.");
  v->ComboBox2->setEditText(QStringLiteral("XX"));
  EXPECT_EQ(v->StringGrid2->item(0, 1)->text(), "");
  // Looking up the unknown case "XX" must not leave an empty load on the node, so the count stays
  // at two.
  EXPECT_EQ(n1->nodalLoads.size(), 2u);
  // Springs: the six diagonal rows, then the coupling term.
  ASSERT_EQ(v->StringGrid4->rowCount(), 7);
  EXPECT_EQ(v->StringGrid4->item(2, 1)->text(), "2.");
  EXPECT_EQ(v->StringGrid4->item(6, 0)->text(), "Kuxuy");
}

TEST_F(TPointDataFormTest, ClosesOnModelReset) {
  form->selection.whole.nodes = {n1};
  form->ShowPointDataExecute();
  ASSERT_NE(form->PointDataForm, nullptr);
  emit form->ModelReset();
  FreeClosed();
  EXPECT_EQ(form->PointDataForm, nullptr);
}

}  // namespace
