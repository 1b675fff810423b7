// The keys the user types go to the window the user works in: Enter in the
// tag box of a list dialog adds the name and keeps the dialog; when a window
// opened over a dialog closes, the dialog under it has the keyboard again;
// a stack of node viewers closes one by one with Escape. Checked with the
// window manager running, where activation is real, and every key sent to
// the widget that has the focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <set>
#include <string>
#include <vector>

#include "dialogs/assign/TPointDataForm.h"
#include "dialogs/define/TDefineREZForm.h"
#include "dialogs/define/TListDefinitionForm.h"
#include "dialogs/define/TMaterialDefineForm.h"
#include "dialogs/define/TModifyParametersForm.h"
#include "dialogs/TRearrangeConstraintForm.h"
#include "dialogs/sections/TSectionDefineForm.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "ui/BoxWatch.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/GeometryDialogFixture.h"

namespace {

class KeysWhereTheUserIsTest : public GeometryDialogFixture {
 public:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    GeometryDialogFixture::SetUp();
    OpenModel({0, 10, 20}, {0, 3}, {0, 10});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w) && w->isVisible()) w->close();
    FreeClosed();
    GeometryDialogFixture::TearDown();
  }

  TMainForm& Form() { return *form; }

  static std::set<QWidget*> ShownDialogs() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w) && w->isVisible()) shown.insert(w);
    return shown;
  }
  // The one dialog `open` shows, once it is the active window.
  static QDialog* Opened(const std::function<void()>& open) {
    const std::set<QWidget*> before = ShownDialogs();
    open();
    QDialog* opened = nullptr;
    for (QWidget* w : ShownDialogs())
      if (!before.count(w)) opened = qobject_cast<QDialog*>(w);
    EXPECT_NE(opened, nullptr);
    EXPECT_TRUE(opened && WaitUntilActive(opened));
    return opened;
  }
  // The user works in the main window and picks a menu item or a tool button.
  QDialog* OpenedFromMainWindow(QAction* action) {
    form->activateWindow();
    EXPECT_TRUE(WaitUntilActive(form.get()));
    EXPECT_TRUE(action && action->isEnabled());
    return action ? Opened([action] { action->trigger(); }) : nullptr;
  }
  // A key typed by the user: it goes to the widget that has the focus.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
  }
  static void Typed(const char* text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QString::fromLatin1(text));
  }
  static const char* ActiveName() {
    QWidget* active = QApplication::activeWindow();
    return active ? active->metaObject()->className() : "none";
  }
};

}  // namespace

// Return or keypad Enter typed in the tag box adds the name; the dialog
// stays open for the next one and OK is not pressed.
TEST_F(KeysWhereTheUserIsTest, EnterInTheTagBoxOfAListDialogAddsTheNameAndKeepsTheDialog) {
  for (const char* item : {"Define Force Groups", "Define Energy Groups", "Define Static Load Cases",
                           "Define Constraints (Rigid Diaphragms)"}) {
    SCOPED_TRACE(item);
    QPointer<QDialog> opened = OpenedFromMainWindow(ItemAt(MenuOf(*form, "Define"), {item}));
    auto* dialog = qobject_cast<TListDefinitionForm*>(opened.data());
    ASSERT_NE(dialog, nullptr);
    int okPressed = 0;
    QObject::connect(dialog->BitBtn1, &QPushButton::clicked, [&okPressed] { ++okPressed; });
    const std::size_t before = dialog->Definition().Tags().size();

    Typed("Roof");
    Press(Qt::Key_Return);
    ASSERT_TRUE(opened && dialog->isVisible());
    Typed("Floor");
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    FreeClosed();
    ASSERT_TRUE(opened && dialog->isVisible());
    EXPECT_EQ(okPressed, 0);
    const std::vector<std::string>& tags = dialog->Definition().Tags();
    ASSERT_EQ(tags.size(), before + 2);
    EXPECT_EQ(std::vector<std::string>(tags.end() - 2, tags.end()), (std::vector<std::string>{"Roof", "Floor"}));
    EXPECT_EQ(dialog->ListBox1->item(dialog->ListBox1->count() - 1)->text(), "Floor");
    EXPECT_EQ(dialog->ComboBox1->currentText(), "");
    // Enter in the empty box adds nothing and keeps the dialog.
    Press(Qt::Key_Return);
    FreeClosed();
    ASSERT_TRUE(opened && dialog->isVisible());
    EXPECT_EQ(dialog->Definition().Tags().size(), before + 2);
    // Escape still closes it.
    Press(Qt::Key_Escape);
    FreeClosed();
    EXPECT_TRUE(!opened || !opened->isVisible());
  }
}

struct SubDialog {
  const char* name;
  // Opens the dialog the user works in, then the window over it; returns
  // both.
  std::pair<QDialog*, QDialog*> (*open)(KeysWhereTheUserIsTest&);
};

