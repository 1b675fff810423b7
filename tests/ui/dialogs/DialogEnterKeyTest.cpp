// Enter in an edit field confirms a dialog with OK (or Apply where it has no
// OK) and never presses a preset: Qt lets Enter press the first of a
// dialog's buttons, which in the restraint dialog was "Fixed" and in the
// stiffness dialog a pin preset, undoing what the user had typed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <set>

#include "GeometryDialogFixture.h"
#include "dialogs/DialogDefaultButtons.h"
#include "dialogs/assign/TAssignElementLoadForm.h"
#include "dialogs/assign/TAssignNodeRestraintForm.h"
#include "dialogs/assign/TModifyStiffnessForm.h"
#include "dialogs/define/TListDefinitionForm.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "ui/MenuItems.h"

namespace {

// The buttons of `dialog` itself (not of a dialog inside it).
QList<QPushButton*> OwnButtons(QDialog* dialog) {
  QList<QPushButton*> own;
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    QWidget* owner = b->parentWidget();
    while (owner && !qobject_cast<QDialog*>(owner)) owner = owner->parentWidget();
    if (owner == dialog && b->isVisibleTo(dialog)) own.push_back(b);
  }
  return own;
}

std::string Plain(const QPushButton* b) { return b->text().remove(QLatin1Char('&')).trimmed().toStdString(); }

// The first edit field a user can type in.
QLineEdit* FirstEdit(QDialog* dialog) {
  for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
    if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) return e;
  return nullptr;
}

class DialogEnterKeyTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    OpenModel({0, 4, 8}, {0, 3}, {0, 4});
    NodeDB* nodes = NodeDB::Instance();
    n1 = nodes->FindOrAddNodeAt(0, 0, 0);
    n1->SetName("N1");
    n4 = nodes->FindOrAddNodeAt(4, 0, 0);
    n4->SetName("N4");
    beam = new LineElement(kBeamColumn, n1, n4);
    ElementDB::Instance()->AddLineElement(beam);
    form->selection.whole.nodes = {n1, n4};
    form->selection.whole.lineElements = {beam};
    damper = new LineElement(kDamper, n1, nodes->FindOrAddNodeAt(4, 3, 0));
    ElementDB::Instance()->AddLineElement(damper);
    ElementDB::Instance()->AddPanelElement(kPlaneZ, {n1, n4, nodes->FindOrAddNodeAt(4, 3, 0),
                                                     nodes->FindOrAddNodeAt(0, 3, 0)});
    panel = ElementDB::Instance()->panels.back();
    ElementDB::Instance()->AddJointElements({{nodes->FindOrAddNodeAt(8, 0, 0), nodes->FindOrAddNodeAt(8, 0, 0)}});
    joint = ElementDB::Instance()->joints.back();
  }
  void TearDown() override {
    CloseDialogs();
    GeometryDialogFixture::TearDown();
  }
  void CloseDialogs() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != form.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
    FreeClosed();
  }
  std::vector<QDialog*> VisibleDialogs() {
    std::vector<QDialog*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && !qobject_cast<QMessageBox*>(d))
        out.push_back(d);
    return out;
  }

  Node* n1 = nullptr;
  Node* n4 = nullptr;
  LineElement* beam = nullptr;
  LineElement* damper = nullptr;
  PanelElement* panel = nullptr;
  JointElement* joint = nullptr;
};

}  // namespace

