// The program's file dialogs open above the window that asked, with the
// window manager running, also when a dialog kept on top of other windows
// (the plot window, the grid dialog) is open: a file dialog under such a
// window was hidden, held the input, and the program looked frozen.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <filesystem>

#include "dialogs/TGridForm.h"
#include "results/TDisplayResponseTimeHistoryForm.h"
#include "ui/BoxWatch.h"
#include "views/plane/TChildForm.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"

namespace {

class FileDialogStackingTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    MainFormFixture::SetUp();
    // The window's own file dialogs, as the user meets them.
    form->ChooseOpenFile = programChooseOpenFile;
    form->ChooseSaveFile = programChooseSaveFile;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // A model of one bay and two stories made through the grid dialog.
  void NewModel() {
    title = "Frame";
    form->NewFileSpeedButtonClick();
    TGridForm* grid = form->findChild<TGridForm*>();
    ASSERT_NE(grid, nullptr);
    grid->XBaysEdit->setText("1");
    grid->XSpacingEdit->setText("6");
    grid->ZBaysEdit->setText("1");
    grid->ZSpacingEdit->setText("8");
    grid->StoryNumberEdit->setText("2");
    grid->GeneralStoryHeightEdit->setText("3");
    grid->BottomStoryHeightEdit->setText("3");
    ASSERT_TRUE(grid->BitBtn2Click());
    ASSERT_NE(form->PlaneView, nullptr);
  }

  // The plot window, opened by its tool button.
  TDisplayResponseTimeHistoryForm* OpenPlotWindow() {
    form->SpeedButton30->trigger();
    auto* plot = form->findChild<TDisplayResponseTimeHistoryForm*>();
    if (plot) EXPECT_TRUE(QTest::qWaitForWindowExposed(plot));
    return plot;
  }

  // What was seen of the file dialog while it was open.
  struct Seen {
    QString caption;
    QWidget* parent = nullptr;
    bool topmost = false;       // last in the window manager's stacking order
    bool aboveOnTop = false;    // above the window kept on top
    bool active = false;        // the keys the user types go to it
  };

  // Runs `body`, looks at the one file dialog it opens and closes it with
  // Escape, as a user who changed their mind does.
  Seen WatchFileDialog(const std::function<void()>& body, QWidget* onTop) {
    Seen seen;
    const int shown = WithBoxes<QFileDialog>(body, [&](QFileDialog* dialog) {
      seen.caption = dialog->windowTitle();
      seen.parent = dialog->parentWidget();
      WaitFor([&] { return StackingPosition(StackingOrder(), dialog) >= 0; });
      seen.active = WaitUntilActive(dialog);
      const std::vector<WId> order = StackingOrder();
      seen.topmost = !order.empty() && order.back() == dialog->winId();
      seen.aboveOnTop = StackingPosition(order, onTop) >= 0 &&
                        StackingPosition(order, dialog) > StackingPosition(order, onTop);
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(shown, 1);
    return seen;
  }
};

TEST_F(FileDialogStackingTest, SaveAsFromTheMainWindowOpensAboveThePlotWindow) {
  NewModel();
  TDisplayResponseTimeHistoryForm* plot = OpenPlotWindow();
  ASSERT_NE(plot, nullptr);
  ASSERT_TRUE(plot->windowFlags() & Qt::WindowStaysOnTopHint);
  // The user picks File > Save as from the main window's menu.
  QAction* saveAs = ItemAt(MenuOf(*form, "File"), {"Save as"});
  ASSERT_NE(saveAs, nullptr);

  const Seen seen = WatchFileDialog([&] { saveAs->trigger(); }, plot);
  EXPECT_EQ(seen.caption, "Save as");
  EXPECT_EQ(seen.parent, form.get());
  EXPECT_TRUE(seen.topmost);
  EXPECT_TRUE(seen.aboveOnTop);
  EXPECT_TRUE(seen.active);
  // Escape cancelled it: nothing saved, and the main window goes on.
  EXPECT_TRUE(form->session.projectPath.empty());
  EXPECT_TRUE(plot->isVisible());
}

TEST_F(FileDialogStackingTest, OpenFromTheMainWindowOpensAboveTheGridDialog) {
  // The grid dialog of a new model is open when the user chooses to open a
  // file instead.
  title = "Frame";
  form->NewFileSpeedButtonClick();
  TGridForm* grid = form->findChild<TGridForm*>();
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
  ASSERT_TRUE(grid->windowFlags() & Qt::WindowStaysOnTopHint);
  QAction* open = ItemAt(MenuOf(*form, "File"), {"Open"});
  ASSERT_NE(open, nullptr);

  const Seen seen = WatchFileDialog([&] { open->trigger(); }, grid);
  EXPECT_EQ(seen.caption, "Open");
  EXPECT_EQ(seen.parent, form.get());
  EXPECT_TRUE(seen.topmost);
  EXPECT_TRUE(seen.aboveOnTop);
  EXPECT_TRUE(seen.active);
}

TEST_F(FileDialogStackingTest, ThePlotWindowsFileDialogsOpenAboveItAndGiveItTheKeysBack) {
  TDisplayResponseTimeHistoryForm* plot = OpenPlotWindow();
  ASSERT_NE(plot, nullptr);
  ASSERT_TRUE(WaitUntilActive(plot));
  QMenuBar* bar = plot->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  for (const char* item : {"Save Plots to file", "Capture Picture"}) {
    SCOPED_TRACE(item);
    QAction* action = nullptr;
    for (QAction* a : plot->findChildren<QAction*>())
      if (a->text() == QString::fromLatin1(item)) action = a;
    ASSERT_NE(action, nullptr);
    const Seen seen = WatchFileDialog([&] { action->trigger(); }, plot);
    EXPECT_EQ(seen.caption, item);
    EXPECT_EQ(seen.parent, plot);
    EXPECT_TRUE(seen.topmost);
    EXPECT_TRUE(seen.aboveOnTop);
    EXPECT_TRUE(seen.active);
    // The plot window, not the main window, has the keys again.
    EXPECT_TRUE(WaitUntilActive(plot));
  }
}

}  // namespace