// When the window opened over a dialog closes, the dialog has the keyboard
// again: Escape typed next closes it too.
TEST_F(KeysWhereTheUserIsTest, ADialogHasTheKeyboardAgainWhenTheWindowOverItCloses) {
  NodeDB* nodes = NodeDB::Instance();
  for (int k = 0; k < 3; ++k) nodes->FindOrAddNodeAt(10.0f * k, 3, 0)->SetName("N" + std::to_string(k + 1));
  ConstraintDB::Instance()->CreateConstraint("D1");
  Constraint* d1 = ConstraintDB::Instance()->GetRegistered("D1");
  for (const char* name : {"N1", "N2"}) nodes->FindNode(name)->SetConstraint(d1);

  const SubDialog subDialogs[] = {
      {"the factors of a section over Define Sections",
       [](KeysWhereTheUserIsTest& t) -> std::pair<QDialog*, QDialog*> {
         auto* sections =
             qobject_cast<TSectionDefineForm*>(t.OpenedFromMainWindow(ToolAction(t.Form(), "Define Section")));
         if (!sections) return {nullptr, nullptr};
         sections->PageControl1->setCurrentIndex(4);
         QPushButton* property = sections->findChild<QPushButton*>(QStringLiteral("Button5"));
         return {sections, Opened([property] { QTest::mouseClick(property, Qt::LeftButton); })};
       }},
      {"the constraint editor over Define Constraint",
       [](KeysWhereTheUserIsTest& t) -> std::pair<QDialog*, QDialog*> {
         auto* constraints = qobject_cast<TListDefinitionForm*>(
             t.OpenedFromMainWindow(ItemAt(MenuOf(t.Form(), "Define"), {"Define Constraints (Rigid Diaphragms)"})));
         if (!constraints) return {nullptr, nullptr};
         Typed("D1");
         return {constraints, Opened([constraints] { QTest::mouseClick(constraints->SpeedButton3, Qt::LeftButton); })};
       }},
      {"Define Rigid End Zone over Define Materials",
       [](KeysWhereTheUserIsTest& t) -> std::pair<QDialog*, QDialog*> {
         QDialog* materials = t.OpenedFromMainWindow(ToolAction(t.Form(), "Define Material"));
         QDialog* zones = t.OpenedFromMainWindow(ItemAt(MenuOf(t.Form(), "Define"), {"Define Rigid End Zones"}));
         return {materials, zones};
       }},
  };

  for (const SubDialog& sub : subDialogs) {
    SCOPED_TRACE(sub.name);
    const auto [under, over] = sub.open(*this);
    ASSERT_NE(under, nullptr);
    ASSERT_NE(over, nullptr);
    QPointer<QDialog> opener(under);
    QPointer<QDialog> window(over);
    ASSERT_TRUE(WaitUntilActive(window));
    Press(Qt::Key_Escape);
    FreeClosed();
    EXPECT_TRUE(!window || !window->isVisible());
    ASSERT_TRUE(opener && opener->isVisible());
    EXPECT_TRUE(WaitUntilActive(opener)) << "active: " << ActiveName();
    Press(Qt::Key_Escape);
    FreeClosed();
    EXPECT_TRUE(!opener || !opener->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w) && w->isVisible()) w->close();
    FreeClosed();
  }
}

// "Show Node Data" with three nodes selected stacks three viewers; each
// Escape closes the one on top, which has the keyboard, until none is left.
TEST_F(KeysWhereTheUserIsTest, EscapeClosesTheNodeViewersOneByOneFromTheTop) {
  NodeDB* nodes = NodeDB::Instance();
  std::vector<Node*> selected;
  for (int k = 0; k < 3; ++k) {
    selected.push_back(nodes->FindOrAddNodeAt(10.0f * k, 3, 0));
    selected.back()->SetName("N" + std::to_string(k + 1));
  }
  form->selection.whole.nodes = selected;
  form->activateWindow();
  ASSERT_TRUE(WaitUntilActive(form.get()));
  form->ShowPointData->trigger();

  auto viewers = [] {
    std::vector<QPointer<TPointDataForm>> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<TPointDataForm*>(w); v && v->isVisible()) shown.emplace_back(v);
    return shown;
  };
  ASSERT_EQ(viewers().size(), 3u);
  for (std::size_t left = 3; left > 0; --left) {
    SCOPED_TRACE(left);
    // The viewer on top, as the window manager stacks them, is active.
    TPointDataForm* top = nullptr;
    EXPECT_TRUE(WaitFor([&] {
      const std::vector<WId> order = StackingOrder();
      int highest = -1;
      top = nullptr;
      for (const auto& v : viewers())
        if (const int at = StackingPosition(order, v); at > highest) {
          highest = at;
          top = v;
        }
      return top && QApplication::activeWindow() == top && ActiveWindowOfManager() == top->winId();
    })) << "active: " << ActiveName();
    Press(Qt::Key_Escape);
    FreeClosed();
    EXPECT_EQ(viewers().size(), left - 1);
  }
}