TEST_F(DialogEnterKeyTest, EnterInAnEditPressesOkOrApplyOfEveryDialog) {
  // Menu paths ("popup" for the views' pop-up menu) of the commands that
  // open a dialog with this model and selection.
  const std::vector<std::vector<const char*>> commands = {
      {"Edit", "Edit Story Grid Data"},
      {"Edit", "Edit X - Z Grid Data"},
      {"Edit", "Edit Line Elements", "Divide"},
      {"Edit", "Edit Nodes", "Move Nodes"},
      {"Define", "Define Material Properties"},
      {"Define", "Define Frame Sections"},
      {"Define", "Define Velocity-dependent Element Properties"},
      {"Define", "Define Joint  Element Properties"},
      {"Define", "Define Panel Element Properties"},
      {"Define", "Define Rigid End Zones"},
      {"Define", "Define Interaction Surfaces"},
      {"Define", "Define Force Groups"},
      {"Define", "Define Energy Groups"},
      {"Define", "Define Static Load Cases"},
      {"Define", "Define Constraints (Rigid Diaphragms)"},
      {"Draw", "Define New Nodes"},
      {"Assign", "Assign Line Element ", "Assign Section"},
      {"Assign", "Assign Line Element ", "Assign Element Load"},
      {"Assign", "Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"},
      {"Assign", "Assign Line Element ", "Edit BeamColumn", "Modify Flexural Stiffness"},
      {"Assign", "Assign Line Element ", "Edit Damper", "Assign Velocity-dependent Properties"},
      {"Assign", "Assign Node", "Set Node Degrees of Freedom"},
      {"Assign", "Assign Node", "Assign Nodal Mass"},
      {"Assign", "Assign Node", "Assign Nodal Loads"},
      {"Assign", "Assign Node", "Assign Nodal Linear Spring"},
      {"Assign", "Assign Group", "Assign Force Group"},
      {"Assign", "Assign Group", "Assign Energy Group"},
      {"Analyze", "Analysis Setting"},
      {"Analyze", "Output Setting"},
      {"Display", "Show Load"},
      {"View", "Set Building Options"},
      {"Option", "Precision"},
      {"Select", "Search"},
      {"popup", "Show Details", "Show Node Data"},
      {"popup", "Show Details", "Show BeamColumn/Truss/Damper/Bilinear Damper Data"},
      {"popup", "Edit Panel", "Assign Panel Element Properties"},
      {"popup", "Edit Joint Element", "Assign Joint Element Properties"},
      {"popup", "Set node-to-element relationship"},
  };
  std::set<std::string> checked;
  for (const auto& path : commands) {
    std::string name;
    for (const char* p : path) name += std::string(name.empty() ? "" : " > ") + p;
    SCOPED_TRACE(name);
    QAction* action = std::string(path[0]) == "popup" ? ItemOnPath(form->MainPopupMenu, path, 1)
                                                      : ItemOnPath(MenuOf(*form, path[0]), path, 1);
    ASSERT_NE(action, nullptr);
    form->selection.whole.nodes = {n1, n4};
    form->selection.whole.lineElements = {beam};
    form->selection.whole.panelElements.clear();
    form->selection.whole.jointElements.clear();
    // The property sets go to dampers, panels and joint elements.
    const std::string last = path.back();
    if (last == "Assign Velocity-dependent Properties") form->selection.whole.lineElements = {damper};
    if (last == "Assign Panel Element Properties") form->selection.whole.panelElements = {panel};
    if (last == "Assign Joint Element Properties") form->selection.whole.jointElements = {joint};
    action->trigger();
    const std::vector<QDialog*> dialogs = VisibleDialogs();
    ASSERT_FALSE(dialogs.empty()) << "no dialog opened";
    for (QDialog* dialog : dialogs) {
      const std::string kind = dialog->metaObject()->className();
      QLineEdit* edit = FirstEdit(dialog);
      if (!edit) continue;
      checked.insert(kind);
      // A table of cells confirms each cell with Enter: no button there.
      QPushButton* expected = nullptr;
      for (const char* text : {"OK", "Apply"}) {
        if (DialogDefaultButtons::LeavesEnterToEdits(dialog)) break;
        // The tag box of a list dialog adds its name on Enter (a tool
        // button's work): the next test.
        if (qobject_cast<TListDefinitionForm*>(dialog)) break;
        for (QPushButton* b : OwnButtons(dialog))
          if (!expected && QString::fromStdString(Plain(b)).compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            expected = b;
        if (expected) break;
      }
      // Every button of the dialog reports a press.
      std::vector<std::string> pressed;
      QObject watch;
      for (QPushButton* b : OwnButtons(dialog))
        QObject::connect(b, &QPushButton::clicked, &watch, [&pressed, b] { pressed.push_back(Plain(b)); });
      edit->setFocus();
      // A wrong button may open a modal window (a colour choice): it is
      // closed so that the test goes on and reports the press.
      QTimer closeModal;
      QObject::connect(&closeModal, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      });
      closeModal.start(20);
      QTest::keyClick(edit, Qt::Key_Return);
      closeModal.stop();
      if (expected)
        EXPECT_EQ(pressed, std::vector<std::string>{Plain(expected)}) << kind;
      else
        EXPECT_TRUE(pressed.empty()) << kind << " pressed " << pressed.front();
    }
    CloseDialogs();
  }
  // The restraint dialog's only edits (the linked nodes) open with "Identical
  // to": the next test types into one.
  EXPECT_TRUE(checked.count("TModifyStiffnessForm"));
  std::string all;
  for (const std::string& kind : checked) all += kind + " ";
  EXPECT_GE(checked.size(), 20u) << all;
}

TEST_F(DialogEnterKeyTest, EnterKeepsATypedLinkInTheRestraintDialog) {
  form->selection.whole.nodes = {n4};
  form->AssignNodeDOF->trigger();
  TAssignNodeRestraintForm* d = form->AssignNodeRestraintForm;
  ASSERT_NE(d, nullptr);
  d->RadioButtons[0]->button(1)->click();  // "Identical to"
  QLineEdit* link = d->ComboBoxes[0]->lineEdit();
  link->setFocus();
  QTest::keyClicks(link, "N1");
  QTest::keyClick(link, Qt::Key_Return);
  FreeClosed();
  EXPECT_EQ(form->AssignNodeRestraintForm, nullptr);
  EXPECT_EQ(n4->dofCodes, (std::array<int, 6>{kLinkedDof, 0, 0, 0, 0, 0}));
  EXPECT_EQ(n4->LinkName(0), "N1");
}

