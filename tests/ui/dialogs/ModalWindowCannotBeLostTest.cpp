// A box that waits for its answer cannot be lost. The box blocks every
// window of the program; minimised by the window manager (openbox offers a
// minimise button whatever the box asks for), it was hidden, a click in the
// main window, Return or Alt+Tab never brought it back, and the program
// looked frozen. Now each kind of modal window asks for no minimise, and
// comes back shown, on top and with the keyboard once the user turns to a
// window of the program again. Checked with openbox running, the box
// minimised through the window manager as its button does, with real
// clicks and keys through the X server.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

#include "app/QtUserPort.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "support/LoadedAreaFloor.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"
#include "views/plane/TChildForm.h"

namespace {

// Runs xdotool with `arguments`; true when it succeeded.
bool Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), arguments);
  return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

// The window manager minimises `w`, as its title bar's minimise button
// does (xdotool asks it with the ICCCM's WM_CHANGE_STATE message).
bool MinimiseThroughWindowManager(const QWidget* w) {
  return Xdotool({QStringLiteral("windowminimize"), QString::number(w->winId())});
}

// The window manager makes `w` the active window, as Alt+Tab or a task bar
// does (the _NET_ACTIVE_WINDOW request).
bool ActivateThroughWindowManager(const QWidget* w) {
  return Xdotool({QStringLiteral("windowactivate"), QString::number(w->winId())});
}

// The window's _MOTIF_WM_HINTS (flags, functions, decorations, input mode,
// status), or nothing when it has none.
std::vector<unsigned long> MotifHints(const QWidget* w) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_MOTIF_WM_HINTS")});
  std::vector<unsigned long> hints;
  if (!xprop.waitForFinished(5000)) return hints;
  const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
  const int equals = text.indexOf('=');
  if (equals < 0) return hints;
  static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  for (const QRegularExpressionMatch& m : hex.globalMatch(text.mid(equals)))
    hints.push_back(m.captured(0).toULong(nullptr, 16));
  return hints;
}

// The bits of _MOTIF_WM_HINTS that matter here.
constexpr unsigned long kHintsFunctions = 1;
constexpr unsigned long kHintsDecorations = 2;
constexpr unsigned long kFunctionMinimise = 8;
constexpr unsigned long kFunctionMaximise = 16;
constexpr unsigned long kDecorationMinimise = 32;
constexpr unsigned long kDecorationMaximise = 64;

// True once `box` is shown, the window manager stacks it on top and has made
// it active, and the application has given it the keyboard.
bool ShownOnTopAndActive(QDialog* box) {
  return WaitFor([box] {
    if (!box->isVisible() || box->isMinimized() || !box->windowHandle() || !box->windowHandle()->isExposed())
      return false;
    const std::vector<WId> order = StackingOrder();
    return !order.empty() && order.back() == box->winId() && ActiveWindowOfManager() == box->winId() &&
           QApplication::activeWindow() == box;
  });
}

// True once the screen shows `box` as it draws itself: the window manager
// has put it back where it was, done with any animation.
bool OnScreen(QDialog* box) {
  return WaitFor([box] {
    QScreen* screen = box->screen();
    if (!screen) return false;
    const QRect area = box->geometry();
    const QImage shown = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    return shown == box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  });
}

// Records whether the window manager hid a window of the program (minimised
// it): the X server unmaps the window while the program still shows it, and
// Qt learns the window's minimised state from the window manager.
class MinimiseWatch final : public QAbstractNativeEventFilter {
 public:
  explicit MinimiseWatch(QWidget* w) : window_(w), id_(static_cast<xcb_window_t>(w->winId())) {
    qApp->installNativeEventFilter(this);
    if (QWindow* handle = w->windowHandle())
      connection_ = QObject::connect(handle, &QWindow::windowStateChanged, [this](Qt::WindowState state) {
        if (state & Qt::WindowMinimized) minimised = true;
      });
  }
  ~MinimiseWatch() override {
    QObject::disconnect(connection_);
    qApp->removeNativeEventFilter(this);
  }
  MinimiseWatch(const MinimiseWatch&) = delete;
  MinimiseWatch& operator=(const MinimiseWatch&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type == "xcb_generic_event_t" &&
        (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_UNMAP_NOTIFY &&
        static_cast<xcb_unmap_notify_event_t*>(message)->window == id_ && window_ && window_->isVisible())
      minimised = true;
    return false;
  }

  bool minimised = false;

 private:
  QPointer<QWidget> window_;
  xcb_window_t id_;
  QMetaObject::Connection connection_;
};

