// A window is never freed while a box of its own handler waits. The box runs
// a loop of its own inside the handler (the dialog's OK); a screen reader
// pressing the dialog's Cancel through its accessibility action, the window
// manager's close box or Close All reach the dialog in that loop. A dialog
// freed there took the box, a child of it, along, and the program aborted.
// Each way of closing is pressed while the box is up; the box is answered,
// the user goes on clicking, and the program and the model are whole.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>

#include "app/QtUserPort.h"
#include "dialogs/TDivideElemForm.h"
#include "dialogs/TSetToleranceForm.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "support/LoadedAreaFloor.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"

namespace {

class WindowKeptWhileItsBoxWaitsTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    if (!XdotoolPresent()) GTEST_SKIP() << "needs xdotool";
    MainFormFixture::SetUp();
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
    NewFloor();
  }
  void TearDown() override {
    CloseWindowsBeside(form.get());
    if (form) form->session.projectClosed = true;
    UserPort::Install(&user);
    MainFormFixture::TearDown();
  }

  // A fresh model (at the start, and after Close All): the loaded floor,
  // open as a project.
  void NewFloor() {
    LoadedAreaFloor::UseFloorGrid();
    LoadedAreaFloor::Build();
    form->New1Click();
    form->session.projectClosed = false;
    form->DistributeAreaLoads();
  }

  std::unique_ptr<QtUserPort> port;
};

QPushButton* Button(QWidget* window, const char* text) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == QString::fromLatin1(text)) return b;
  return nullptr;
}

// Answers every shown message box `answer` accepts, once each, from the
// event loop; a box asked while another is handled is answered too.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::function<bool(QMessageBox*)> answer) : answer_(std::move(answer)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !ReadyForTheUser(box) || seen_.count(box)) continue;
        seen_.insert(box);
        if (answer_(box)) return;
        seen_.erase(box);
      }
    });
    poll_.start(10);
  }

 private:
  std::function<bool(QMessageBox*)> answer_;
  std::set<QMessageBox*> seen_;
  QTimer poll_;
};

// Presses `button` as a screen reader does, through its accessibility
// action.
void PressByScreenReader(QWidget* button) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->actionInterface(), nullptr);
  a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Presses the item `text` of `menu` as a screen reader does.
void PressMenuItemByScreenReader(QMenu* menu, const char* text) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(menu);
  ASSERT_NE(a, nullptr);
  for (int i = 0; i < a->childCount(); ++i) {
    QAccessibleInterface* item = a->child(i);
    if (item && item->text(QAccessible::Name).remove('&') == QString::fromLatin1(text) && item->actionInterface()) {
      item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      return;
    }
  }
  ADD_FAILURE() << "no item " << text;
}

// A click on the close button the window manager draws at the right of the
// title bar of `window`.
bool ClickCloseBox(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const int titleHeight = window->geometry().top() - frame.top();
  if (titleHeight <= 4) return false;
  const QPoint at(frame.right() - titleHeight / 2 - 1, frame.top() + titleHeight / 2);
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                            QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
  return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

enum class Press { kCancelByScreenReader, kCloseBox, kCloseAllByScreenReader };

struct Case {
  const char* name;
  // Opens the dialog, readies it so that its OK asks a box, and returns it.
  QWidget* (*open)(TMainForm&);
  const char* boxText;
  Press press;
  // The dialog closes once the box is answered (what was asked of it is
  // done then); Close All closed the model (and the views, freed once the
  // box is answered) but leaves these dialogs open.
  bool closedAfterTheBox;
  bool modelClosed;
};

QWidget* OpenDivide(TMainForm& f) {
  // Opened on the line elements, which are then deselected beside it: OK
  // says nothing was divided.
  f.selection.whole.lineElements = ElementDB::Instance()->GetLineElements();
  f.UpdatePlaneSelection();
  ItemAt(MenuOf(f, "Edit"), {"Edit Line Elements", "Divide"})->trigger();
  f.DeselectAll();
  return f.findChild<TDivideElemForm*>();
}

QWidget* OpenPrecision(TMainForm& f) {
  ItemAt(MenuOf(f, "Option"), {"Precision"})->trigger();
  auto* dialog = f.findChild<TSetToleranceForm*>();
  if (dialog) dialog->SnapEdit->setText("x");
  return dialog;
}

constexpr const char* kNothingDivided =
    "Nothing was divided: select the line elements to divide (no line element selected).";

const Case kCases[] = {
    {"Divide, Cancel by screen reader", OpenDivide, kNothingDivided, Press::kCancelByScreenReader, true, false},
    {"Divide, the close box", OpenDivide, kNothingDivided, Press::kCloseBox, false, false},
    {"Divide, Close All by screen reader", OpenDivide, kNothingDivided, Press::kCloseAllByScreenReader, false, true},
    {"Precision, Cancel by screen reader", OpenPrecision, "Error!", Press::kCancelByScreenReader, true, false},
    {"Precision, Close All by screen reader", OpenPrecision, "Error!", Press::kCloseAllByScreenReader, false, true},
};

}  // namespace