TEST_F(DialogEnterKeyTest, EnterKeepsATypedStiffnessAndPinsNothing) {
  form->selection.whole.lineElements = {beam};
  ItemAt(MenuOf(*form, "Assign"), {"Assign Line Element ", "Edit BeamColumn", "Modify Flexural Stiffness"})->trigger();
  TModifyStiffnessForm* d = form->ModifyStiffnessForm;
  ASSERT_NE(d, nullptr);
  const QString kzii = d->Edits[0]->text();
  QLineEdit* kzjj = d->Edits[1];
  kzjj->setFocus();
  kzjj->selectAll();
  QTest::keyClicks(kzjj, "5");
  QTest::keyClick(kzjj, Qt::Key_Return);
  FreeClosed();
  EXPECT_EQ(form->ModifyStiffnessForm, nullptr);
  EXPECT_FLOAT_EQ(beam->KZjj, 5.0f);
  EXPECT_FLOAT_EQ(beam->KZii, kzii.toFloat());
  EXPECT_NE(beam->KZii, 0.0f);
}

// In the list dialogs a name typed in the tag box and Enter adds the name,
// as Add does; the dialog stays open for the next one.
TEST_F(DialogEnterKeyTest, EnterInTheTagBoxOfAListDialogAddsTheName) {
  for (const char* item : {"Define Force Groups", "Define Energy Groups", "Define Static Load Cases",
                           "Define Constraints (Rigid Diaphragms)"}) {
    SCOPED_TRACE(item);
    ItemAt(MenuOf(*form, "Define"), {item})->trigger();
    TListDefinitionForm* dialog = nullptr;
    for (QDialog* d : VisibleDialogs())
      if (auto* list = qobject_cast<TListDefinitionForm*>(d)) dialog = list;
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> pressed;
    QObject::connect(dialog->BitBtn1, &QPushButton::clicked, dialog, [&pressed] { pressed.push_back("OK"); });
    QLineEdit* box = dialog->ComboBox1->lineEdit();
    box->setFocus();
    QTest::keyClicks(box, "Roof");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "Floor");
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    FreeClosed();
    EXPECT_TRUE(pressed.empty());
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(box->text(), "");
    ASSERT_EQ(dialog->ListBox1->count(), dialog->Definition().Tags().size());
    const std::vector<std::string>& tags = dialog->Definition().Tags();
    ASSERT_GE(tags.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(tags.end() - 2, tags.end()), (std::vector<std::string>{"Roof", "Floor"}));
    EXPECT_EQ(dialog->ListBox1->item(dialog->ListBox1->count() - 1)->text(), "Floor");
    // An empty box and Enter adds nothing and still keeps the dialog.
    QTest::keyClick(box, Qt::Key_Return);
    FreeClosed();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Definition().Tags().size(), tags.size());
    CloseDialogs();
  }
}

// Each page of the element-load dialog has its own OK; Enter in a field of
// the page shown presses that page's OK, whichever page the user went to.
TEST_F(DialogEnterKeyTest, EnterPressesTheOkOfThePageShownInTheElementLoadDialog) {
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    form->selection.whole.lineElements = {beam};
    ItemAt(MenuOf(*form, "Assign"), {"Assign Line Element ", "Assign Element Load"})->trigger();
    TAssignElementLoadForm* d = form->AssignElementLoadForm;
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    // A case of its own: a case with a load shows the load's page.
    d->ComboBox2->setEditText(QStringLiteral("LIVE") + QString::number(page));
    // The user goes to the page by its tab.
    QTabBar* tabs = d->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    ASSERT_EQ(d->PageControl1->currentIndex(), page);
    QPushButton* const oks[3] = {d->BitBtn1, d->BitBtn3, d->BitBtn5};
    std::vector<int> pressed;
    for (int k = 0; k < 3; ++k)
      QObject::connect(oks[k], &QPushButton::clicked, d, [&pressed, k] { pressed.push_back(k); });
    QLineEdit* field = page == 0 ? d->LabeledEdits[1] : page == 1 ? d->LabeledEdit13 : d->LabeledEdit14;
    if (page == 2) d->BitBtn7->click();  // a point load at mid-span
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "3");
    QTest::keyClick(field, Qt::Key_Return);
    FreeClosed();
    EXPECT_EQ(pressed, std::vector<int>{page});
    EXPECT_EQ(form->AssignElementLoadForm, nullptr);
    CloseDialogs();
  }
  EXPECT_FALSE(beam->ElementLoads().empty());
}