// The kinds of modal window.
bool IsInputBox(QDialog* d) { return qobject_cast<QInputDialog*>(d) != nullptr; }
bool IsMessageBox(QDialog* d) { return qobject_cast<QMessageBox*>(d) != nullptr; }
bool IsFileDialog(QDialog* d) { return qobject_cast<QFileDialog*>(d) != nullptr; }

// The main window over a loaded floor, with the program's own message
// boxes, file dialogs and input boxes.
class ModalWindowCannotBeLostTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    if (!XdotoolPresent()) GTEST_SKIP() << "needs xdotool";
    MainFormFixture::SetUp();
    form->ChooseSaveFile = programChooseSaveFile;
    form->AskTitle = programAskTitle;
    LoadedAreaFloor::UseFloorGrid();
    floor = LoadedAreaFloor::Build();
    // In the screen's top left corner, at a laptop screen's size.
    form->move(0, 0);
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
    nodesBefore = NodeDB::Instance()->GetNodeCount();
    elementsBefore = ElementDB::Instance()->GetElementCount();
  }
  void TearDown() override {
    CloseWindowsBeside(form.get());
    if (form) form->session.projectClosed = true;
    UserPort::Install(&user);
    MainFormFixture::TearDown();
  }

  // The views of the floor, as after a New Model.
  void ShowViews() {
    if (form->PlaneView) return;
    form->New1Click();
    form->session.projectClosed = false;
  }

  // Nothing of the model changed; the project is open or closed as it was.
  void ExpectModelKept(bool closedBefore = false) {
    EXPECT_EQ(form->session.projectClosed, closedBefore);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), nodesBefore);
    EXPECT_EQ(ElementDB::Instance()->GetElementCount(), elementsBefore);
  }

  LoadedAreaFloor floor;
  std::unique_ptr<QtUserPort> port;
  int nodesBefore = 0;
  int elementsBefore = 0;
};

}  // namespace

TEST_F(ModalWindowCannotBeLostTest,
       TheMergeNoticeMinimisedComesBackAtAClickInTheMainWindowAndReturnAnswersIt) {
  ShowViews();
  form->DeselectAll();
  QAction* merge = ItemAt(MenuOf(*form, "Edit"), {"Edit Line Elements", "Merge"});
  ASSERT_NE(merge, nullptr);

  QString text;
  bool shown = false;
  bool minimised = false;
  bool clicked = false;
  bool back = false;
  bool answeredByReturn = false;
  const int boxes = WithMessageBoxes(
      [&] { merge->trigger(); },
      [&](QMessageBox* box) {
        text = box->text();
        shown = ShownOnTopAndActive(box);
        MinimiseWatch watch(box);
        if (MinimiseThroughWindowManager(box)) minimised = WaitFor([&] { return watch.minimised; });
        // A click on the main window's status bar, beside the box.
        clicked = ClickOnScreen(form->statusBar());
        back = ShownOnTopAndActive(box) && OnScreen(box);
        if (const char* shots = std::getenv("KELMIR_SCREENSHOTS"))
          box->screen()->grabWindow(0).save(QString::fromLocal8Bit(shots) + "/box_back_after_click.png");
        PressKeyOnScreen("Return");
        answeredByReturn = WaitFor([&] { return !box->isVisible(); });
        if (!answeredByReturn) box->done(QMessageBox::Ok);
      });
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(text.startsWith("Nothing was merged: ")) << text.toStdString();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(minimised);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(back);
  EXPECT_TRUE(answeredByReturn);
  ExpectModelKept();
  // The main window has the keyboard again.
  EXPECT_TRUE(WaitUntilActive(form.get()));
}

