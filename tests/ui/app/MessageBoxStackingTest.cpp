// The program's message boxes open above the window that asked, with the
// window manager running: many dialogs stay on top of other windows, and a
// box under one of them could not be answered.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/QtUserPort.h"
#include "dialogs/TGridForm.h"
#include "dialogs/TSetToleranceForm.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"

namespace {

class MessageBoxStackingTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    MainFormFixture::SetUp();
    // The program's own port: real message boxes.
    port = std::make_unique<QtUserPort>(form.get());
    UserPort::Install(port.get());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // What was seen of one box while it was open.
  struct Seen {
    QString text;
    QWidget* parent = nullptr;
    bool topmost = false;   // last in the window manager's stacking order
    bool aboveAsker = false;
  };

  // Answers every box with its default button after looking at it; `asker`
  // is the window expected under it.
  Seen WatchBoxes(const std::function<void()>& body, const std::function<QWidget*()>& asker) {
    Seen seen;
    WithMessageBoxes(body, [&](QMessageBox* box) {
      seen.text = box->text();
      seen.parent = box->parentWidget();
      QWidget* under = asker();
      // The window manager stacks the box once it has mapped it.
      WaitFor([&] { return StackingPosition(StackingOrder(), box) >= 0; });
      const std::vector<WId> order = StackingOrder();
      seen.topmost = !order.empty() && order.back() == box->winId();
      seen.aboveAsker = under && StackingPosition(order, box) > StackingPosition(order, under) &&
                        StackingPosition(order, under) >= 0;
      box->defaultButton() ? box->defaultButton()->click() : box->reject();
    });
    return seen;
  }

  std::unique_ptr<QtUserPort> port;
};

}  // namespace

TEST_F(MessageBoxStackingTest, NewModelTellsAboutUnitsBeforeItsGridDialogAndOnTop) {
  title = "Frame";
  bool gridShownWithBox = true;
  const Seen seen = WatchBoxes([&] { form->NewModel1->trigger(); },
                               [&]() -> QWidget* {
                                 TGridForm* grid = form->findChild<TGridForm*>();
                                 gridShownWithBox = grid && grid->isVisible();
                                 return form.get();
                               });
  EXPECT_EQ(seen.text, "Please define units of the system!");
  EXPECT_FALSE(gridShownWithBox);
  EXPECT_TRUE(seen.topmost);
  EXPECT_TRUE(seen.aboveAsker);
  // The grid dialog follows the notice.
  TGridForm* grid = form->findChild<TGridForm*>();
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisible());
}

TEST_F(MessageBoxStackingTest, ANoticeOfADialogKeptOnTopOpensAboveIt) {
  ItemAt(MenuOf(*form, "Option"), {"Precision"})->trigger();
  TSetToleranceForm* dialog = form->findChild<TSetToleranceForm*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  // The user works in the dialog.
  dialog->activateWindow();
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == dialog; }));
  dialog->SnapEdit->setText("x");
  QPushButton* ok = nullptr;
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == "OK") ok = b;
  ASSERT_NE(ok, nullptr);

  const Seen seen = WatchBoxes([&] { QTest::mouseClick(ok, Qt::LeftButton); }, [&] { return dialog; });
  EXPECT_EQ(seen.text, "Error!");
  EXPECT_EQ(seen.parent, dialog) << (seen.parent ? seen.parent->metaObject()->className() : "none");
  EXPECT_TRUE(seen.topmost);
  EXPECT_TRUE(seen.aboveAsker);
}
