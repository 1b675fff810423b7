/*
 * Drives the grid edit dialogs through the main window's actions and compares the dialog's table,
 * the lines in GridDB and the names in the plane combo box. Added values stay in the table until
 * OK writes them, while a confirmed row deletion reaches GridDB at once and survives Cancel. The
 * user port inherited from the fixture records notices and confirmations, and its answers have to
 * be scripted before the click that asks for them.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "GeometryDialogFixture.h"
#include "dialogs/GridValueGroup.h"
#include "dialogs/TEditGridXZForm.h"
#include "dialogs/TEditInclinedPlaneForm.h"
#include "dialogs/TEditStoryGridDataForm.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"

namespace {

class GridEditFormsTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    // Two X lines, three story levels and three Z lines: the row counts and names expected below
    // start from these, so the first added X line is "X - 3" and the first added Z line makes "Z -
    // 4".
    OpenModel({0, 6}, {0, 3.8f, 7.6f}, {0, 5, 10});
  }
  // Returns null when the action opened no dialog, so callers assert on the result before using
  // it.
  TEditGridXZForm* OpenXZ() {
    form->EditXZGridData->trigger();
    TEditGridXZForm* dialog = form->EditGridXZForm;
    if (dialog) EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    return dialog;
  }
  // A missing cell reads as an empty string, so a wrong table fails the comparison instead of
  // crashing the test.
  static QString Cell(QTableWidget* t, int r, int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); }
  static void AddValue(GridValueGroup* g, const QString& text) {
    g->ValueEdit->setText(text);
    g->AddButton->click();
  }
};

}  // namespace

TEST_F(GridEditFormsTest, AddingTwelveGivesRowX3AndAfterOkThreeLinesAndAThirdPlane) {
  TEditGridXZForm* dialog = OpenXZ();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Edit Grid X-Z Data");
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  QTableWidget* x = dialog->XGroup->Table;
  EXPECT_EQ(x->horizontalHeaderItem(0)->text(), "X - Number");
  ASSERT_EQ(x->rowCount(), 2);
  EXPECT_EQ(Cell(x, 1, 0), "X - 2");
  EXPECT_EQ(Cell(dialog->ZGroup->Table, 2, 1), "10.");

  AddValue(dialog->XGroup, "12");
  ASSERT_EQ(x->rowCount(), 3);
  EXPECT_EQ(Cell(x, 2, 0), "X - 3");
  EXPECT_EQ(Cell(x, 2, 1), "12.");
  AddValue(dialog->XGroup, "6");  // listed already: one line after OK
  // The new row goes last, although 1.235 belongs between 0 and 5; the order is put right only on
  // OK. The line written is the rounded 1.235, not the typed 1.23456.
  AddValue(dialog->ZGroup, "1.23456");
  EXPECT_EQ(Cell(dialog->ZGroup->Table, 3, 1), "1.235");
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX).size(), 2u);

  // The pointer turns null only when the dialog is really deleted, which FreeClosed brings about
  // by delivering the pending deferred deletes.
  QPointer<TEditGridXZForm> alive(dialog);
  dialog->BitBtn1->click();
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX), (std::vector<float>{0, 6, 12}));
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneZ), (std::vector<float>{0, 1.235f, 5, 10}));
  EXPECT_NE(form->ShowPlaneComboBox->findText("X - 3"), -1);
  EXPECT_NE(form->ShowPlaneComboBox->findText("Z - 4"), -1);
  FreeClosed();
  EXPECT_FALSE(alive);
}

TEST_F(GridEditFormsTest, ADoubleClickDeletesAtOnceAndCancelKeepsIt) {
  // Three lines are needed here, because with two rows a double-click asks nothing. They are set
  // before the dialog opens, so that its table shows them.
  GridDB::Instance()->gridLines[kPlaneX] = {0, 6, 12};
  TEditGridXZForm* dialog = OpenXZ();
  ASSERT_NE(dialog, nullptr);
  QTableWidget* x = dialog->XGroup->Table;
  user.ScriptAnswers({true});
  DoubleClickCell(x, 1, 1);
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Delete X - 2"});
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX), (std::vector<float>{0, 12}));
  ASSERT_EQ(x->rowCount(), 2);
  // The remaining rows are renumbered: with 6 gone, the line at 12 moves up from "X - 3" to "X -
  // 2".
  EXPECT_EQ(Cell(x, 1, 0), "X - 2");
  EXPECT_EQ(Cell(x, 1, 1), "12.");
  dialog->BitBtn2->click();
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX), (std::vector<float>{0, 12}));

  // Two rows: nothing is asked.
  user.Reset();
  dialog = OpenXZ();
  DoubleClickCell(dialog->XGroup->Table, 0, 0);
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(dialog->XGroup->Table->rowCount(), 2);
}

TEST_F(GridEditFormsTest, ATypedValueThatDoesNotConvertLeavesGridAndDialogAsTheyWere) {
  TEditGridXZForm* dialog = OpenXZ();
  ASSERT_NE(dialog, nullptr);
  AddValue(dialog->XGroup, "abc");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value"});
  EXPECT_EQ(dialog->XGroup->Table->rowCount(), 2);

  user.Reset();
  AddValue(dialog->XGroup, "12");
  // The bad cell is in the Z table while the X table holds a valid new 12, so this also shows that
  // OK writes neither direction when one fails to convert.
  dialog->ZGroup->Table->item(1, 1)->setText("abc");
  QPointer<TEditGridXZForm> alive(dialog);
  dialog->BitBtn1->click();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value"});
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX), (std::vector<float>{0, 6}));
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneZ), (std::vector<float>{0, 5, 10}));
  FreeClosed();
  ASSERT_TRUE(alive);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->XGroup->Table->rowCount(), 3);
}

TEST_F(GridEditFormsTest, TheStoryDialogKeysAnAddedLevelByTheLastRowAndWritesOnOk) {
  form->EditStoryGridData->trigger();
  TEditStoryGridDataForm* dialog = form->EditStoryGridDataForm;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Edit Story Grid Data");
  QTableWidget* table = dialog->StoryGroup->Table;
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Story - Item");
  EXPECT_EQ(Cell(table, 2, 0), "Y - 3");
  AddValue(dialog->StoryGroup, "11.4");
  // The added row is the fourth, yet it is named after the third, the last row before it. After OK
  // the same level is listed as "Y - 4".
  EXPECT_EQ(Cell(table, 3, 0), "Story - 3");
  dialog->BitBtn1->click();
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneStory), (std::vector<float>{0, 3.8f, 7.6f, 11.4f}));
  EXPECT_NE(form->ShowPlaneComboBox->findText("Y - 4"), -1);
}

TEST_F(GridEditFormsTest, LaunchersNeedBothViewsAndTheInclinedPlaneKeyNeedsNone) {
  // The pop-up items open the same dialogs.
  form->PopupEditXZGridData->trigger();
  EXPECT_TRUE(form->EditGridXZForm);
  form->PopupEditStoryGridData->trigger();
  EXPECT_TRUE(form->EditStoryGridDataForm);
  EXPECT_EQ(form->EditXZGridData->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F2));
  EXPECT_EQ(form->EditStoryGridData->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
  EXPECT_TRUE(form->EditXZGridData->isEnabled());

  user.ScriptAnswers({true});
  ASSERT_TRUE(form->CloseAllExecute());
  FreeClosed();
  // Close All closed the dialogs.
  EXPECT_FALSE(form->EditGridXZForm);
  EXPECT_FALSE(form->EditStoryGridDataForm);

  // With the views closed, the same actions open nothing and the form's dialog pointers stay null.
  form->EditXZGridData->trigger();
  form->EditStoryGridData->trigger();
  EXPECT_FALSE(form->EditGridXZForm);
  EXPECT_FALSE(form->EditStoryGridDataForm);
  EXPECT_EQ(form->EditInclinedPlane1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F3));
  form->EditInclinedPlane1->trigger();
  EXPECT_TRUE(form->EditInclinedPlaneForm);
}
