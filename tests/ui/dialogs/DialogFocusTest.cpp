// Every dialog the user opens from a menu or a tool button of the main window
// opens as the active window with the keyboard in its first field, so that
// typing and Escape go to it; after a message box shown over a dialog is
// answered, that dialog has the keyboard again. Checked with the window
// manager running, where activation is real.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <set>
#include <vector>

#include "app/QtUserPort.h"
#include "dialogs/TGridForm.h"
#include "dialogs/TSetToleranceForm.h"
#include "dialogs/define/TListDefinitionForm.h"
#include "ui/BoxWatch.h"
#include "views/plane/TChildForm.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"

namespace {

class DialogFocusTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    MainFormFixture::SetUp();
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static std::set<QWidget*> ShownDialogs() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w) && w->isVisible()) shown.insert(w);
    return shown;
  }

  // The one dialog `action` opens.
  static QDialog* Opened(QAction* action) {
    const std::set<QWidget*> before = ShownDialogs();
    action->trigger();
    QDialog* opened = nullptr;
    for (QWidget* w : ShownDialogs())
      if (!before.count(w)) opened = qobject_cast<QDialog*>(w);
    return opened;
  }

  // A field the user types into or picks from, not a button.
  static bool IsField(const QWidget* w) {
    return w && !qobject_cast<const QPushButton*>(w) && !qobject_cast<const QToolButton*>(w);
  }
};

struct Opener {
  const char* name;
  QAction* (*action)(TMainForm&);
};

const Opener kOpeners[] = {
    {"Define Material Properties",
     [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Material Properties"}); }},
    {"Define Frame Sections", [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Frame Sections"}); }},
    {"Define Velocity-dependent Element Properties",
     [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Velocity-dependent Element Properties"}); }},
    {"Define Joint Element Properties",
     [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Joint  Element Properties"}); }},
    {"Define Panel Element Properties",
     [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Panel Element Properties"}); }},
    {"Define Rigid End Zones", [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Rigid End Zones"}); }},
    {"Define Interaction Surfaces",
     [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Interaction Surfaces"}); }},
    {"Define Force Groups", [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Force Groups"}); }},
    {"Define Energy Groups", [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Energy Groups"}); }},
    {"Define Static Load Cases",
     [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Static Load Cases"}); }},
    {"Define Constraints", [](TMainForm& f) { return ItemAt(MenuOf(f, "Define"), {"Define Constraints (Rigid Diaphragms)"}); }},
    {"Option > Precision", [](TMainForm& f) { return ItemAt(MenuOf(f, "Option"), {"Precision"}); }},
    {"tool Define Material", [](TMainForm& f) { return ToolAction(f, "Define Material"); }},
    {"tool Define Section", [](TMainForm& f) { return ToolAction(f, "Define Section"); }},
    {"tool Define Static Load Case", [](TMainForm& f) { return ToolAction(f, "Define Static Load Case"); }},
    {"tool Set Building View Options", [](TMainForm& f) { return ToolAction(f, "Set Building View Options"); }},
    {"tool Define Analysis Method", [](TMainForm& f) { return ToolAction(f, "Define Analysis Method"); }},
    {"tool Plot Function", [](TMainForm& f) { return ToolAction(f, "Plot Function"); }},
};

TEST_F(DialogFocusTest, DialogsOpenActiveWithTheKeyboardInTheirFirstFieldAndEscapeClosesThem) {
  NewModel();
  for (const Opener& opener : kOpeners) {
    SCOPED_TRACE(opener.name);
    // The user works in the main window when opening the dialog.
    form->activateWindow();
    ASSERT_TRUE(WaitUntilActive(form.get()));
    QAction* action = opener.action(*form);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    QPointer<QDialog> dialog = Opened(action);
    ASSERT_NE(dialog, nullptr);

    EXPECT_TRUE(WaitUntilActive(dialog)) << "active: "
                                         << (QApplication::activeWindow()
                                                 ? QApplication::activeWindow()->metaObject()->className()
                                                 : "none");
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window(), dialog.data());
    EXPECT_TRUE(IsField(focus)) << focus->metaObject()->className();

    // Escape, typed where the keyboard is, closes the dialog.
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return !dialog || !dialog->isVisible(); }));
    if (dialog) dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The program's own port: real message boxes, answered by the test.
class DialogFocusAfterBoxTest : public DialogFocusTest {
 protected:
  void SetUp() override {
    DialogFocusTest::SetUp();
    if (IsSkipped()) return;
    port = std::make_unique<QtUserPort>(form.get());
    UserPort::Install(port.get());
  }
  // Runs `body`, answers the one box it shows with its default button, and
  // returns the box's text.
  static QString AnswerBox(const std::function<void()>& body) {
    QString text;
    WithMessageBoxes(body, [&](QMessageBox* box) {
      text = box->text();
      WaitFor([&] { return QApplication::activeWindow() == box; });
      QTest::keyClick(box, Qt::Key_Return);
    });
    return text;
  }
  std::unique_ptr<QtUserPort> port;
};

TEST_F(DialogFocusAfterBoxTest, ADialogKeptOnTopHasTheKeyboardAgainAfterItsBox) {
  QPointer<QDialog> dialog = Opened(ItemAt(MenuOf(*form, "Option"), {"Precision"}));
  auto* tolerance = qobject_cast<TSetToleranceForm*>(dialog.data());
  ASSERT_NE(tolerance, nullptr);
  ASSERT_TRUE(WaitUntilActive(tolerance));
  // The user types a word into the snap field and presses Enter.
  tolerance->SnapEdit->setFocus();
  tolerance->SnapEdit->selectAll();
  QTest::keyClicks(tolerance->SnapEdit, "x");
  EXPECT_EQ(AnswerBox([&] { QTest::keyClick(tolerance->SnapEdit, Qt::Key_Return); }), "Error!");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(WaitUntilActive(tolerance));
  EXPECT_EQ(QApplication::focusWidget(), tolerance->SnapEdit);
}

TEST_F(DialogFocusAfterBoxTest, ADefinitionDialogHasTheKeyboardAgainAfterItsNotice) {
  QPointer<QDialog> dialog = Opened(ItemAt(MenuOf(*form, "Define"), {"Define Force Groups"}));
  auto* groups = qobject_cast<TListDefinitionForm*>(dialog.data());
  ASSERT_NE(groups, nullptr);
  ASSERT_TRUE(WaitUntilActive(groups));
  EXPECT_TRUE(groups->ComboBox1->hasFocus());
  // A tag is one word: the blank typed is refused with a notice, and the
  // user types on in the tag box.
  QWidget* typedInto = QApplication::focusWidget();
  EXPECT_EQ(AnswerBox([&] { QTest::keyClicks(typedInto, "two words"); }), "Incorrect Format");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(WaitUntilActive(groups));
  EXPECT_TRUE(groups->ComboBox1->hasFocus());
  groups->close();
}

}  // namespace
