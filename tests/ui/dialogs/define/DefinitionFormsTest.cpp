/*
 * Drives the definition dialogs as a user would, through the Define menu, toolbar buttons, typed
 * keys and clicks, then compares what the widgets show with what reached the singleton registries.
 * A test usually gets its dialog from OpenFromDefineMenu, acts on it and reads the registry
 * afterwards. Several dialogs of one type can be open together, so the helpers work on the
 * application's visible top-level windows. A closed dialog is gone only after FreeClosed, so that
 * call stands between closing and any check that the dialog was destroyed.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "ui/dialogs/GeometryDialogFixture.h"
#include "dialogs/define/TDefineREZForm.h"
#include "dialogs/define/TListDefinitionForm.h"
#include "dialogs/define/TMaterialDefineForm.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "properties/ForceGpDB.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "support/HistoryMarker.h"
#include "ui/MenuItems.h"

namespace {

class DefinitionFormsTest : public GeometryDialogFixture {
 protected:
  // The open dialogs of type T.
  template <class T>
  static std::vector<T*> Open() {
    std::vector<T*> found;
    // The list also holds hidden windows, among them dialogs closed but not yet freed, hence the
    // visibility test.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) found.push_back(t);
    return found;
  }
  // Finds the new dialog by comparing the open ones before and after the trigger, since another of
  // the same type may already be there. Returns null if none was added.
  template <class T>
  T* OpenFromDefineMenu(const char* item) {
    QAction* a = ItemAt(MenuOf(*form, "Define"), {item});
    // EXPECT rather than ASSERT: GoogleTest's fatal assertions need a function returning void, and
    // this one returns the dialog. That is also why the trigger below has its own null check.
    EXPECT_NE(a, nullptr) << item;
    EXPECT_TRUE(a && a->isEnabled()) << item;
    const auto before = Open<T>();
    if (a) a->trigger();
    const auto after = Open<T>();
    EXPECT_EQ(after.size(), before.size() + 1) << item;
    for (T* t : after)
      if (std::find(before.begin(), before.end(), t) == before.end()) return t;
    return nullptr;
  }
  // Dialogs left open by a test are closed and freed before the base fixture takes down the window
  // they belong with.
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TBaseDefinitionForm*>(w)) w->close();
    FreeClosed();
    GeometryDialogFixture::TearDown();
  }
  // Keeps the row order, so comparing the result checks the order of the entries as well.
  static QStringList Entries(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
};

TEST_F(DefinitionFormsTest, EachDialogOpensFromTheDefineMenuWithItsCaption) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  EXPECT_EQ(OpenFromDefineMenu<TMaterialDefineForm>("Define Material Properties")->windowTitle(),
            "Define Materials");
  EXPECT_EQ(OpenFromDefineMenu<TDefineREZForm>("Define Rigid End Zones")->windowTitle(), "Define Rigid End Zone");
  EXPECT_EQ(OpenFromDefineMenu<TDefineForceGpForm>("Define Force Groups")->windowTitle(), "Define Force Groups");
  EXPECT_EQ(OpenFromDefineMenu<TDefineEnergyGpForm>("Define Energy Groups")->windowTitle(), "Define Energy Groups");
  EXPECT_EQ(OpenFromDefineMenu<TDefineStaticLoadForm>("Define Static Load Cases")->windowTitle(),
            "Define Static Load Case");
  EXPECT_EQ(OpenFromDefineMenu<TDefineConstraintForm>("Define Constraints (Rigid Diaphragms)")->windowTitle(),
            "Define Constraint");

  // A model reset closes every one of them.
  EXPECT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_TRUE(Open<TBaseDefinitionForm>().empty());
}

TEST_F(DefinitionFormsTest, TypedTagLosesItsBlankAndAddReachesTheRegistry) {
  auto* dialog = OpenFromDefineMenu<TDefineForceGpForm>("Define Force Groups");
  ASSERT_NE(dialog, nullptr);
  // The keys arrive one at a time: the blank raises the single notice and is dropped, then B joins
  // A, giving "AB".
  QTest::keyClicks(dialog->ComboBox1->lineEdit(), "A B");
  EXPECT_EQ(dialog->ComboBox1->currentText(), "AB");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Incorrect Format"});
  QTest::mouseClick(dialog->SpeedButton1, Qt::LeftButton);
  EXPECT_NE(ForceGpDB::Instance()->FindGroup("AB"), nullptr);
  // A successful add empties the box but keeps the tag as an entry of its drop-down list, so the
  // count is 1 while the text is blank.
  EXPECT_EQ(dialog->ComboBox1->currentText(), "");
  EXPECT_EQ(Entries(dialog->ListBox1), QStringList{"AB"});
  EXPECT_EQ(dialog->ComboBox1->count(), 1);

  // "0" is refused and stays in the box.
  QTest::keyClicks(dialog->ComboBox1->lineEdit(), "0");
  QTest::mouseClick(dialog->SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(dialog->ComboBox1->currentText(), "0");
  // Still only the first group, so the refused tag did not get past the dialog.
  EXPECT_EQ(ForceGpDB::Instance()->GetGroupNames(), std::vector<std::string>{"AB"});
}

TEST_F(DefinitionFormsTest, OnlyTheToolButtonClearsTheHistoryAndLeavesADrawMode) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  // Leaves one entry in the history; whether it survives tells the menu route from the button
  // route.
  MarkHistory();
  form->SetModeButtonDown(form->AddBeamColumnSpeedButton);
  form->SetStatusText(0, QStringLiteral("Create Elements or Nodes"));
  OpenFromDefineMenu<TDefineStaticLoadForm>("Define Static Load Cases");
  // The menu opened the same kind of dialog, yet the marked entry and the draw mode are both still
  // there.
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
  EXPECT_TRUE(form->IsDrawMode());

  QAction* button = ToolAction(*form, "Define Static Load Case");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  button->trigger();
  // The dialog from the menu is still open; the button adds another instead of raising the first.
  EXPECT_EQ(Open<TDefineStaticLoadForm>().size(), 2u);
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 0u);
  EXPECT_FALSE(form->IsDrawMode());
  EXPECT_TRUE(form->SelectSpeedButton->isChecked());
  EXPECT_EQ(form->StatusText(0), "Select");
}

TEST_F(DefinitionFormsTest, ASecondConstraintDialogSeesAnAdditionOnlyAfterItsOwnButton) {
  auto* first = OpenFromDefineMenu<TDefineConstraintForm>("Define Constraints (Rigid Diaphragms)");
  auto* second = OpenFromDefineMenu<TDefineConstraintForm>("Define Constraints (Rigid Diaphragms)");
  ASSERT_TRUE(first && second);
  QTest::keyClicks(first->ComboBox1->lineEdit(), "D1");
  QTest::mouseClick(first->SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(Entries(first->ListBox1), QStringList{"D1"});
  // The database already holds D1 here, but an open dialog is not told of another's addition. Its
  // own add rebuilds the list, which then goes from empty to both names.
  EXPECT_TRUE(Entries(second->ListBox1).isEmpty());
  QTest::keyClicks(second->ComboBox1->lineEdit(), "D2");
  QTest::mouseClick(second->SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(Entries(second->ListBox1), (QStringList{"D1", "D2"}));

  // Double click copies an entry; Escape is Cancel and closes the dialog.
  second->ListBox1->setCurrentRow(0);
  // The signal is sent directly, with row 0 made current first so that the current row and the
  // signal's item agree.
  emit second->ListBox1->itemDoubleClicked(second->ListBox1->item(0));
  EXPECT_EQ(second->ComboBox1->currentText(), "D1");
  // A QPointer turns null when its object is destroyed, so this proves the dialog was deleted and
  // not merely hidden.
  QPointer<TDefineConstraintForm> guard(second);
  QTest::keyClick(second, Qt::Key_Escape);
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
  // Cancel takes nothing back: each name entered the database when its button was pressed.
  EXPECT_EQ(ConstraintDB::Instance()->GetConstraintNames(), (std::vector<std::string>{"D1", "D2"}));
}

TEST_F(DefinitionFormsTest, ZoneDialogShowsAPickedZoneAndEnterRunsOk) {
  REZFactory::Instance()->AddREZ(new REZ("Z1", {0.005f, 2.5f, 0}, {3, 2e10f, -1.25f}));
  auto* dialog = OpenFromDefineMenu<TDefineREZForm>("Define Rigid End Zones");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->RadioGroup1[0]->isChecked());
  // The untouched field reads "0", whereas a zero shown from a zone reads "0." with a point, as
  // the third text below does.
  EXPECT_EQ(dialog->OffsetEdits[0]->text(), "0");
  ASSERT_EQ(dialog->ComboBox1->count(), 1);
  dialog->ComboBox1->setCurrentIndex(0);
  EXPECT_TRUE(user.Notices().empty());  // set by the program, not the user
  // Qt sends textActivated only for a user's choice, not for setCurrentIndex, so the test emits it
  // to stand in for the pick.
  emit dialog->ComboBox1->textActivated(QStringLiteral("Z1"));
  QStringList shown;
  for (QLineEdit* e : dialog->OffsetEdits) shown << e->text();
  // Very small and very large values take exponent form (0.005 gives 5.000E-03), others stay
  // decimal, and whole numbers keep a trailing point (3 gives "3."). The first three texts are
  // iEnd, the last three jEnd.
  EXPECT_EQ(shown, (QStringList{"5.000E-03", "2.5", "0.", "3.", "2.000E+10", "-1.25"}));
  EXPECT_EQ(dialog->LabeledEdit7->text(), "Z1");

  // Add a zone Z2 through the keyboard: Enter in a field is OK.
  dialog->LabeledEdit7->clear();
  QTest::keyClicks(dialog->LabeledEdit7, "Z2");
  dialog->OffsetEdits[0]->setFocus();
  QTest::keyClick(dialog->OffsetEdits[0], Qt::Key_Return);
  REZ* z2 = REZFactory::Instance()->GetREZ("Z2");
  ASSERT_NE(z2, nullptr);
  EXPECT_EQ(z2->iEnd, (std::array<float, 3>{0.005f, 2.5f, 0}));  // the shown values, not their rounded texts
  EXPECT_EQ(z2->jEnd, (std::array<float, 3>{3, 2e10f, -1.25f}));
  EXPECT_EQ(dialog->ComboBox1->count(), 2);
  // After OK the new zone is the one selected, but the fields are reset for the next entry: the
  // last offset goes from -1.25 to "0." and the tag is blank.
  EXPECT_EQ(dialog->ComboBox1->currentText(), "Z2");
  EXPECT_EQ(dialog->OffsetEdits[5]->text(), "0.");
  EXPECT_EQ(dialog->LabeledEdit7->text(), "");
}

TEST_F(DefinitionFormsTest, TypedMaterialIsAddedWithEnterAndEscapeCloses) {
  QAction* button = ToolAction(*form, "Define Material");
  ASSERT_TRUE(button && button->isEnabled());
  MarkHistory();
  button->trigger();
  // Opening from the toolbar drops the marked history entry.
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 0u);
  std::vector<TMaterialDefineForm*> open = Open<TMaterialDefineForm>();
  ASSERT_EQ(open.size(), 1u);
  TMaterialDefineForm* dialog = open[0];
  EXPECT_EQ(dialog->PageControl1->count(), 10);
  EXPECT_FALSE(dialog->MaterialComboBox->isEnabled());
  // Object names count from 1 and the arrays from 0, so page 10 is TagEdits[9] and a field of page
  // 4 lies in FieldEdits[3]. These lookups pin the names to the array positions.
  EXPECT_EQ(dialog->findChild<QLineEdit*>("Edit_10_Tag"), dialog->TagEdits[9]);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("edit_4Fyt"), dialog->FieldEdits[3][1]);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("edit_7B2x"), dialog->FieldEdits[6][12]);

  QTest::keyClicks(dialog->findChild<QLineEdit*>("edit_1Tag"), "S 1");
  EXPECT_EQ(dialog->TagEdits[0]->text(), "S1");
  QTest::keyClicks(dialog->findChild<QLineEdit*>("edit_1E"), "2.04e6");
  QTest::keyClicks(dialog->findChild<QLineEdit*>("edit_1Nu"), "0.3");
  // The answer has to be queued before Return, because OK runs inside the key click.
  user.ScriptAnswers({true});
  QTest::keyClick(dialog->FieldEdits[0][1], Qt::Key_Return);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Incorrect Format"});
  MaterialFlyweight* s1 = MaterialFlyweightFactory::Instance()->GetMaterial("S1");
  ASSERT_NE(s1, nullptr);
  // Values are stored in field order, E and then Nu.
  EXPECT_EQ(s1->values, (std::vector<double>{2.04e6, 0.3}));
  EXPECT_EQ(dialog->TagEdits[0]->text(), "");
  EXPECT_EQ(dialog->MaterialComboBox->count(), 1);

  // Picking the material under "Edit/Show Material" leaves its tab only.
  dialog->RadioGroup1[2]->click();
  EXPECT_TRUE(dialog->MaterialComboBox->isEnabled());
  emit dialog->MaterialComboBox->textActivated(QStringLiteral("S1"));
  // Typed as 2.04e6 but shown as "2040000.", so the text is made from the stored number and not
  // kept from the typing.
  EXPECT_EQ(dialog->FieldEdits[0][0]->text(), "2040000.");
  EXPECT_TRUE(dialog->PageControl1->isTabVisible(0));
  EXPECT_FALSE(dialog->PageControl1->isTabVisible(1));

  QPointer<TMaterialDefineForm> guard(dialog);
  QTest::keyClick(dialog, Qt::Key_Escape);
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
}

}  // namespace