TEST_F(ModalWindowCannotBeLostTest,
       NoKindOfModalWindowAsksForMinimiseAndEachComesBackWhenTheUserTurnsToTheProgram) {
  struct Case {
    const char* name;
    const char* caption;            // the window's title (null: the program's name)
    bool (*isKind)(QDialog*);       // the kind of modal window
    bool mayMaximise;               // a file dialog may fill the screen
    std::vector<const char*> item;  // the menu path that opens it
    bool needsViews;                // opened over the floor's views
    const char* answerKey;          // the key that answers it, changing nothing
  };
  const Case cases[] = {
      // New Model asks the title first; Escape ends it with nothing changed.
      {"input box", "Analysis Title", IsInputBox, false, {"File", "New Model"}, false, "Escape"},
      {"message box", nullptr, IsMessageBox, false, {"Edit", "Edit Line Elements", "Merge"}, true, "Return"},
      {"question box", "Please note!", IsMessageBox, false, {"File", "Close All"}, true, "Escape"},
      {"file dialog", "Save as", IsFileDialog, true, {"File", "Save as"}, true, "Escape"},
  };
  // How the user turns to the program again while the box is minimised.
  struct Return {
    const char* name;
    std::function<bool()> turn;
  };
  const Return returns[] = {
      {"a click in the main window", [this] { return ClickOnScreen(form->statusBar()); }},
      {"the main window activated by the window manager",
       [this] { return ActivateThroughWindowManager(form.get()); }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsViews) ShowViews();
    form->DeselectAll();
    const bool closedBefore = form->session.projectClosed;
    QAction* item = ItemOnPath(MenuOf(*form, c.item.front()), c.item, 1);
    ASSERT_NE(item, nullptr);
    QString caption;
    std::vector<unsigned long> hints;
    bool shown = false;
    std::vector<bool> minimised;
    std::vector<bool> back;
    bool answered = false;
    const int opened = WithBoxes<QDialog>([&] { item->trigger(); },
                                          [&](QDialog* box) {
                                            caption = box->windowTitle();
                                            shown = ShownOnTopAndActive(box);
                                            hints = MotifHints(box);
                                            for (const Return& r : returns) {
                                              SCOPED_TRACE(r.name);
                                              MinimiseWatch watch(box);
                                              minimised.push_back(MinimiseThroughWindowManager(box) &&
                                                                  WaitFor([&] { return watch.minimised; }));
                                              EXPECT_TRUE(r.turn());
                                              back.push_back(ShownOnTopAndActive(box));
                                            }
                                            PressKeyOnScreen(c.answerKey);
                                            answered = WaitFor([&] { return !box->isVisible(); });
                                            if (!answered) box->reject();
                                          },
                                          [&](QDialog* d) { return d->isModal() && c.isKind(d); });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(caption, c.caption ? QString::fromLatin1(c.caption) : QApplication::applicationName());
    EXPECT_TRUE(shown);
    // The window manager is told: no minimise, and a box no maximise either.
    ASSERT_EQ(hints.size(), 5u);
    EXPECT_TRUE(hints[0] & kHintsFunctions);
    EXPECT_FALSE(hints[1] & kFunctionMinimise);
    EXPECT_TRUE(hints[0] & kHintsDecorations);
    EXPECT_FALSE(hints[2] & kDecorationMinimise);
    if (!c.mayMaximise) {
      EXPECT_FALSE(hints[1] & kFunctionMaximise);
      EXPECT_FALSE(hints[2] & kDecorationMaximise);
    }
    // openbox minimises it all the same; it comes back each time.
    EXPECT_EQ(minimised, std::vector<bool>(std::size(returns), true));
    EXPECT_EQ(back, std::vector<bool>(std::size(returns), true));
    EXPECT_TRUE(answered);
    ExpectModelKept(closedBefore);
    EXPECT_TRUE(form->session.projectPath.empty());
    EXPECT_TRUE(WaitUntilActive(form.get()));
  }
}

TEST_F(ModalWindowCannotBeLostTest, ANarrowBoxIsWideEnoughForItsWholeTitleBesideTheTitleBarButtons) {
  ShowViews();
  QAction* closeAll = ItemAt(MenuOf(*form, "File"), {"Close All"});
  ASSERT_NE(closeAll, nullptr);
  int frameWidth = 0;
  int titleBarHeight = 0;
  QString title;
  const int boxes = WithMessageBoxes(
      [&] { closeAll->trigger(); },
      [&](QMessageBox* box) {
        title = box->windowTitle();
        ShownOnTopAndActive(box);
        frameWidth = box->frameGeometry().width();
        titleBarHeight = box->geometry().top() - box->frameGeometry().top();
        if (const char* shots = std::getenv("KELMIR_SCREENSHOTS"))
          box->screen()->grabWindow(0).save(QString::fromLocal8Bit(shots) + "/narrow_box.png");
        PressKeyOnScreen("Escape");
        if (!WaitFor([&] { return !box->isVisible(); })) box->reject();
      });
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(title, "Please note!");
  ASSERT_GT(titleBarHeight, 4) << "the window manager drew no title bar";
  // The title in bold, beside the window's icon, its minimise, maximise and
  // close buttons, the room around the title and the frame: six squares of
  // the title bar's height. Sized to its text and buttons alone, the box was
  // 190 pixels wide here (205 wanted), and openbox cut its title to
  // "Pleas...note!".
  QFont bold = QApplication::font("QMdiSubWindowTitleBar");
  bold.setBold(true);
  const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
  EXPECT_GE(frameWidth, titleWidth + 6 * titleBarHeight)
      << "title " << titleWidth << " wide, title bar " << titleBarHeight << " high";
  ExpectModelKept();
}
