/*
 * Drives the modeless output dialog from the main window's menu action and checks what its three
 * pages show and write. The dialog reads two shared stores when it opens, so a test seeds nodes
 * and settings first and opens afterwards. Edits to the node list and the pair grid reach the node
 * store at once, while intervals, code boxes and "Enabled" flags wait in the dialog until OK
 * accepts them all. Closed dialogs delete themselves later, so the closing tests flush those
 * deletions before looking at a guarded pointer.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "analysis/TOutputSettingForm.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/OutputSettings.h"
#include "ui/MainFormFixture.h"

namespace {

class TOutputSettingFormTest : public MainFormFixture {
 protected:
  // The number serves as the x coordinate too, so different numbers never share a position. The
  // node shows up under "N" plus its number: Prime(10) gives "N10". The fixture keeps no pointer
  // to it.
  void Prime(int number) { nodes->AppendPrimeNode(new Node(number, static_cast<float>(number), 0, 0)); }
  // Opens a dialog through the menu item, as the user does.
  TOutputSettingForm* Open() {
    // Several dialogs can be open at once, so the new one is found as the child that was not there
    // before the trigger. Without this snapshot a second call could return the first dialog again.
    const auto before = form->findChildren<TOutputSettingForm*>();
    form->OutputSetting->trigger();
    for (TOutputSettingForm* dialog : form->findChildren<TOutputSettingForm*>())
      if (!before.contains(dialog)) return dialog;
    return nullptr;
  }
  static QStringList ListTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  // Joins the first three cells of each row with blanks. A cell without an item counts as empty
  // text, so a blank row reads as two blanks, not as an empty string.
  static QStringList GridRows(const QTableWidget* grid) {
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < 3; ++c) cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
      rows << cells.join(' ');
    }
    return rows;
  }
  // Changes only the edit field, as typing does; the box's item list stays as it was.
  static void Type(QComboBox* box, const QString& text) { box->setEditText(text); }
  // A dialog with WA_DeleteOnClose is destroyed through a deferred delete, which would otherwise
  // wait for the event loop. This runs the pending ones now.
  static void DeleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  NodeDB* nodes = NodeDB::Instance();
  OutputSettings* settings = OutputSettings::Instance();
};

}  // namespace

TEST_F(TOutputSettingFormTest, OpensFromTheAnalyzeMenuOnTheStartUpSettings) {
  ASSERT_NE(form->OutputSetting, nullptr);
  EXPECT_TRUE(form->OutputSetting->isEnabled());
  EXPECT_EQ(form->OutputSetting->text(), "Output Setting");
  EXPECT_EQ(form->OutputSetting->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));

  TOutputSettingForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->MainForm, form.get());
  EXPECT_EQ(dialog->windowTitle(), "Output Setting");
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));

  EXPECT_EQ(dialog->PageControl1->currentIndex(), 0);
  EXPECT_EQ(dialog->PageControl1->tabText(0), "1.Interval Setting Command");
  EXPECT_EQ(dialog->PageControl1->tabText(1), "2.Nodal Abs. Response");
  EXPECT_EQ(dialog->PageControl1->tabText(2), "3.Nodal Rel.Response");
  QStringList intervals;
  for (QLineEdit* e : {dialog->Edit_NodeIntv, dialog->Edit_ElemIntv, dialog->Edit_EvlpIntv, dialog->Edit_EGPIntv,
                       dialog->Edit_FGPIntv})
    intervals << e->text();
  // In order: node, element, envelope, energy group and force group. Only the envelope interval
  // starts at 0.
  EXPECT_EQ(intervals, (QStringList{"1", "1", "0", "1", "1"}));
  EXPECT_FALSE(dialog->CheckBox1->isChecked());
  EXPECT_TRUE(dialog->CheckBox2->isChecked());
  EXPECT_FALSE(dialog->CheckBox3->isChecked());
  EXPECT_TRUE(dialog->CheckBox4->isChecked());
  EXPECT_EQ(dialog->CheckBox2->text(), ".NodeDispRecord");
  EXPECT_EQ(dialog->CheckBox4->text(), ".ElementRecord");
  for (QCheckBox* enabled : {dialog->CheckBox5, dialog->CheckBox6, dialog->CheckBox7}) {
    EXPECT_EQ(enabled->text(), "Enabled");
    EXPECT_TRUE(enabled->isChecked());
  }
  EXPECT_EQ(dialog->ListBox1->count(), 0);
  // An empty grid still has one blank row, so its row count is 1, not 0.
  EXPECT_EQ(GridRows(dialog->StringGrid1), QStringList{"  "});
  EXPECT_EQ(dialog->ComboBox2->count(), 6);
  EXPECT_EQ(dialog->ComboBox2->itemText(5), "RZ");
}

// The shortcut is sent to the main window, which must be active for Qt to match it. The new dialog
// may take the activation, so the window is activated again before the second key press.
TEST_F(TOutputSettingFormTest, CtrlAltOOpensAnotherDialogEachTime) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(form->findChildren<TOutputSettingForm*>().size(), 2);
}

// Boxes 1 and 2 form the node group, 3 and 4 the element group. Node code 1 means both boxes, 2
// the second alone; element code 0 means the first alone.
TEST_F(TOutputSettingFormTest, CodeBoxesKeepOneOfTheirGroupChecked) {
  settings->nodeCode = 1;
  TOutputSettingForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->CheckBox1->isChecked());
  EXPECT_TRUE(dialog->CheckBox2->isChecked());
  dialog->CheckBox1->click();
  EXPECT_FALSE(dialog->CheckBox1->isChecked());
  EXPECT_TRUE(dialog->CheckBox2->isChecked());
  dialog->CheckBox2->click();  // the last one: checked again
  EXPECT_TRUE(dialog->CheckBox2->isChecked());
  dialog->CheckBox4->click();
  EXPECT_TRUE(dialog->CheckBox4->isChecked());
  // Box 4 can be cleared only once box 3 is checked, so the order of these two clicks matters.
  dialog->CheckBox3->click();
  dialog->CheckBox4->click();
  EXPECT_TRUE(dialog->CheckBox3->isChecked());
  EXPECT_FALSE(dialog->CheckBox4->isChecked());
  ASSERT_TRUE(dialog->BitBtn1Click());
  EXPECT_EQ(settings->nodeCode, 2);
  EXPECT_EQ(settings->elementCode, 0);
}

TEST_F(TOutputSettingFormTest, AbsolutePageAddsAndRemovesInTheNodeStore) {
  for (int i : {2, 1, 10}) Prime(i);
  nodes->absOutputNodes = {"N7"};  // no such node: purged on opening
  TOutputSettingForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(nodes->absOutputNodes.empty());
  // The three node boxes share one sorted list; typed text stays out of it.
  for (QComboBox* box : {dialog->ComboBox1, dialog->ComboBox3, dialog->ComboBox4}) {
    EXPECT_EQ(box->model(), dialog->ComboBox1->model());
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "N1");
    // The order is that of text, not of numbers: "N10" comes before "N2".
    EXPECT_EQ(box->itemText(1), "N10");
    EXPECT_EQ(box->currentText(), "");
  }

  dialog->PageControl1->setCurrentIndex(1);
  dialog->CheckBox6->setChecked(false);  // not confirmed: the next reload undoes it
  // N1 is added twice and after N2. The store is a set, so it holds N1 once, and the list follows
  // the set's order, not the order of adding.
  for (const char* name : {"N2", "N1", "N1"}) {
    Type(dialog->ComboBox1, name);
    dialog->BitBtn3->click();
  }
  EXPECT_EQ(ListTexts(dialog->ListBox1), (QStringList{"N1", "N2"}));
  EXPECT_EQ(nodes->absOutputNodes, (std::set<std::string>{"N1", "N2"}));
  EXPECT_TRUE(dialog->CheckBox6->isChecked());
  EXPECT_EQ(dialog->ComboBox1->count(), 3);

  // An empty name adds nothing, neither an entry nor a blank line.
  Type(dialog->ComboBox1, "");
  dialog->BitBtn3->click();
  EXPECT_EQ(dialog->ListBox1->count(), 2);

  // Double-clicking an entry puts it into the box; Remove takes it out.
  const QRect second = dialog->ListBox1->visualItemRect(dialog->ListBox1->item(1));
  // An item view acts on a double click only where it last saw a press, so a single click on the
  // same spot goes first.
  QTest::mouseClick(dialog->ListBox1->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(dialog->ListBox1->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(dialog->ComboBox1->currentText(), "N2");
  dialog->BitBtn4->click();
  EXPECT_EQ(ListTexts(dialog->ListBox1), QStringList{"N1"});
  EXPECT_EQ(nodes->absOutputNodes, std::set<std::string>{"N1"});
}

TEST_F(TOutputSettingFormTest, RelativePageAddsAndRemovesPairs) {
  for (int i = 1; i <= 3; ++i) Prime(i);
  TOutputSettingForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  dialog->PageControl1->setCurrentIndex(2);
  auto add = [&](const char* direction, const char* first, const char* second) {
    Type(dialog->ComboBox2, direction);
    Type(dialog->ComboBox3, first);
    Type(dialog->ComboBox4, second);
    dialog->BitBtn5->click();
  };
  // A node paired with itself is refused, and the grid keeps its blank row.
  add("UX", "N1", "N1");
  EXPECT_EQ(GridRows(dialog->StringGrid1), QStringList{"  "});
  add("UX", "N1", "N2");
  // The reversed pair counts as a pair of its own. RZ is added last yet listed first, as the rows
  // are sorted by direction.
  add("UX", "N2", "N1");
  add("RZ", "N1", "N3");
  EXPECT_TRUE(dialog->IsRelPairListed());
  EXPECT_EQ(GridRows(dialog->StringGrid1), (QStringList{"RZ N1 N3", "UX N1 N2", "UX N2 N1"}));

  add("U X", "N1", "N2");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Tag! The Direction \"U X\" holds a blank, which the "
                                                     "project file cannot read back."});
  EXPECT_EQ(dialog->StringGrid1->rowCount(), 3);

  // Double-clicking a row copies its cells into the three boxes.
  const int row = 1;
  const QRect cell = dialog->StringGrid1->visualItemRect(dialog->StringGrid1->item(row, 1));
  QTest::mouseClick(dialog->StringGrid1->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(dialog->StringGrid1->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(dialog->ComboBox2->currentText(), "UX");
  EXPECT_EQ(dialog->ComboBox3->currentText(), "N1");
  EXPECT_EQ(dialog->ComboBox4->currentText(), "N2");

  // Remove takes the pair named by all three boxes, so UX N1 N2 goes without taking UX N2 N1.
  for (QStringList pair : {QStringList{"UX", "N1", "N2"}, {"UX", "N2", "N1"}, {"RZ", "N1", "N3"}}) {
    Type(dialog->ComboBox2, pair[0]);
    Type(dialog->ComboBox3, pair[1]);
    Type(dialog->ComboBox4, pair[2]);
    dialog->BitBtn6->click();
  }
  EXPECT_EQ(GridRows(dialog->StringGrid1), QStringList{"  "});
  // The two are UX and RZ; the refused "U X" left no entry behind.
  EXPECT_EQ(nodes->relOutputNodes.size(), 2u);  // the directions stay, without pairs
}

TEST_F(TOutputSettingFormTest, OkStoresEverythingOrNothing) {
  TOutputSettingForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  QPointer<TOutputSettingForm> guard(dialog);
  dialog->Edit_NodeIntv->setText("5");
  // The bad value follows a valid one, so storing field by field would already have changed the
  // node interval to 5. The checks below expect it still to be 1.
  dialog->Edit_ElemIntv->setText("abc");
  dialog->Edit_EvlpIntv->setText("7");
  dialog->Edit_EGPIntv->setText("8");
  dialog->Edit_FGPIntv->setText("9");
  dialog->CheckBox1->click();
  dialog->CheckBox3->click();
  // Box 3 was checked just before, so box 4 may go off, which leaves element code 0. In the node
  // group both boxes are now on, which is code 1.
  dialog->CheckBox4->click();
  dialog->CheckBox5->setChecked(false);
  dialog->CheckBox7->setChecked(false);
  dialog->BitBtn1->click();
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"Please check your input data! The ElemIntv \"abc\" is not a number."});
  // Had the refused OK closed the dialog, this would destroy it and clear the guard; without the
  // flush the guard check would prove nothing.
  DeleteClosed();
  ASSERT_FALSE(guard.isNull());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(settings->nodeInterval, 1);
  EXPECT_EQ(settings->nodeCode, 2);
  EXPECT_TRUE(settings->solverOutputOn);
  EXPECT_TRUE(nodes->relOutputOn);

  // The other entries are still in the dialog, so correcting this one field is enough for OK to
  // store them all.
  dialog->Edit_ElemIntv->setText("6");
  dialog->BitBtn1->click();
  DeleteClosed();
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(settings->nodeInterval, 5);
  EXPECT_EQ(settings->elementInterval, 6);
  EXPECT_EQ(settings->envelopeInterval, 7);
  EXPECT_EQ(settings->energyGroupInterval, 8);
  EXPECT_EQ(settings->forceGroupInterval, 9);
  EXPECT_EQ(settings->nodeCode, 1);
  EXPECT_EQ(settings->elementCode, 0);
  EXPECT_FALSE(settings->solverOutputOn);
  // Box 6 was left alone, so its flag stays on; boxes 5 and 7 switched off the solver and relative
  // output.
  EXPECT_TRUE(nodes->absOutputOn);
  EXPECT_FALSE(nodes->relOutputOn);
}

TEST_F(TOutputSettingFormTest, CancelKeepsTheListsButNotThePageOneValuesOrFlags) {
  Prime(1);
  TOutputSettingForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  QPointer<TOutputSettingForm> guard(dialog);
  Type(dialog->ComboBox1, "N1");
  dialog->BitBtn3->click();
  // Cleared after the Add, because adding reloads the page and would check the box again.
  dialog->CheckBox6->setChecked(false);
  dialog->Edit_NodeIntv->setText("4");
  // A second dialog shows the state of its own opening.
  TOutputSettingForm* other = Open();
  ASSERT_NE(other, nullptr);
  // N1 is already in the store, so the second dialog lists it, while the first one's cleared flag
  // and interval of 4 are unconfirmed and do not show.
  EXPECT_EQ(ListTexts(other->ListBox1), QStringList{"N1"});
  EXPECT_TRUE(other->CheckBox6->isChecked());
  EXPECT_EQ(other->Edit_NodeIntv->text(), "1");

  dialog->BitBtn2->click();
  DeleteClosed();
  EXPECT_TRUE(guard.isNull());
  // Cancel does not take back the added node; only the unconfirmed flag and interval are lost.
  EXPECT_EQ(nodes->absOutputNodes, std::set<std::string>{"N1"});
  EXPECT_TRUE(nodes->absOutputOn);
  EXPECT_EQ(settings->nodeInterval, 1);
  other->close();
}