TEST_F(WindowKeptWhileItsBoxWaitsTest, EachWayOfClosingAWindowWhileItsBoxWaitsLeavesTheProgramWhole) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (form->session.projectClosed) NewFloor();
    const int nodesBefore = NodeDB::Instance()->GetNodeCount();
    const int elementsBefore = ElementDB::Instance()->GetElementCount();
    ASSERT_GT(elementsBefore, 0);

    QPointer<QWidget> dialog = c.open(*form);
    ASSERT_TRUE(dialog);
    // The user works in the dialog.
    ASSERT_TRUE(ClickOnScreen(dialog->findChild<QLineEdit*>()));
    ASSERT_TRUE(WaitUntilActive(dialog));
    QPushButton* ok = Button(dialog, "OK");
    QPushButton* cancel = Button(dialog, "Cancel");
    ASSERT_TRUE(ok && cancel);

    bool boxSeen = false;
    bool keptWhileTheBoxWaited = false;
    bool pressed = false;
    // Close All asks first and is answered OK; nothing to save. Any other
    // box is a fault, answered so that the test goes on.
    BoxAnswerer otherAnswers([&](QMessageBox* box) {
      if (box->text() == QString::fromLatin1(c.boxText)) return false;
      if (box->text() == "Close All?") {
        box->button(QMessageBox::Ok)->click();
      } else if (box->standardButtons() & QMessageBox::Discard) {
        box->button(QMessageBox::Discard)->click();
      } else {
        ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
        box->reject();
      }
      return true;
    });
    BoxAnswerer answers([&](QMessageBox* box) {
      if (box->text() != QString::fromLatin1(c.boxText)) return false;
      boxSeen = true;
      EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == box; }));
      switch (c.press) {
        case Press::kCancelByScreenReader: {
          QObject::connect(cancel, &QPushButton::clicked, [&] { pressed = true; });
          PressByScreenReader(cancel);
          EXPECT_TRUE(WaitFor([&] { return pressed; }));
          break;
        }
        case Press::kCloseBox:
          pressed = ClickCloseBox(dialog);
          EXPECT_TRUE(pressed);
          break;
        case Press::kCloseAllByScreenReader:
          PressMenuItemByScreenReader(MenuOf(*form, "File"), "Close All");
          pressed = form->session.projectClosed;
          EXPECT_TRUE(pressed);
          break;
      }
      // The events of the press have all come and gone: the dialog and
      // its box are whole, the box still waits.
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      keptWhileTheBoxWaited = dialog && dialog->isVisible() && box->isVisible();
      // The user answers the box with a real click.
      EXPECT_TRUE(ClickOnScreen(box->button(QMessageBox::Ok)));
      if (!WaitFor([&] { return !box->isVisible(); })) {
        ADD_FAILURE() << "the click did not answer the box";
        box->done(QMessageBox::Ok);
      }
      return true;
    });
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return boxSeen && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(keptWhileTheBoxWaited);

    // What was asked of the dialog meanwhile is done once its handler has
    // returned.
    if (c.closedAfterTheBox) {
      EXPECT_TRUE(WaitFor([&] { return !dialog; }));
    } else {
      EXPECT_TRUE(dialog && dialog->isVisible());
    }
    EXPECT_EQ(form->session.projectClosed, c.modelClosed);
    if (!c.modelClosed) {
      EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), nodesBefore);
      EXPECT_EQ(ElementDB::Instance()->GetElementCount(), elementsBefore);
    } else {
      EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
    }

    // The user goes on clicking: in the main window, then the dialog's
    // close box or a fresh dialog's Cancel.
    EXPECT_TRUE(ClickOnScreen(form->MdiArea));
    if (dialog) {
      EXPECT_TRUE(ClickCloseBox(dialog));
      EXPECT_TRUE(WaitFor([&] { return !dialog; }));
    }
    // With the model closed there is nothing to divide: Precision opens
    // without a model.
    QPointer<QWidget> again = c.modelClosed ? OpenPrecision(*form) : c.open(*form);
    ASSERT_TRUE(again);
    EXPECT_TRUE(ClickOnScreen(Button(again, "Cancel")));
    EXPECT_TRUE(WaitFor([&] { return !again; }));
  }
}
