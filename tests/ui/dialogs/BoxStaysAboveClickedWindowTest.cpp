// A message box stays above every window of the program while it waits,
// also when the user clicks the title bar of another window of the program
// (to move it aside): the window manager raises that window, and the box,
// which holds the keyboard and blocks the mouse everywhere else, must come
// back above it. Checked with openbox running, with real pointer presses
// through the X server and the window manager's own stacking list and
// active window.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <xcb/xcb.h>

#include "app/QtUserPort.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "resultgen/ResultGen.h"
#include "support/LoadedAreaFloor.h"
#include "support/TempFolder.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"

namespace {

namespace fs = std::filesystem;

// The loaded floor of four beams around an AREA, a panel and a joint
// element, an energy history beside the project, and the program's own
// message boxes.
class BoxStaysAboveClickedWindowTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    if (!XdotoolPresent()) GTEST_SKIP() << "needs xdotool";
    MainFormFixture::SetUp();
    LoadedAreaFloor::UseFloorGrid();
    floor = LoadedAreaFloor::Build();
    ElementDB* store = ElementDB::Instance();
    store->AddJointElements({{floor.corners[0], floor.corners[1]}});
    NodeDB* nodes = NodeDB::Instance();
    store->AddPanelElement(kPlaneZ, {nodes->FindOrAddNodeAt(0, 0, 8), nodes->FindOrAddNodeAt(4, 0, 8),
                                     nodes->FindOrAddNodeAt(4, 3, 8), nodes->FindOrAddNodeAt(0, 3, 8)});
    form->move(0, 0);
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
    form->New1Click();
    form->session.projectClosed = false;
    form->DistributeAreaLoads();
    form->session.SetProjectPath((folder / "frame.ipt").string());
    resultgen::Options o;
    o.stem = (folder / "FRAME").string();
    o.energyRows = 5;
    o.text = true;
    std::string error;
    ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  }
  void TearDown() override {
    CloseWindowsBeside(form.get());
    if (form) form->session.projectClosed = true;
    UserPort::Install(&user);
    MainFormFixture::TearDown();
  }

  static std::set<QWidget*> ShownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->isWindow()) shown.insert(w);
    return shown;
  }
  // The one window `action` opens.
  static QWidget* Opened(QAction* action) {
    const std::set<QWidget*> before = ShownWindows();
    action->trigger();
    QWidget* opened = nullptr;
    WaitFor([&] {
      for (QWidget* w : ShownWindows())
        if (!before.count(w)) opened = w;
      return opened != nullptr;
    });
    return opened;
  }

  LoadedAreaFloor floor;
  std::unique_ptr<QtUserPort> port;
  TempFolder folder{"kelmir-ui-box-stays-above"};
};

// A click on the middle of `w`'s title bar; false when the window manager
// gave the window no title bar or xdotool failed.
bool ClickTitleBar(const QWidget* w, QPoint* clickedAt) {
  const QRect frame = w->frameGeometry();
  const int titleHeight = w->geometry().top() - frame.top();
  if (titleHeight <= 4) return false;
  const QPoint at(frame.center().x(), frame.top() + titleHeight / 2);
  *clickedAt = at;
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                            QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
  return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

// The windows of the program the X server has given the keyboard to (the
// window manager does so at a click on a title bar, before it raises the
// window).
class FocusInWatch final : public QAbstractNativeEventFilter {
 public:
  FocusInWatch() { qApp->installNativeEventFilter(this); }
  ~FocusInWatch() override { qApp->removeNativeEventFilter(this); }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type == "xcb_generic_event_t" && (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_FOCUS_IN)
      focused.insert(static_cast<xcb_focus_in_event_t*>(message)->event);
    return false;
  }
  std::set<WId> focused;
};

struct Case {
  const char* name;
  // Opens the window whose title bar the user grabs and returns it; null
  // for the main window itself.
  QWidget* (*open)(BoxStaysAboveClickedWindowTest&, TMainForm&, LoadedAreaFloor&);
};

QAction* Popup(TMainForm& f, const char* item) { return ItemAt(f.MainPopupMenu, {"Show Details", item}); }

}  // namespace

TEST_F(BoxStaysAboveClickedWindowTest, TheBoxComesBackAboveEachKindOfWindowWhoseTitleBarIsClicked) {
  const Case cases[] = {
      {"node viewer",
       [](BoxStaysAboveClickedWindowTest&, TMainForm& f, LoadedAreaFloor& floor) -> QWidget* {
         f.selection.whole.nodes = {floor.corners[2]};
         f.UpdatePlaneSelection();
         return Opened(Popup(f, "Show Node Data"));
       }},
      {"line element viewer",
       [](BoxStaysAboveClickedWindowTest&, TMainForm& f, LoadedAreaFloor& floor) -> QWidget* {
         f.selection.whole.lineElements = {floor.beams[0]};
         f.UpdatePlaneSelection();
         return Opened(Popup(f, "Show BeamColumn/Truss/Damper/Bilinear Damper Data"));
       }},
      {"joint element viewer",
       [](BoxStaysAboveClickedWindowTest&, TMainForm& f, LoadedAreaFloor&) -> QWidget* {
         f.selection.whole.jointElements = ElementDB::Instance()->GetJointElements();
         f.UpdatePlaneSelection();
         return Opened(Popup(f, "Show Joint Data"));
       }},
      {"panel element viewer",
       [](BoxStaysAboveClickedWindowTest&, TMainForm& f, LoadedAreaFloor&) -> QWidget* {
         f.selection.whole.panelElements = {ElementDB::Instance()->panels.front()};
         f.UpdatePlaneSelection();
         return Opened(Popup(f, "Show Panel Data"));
       }},
      {"area viewer",
       [](BoxStaysAboveClickedWindowTest&, TMainForm& f, LoadedAreaFloor& floor) -> QWidget* {
         f.selection.whole.areas = {floor.area};
         f.UpdatePlaneSelection();
         return Opened(Popup(f, "Show Area Data"));
       }},
      {"energy window",
       [](BoxStaysAboveClickedWindowTest&, TMainForm& f, LoadedAreaFloor&) -> QWidget* {
         return Opened(ItemAt(MenuOf(f, "Display"), {"Energy Distribution"}));
       }},
      {"main window", [](BoxStaysAboveClickedWindowTest&, TMainForm&, LoadedAreaFloor&) -> QWidget* { return nullptr; }},
  };
  const int nodesBefore = NodeDB::Instance()->GetNodeCount();
  const int elementsBefore = ElementDB::Instance()->GetElementCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<QWidget> viewer = c.open(*this, *form, floor);
    QWidget* clicked = viewer ? viewer.data() : form.get();
    if (viewer) {
      // Aside at the top left, clear of the box in the middle of the main
      // window.
      viewer->move(10, 40);
      ASSERT_TRUE(WaitUntilActive(viewer));
      ASSERT_TRUE(viewer->windowFlags() & Qt::WindowStaysOnTopHint);
    }
    form->DeselectAll();
    // The user goes back to the main window (a click on its status bar) and
    // asks a question of it through its menu.
    ASSERT_TRUE(ClickOnScreen(form->statusBar()));
    ASSERT_TRUE(WaitUntilActive(form.get()));
    QAction* closeAll = ItemAt(MenuOf(*form, "File"), {"Close All"});
    ASSERT_NE(closeAll, nullptr);

    bool shownOnTop = false;
    bool focusedByClick = false;
    bool clickedBesideTheBox = false;
    bool backOnTopAndActive = false;
    QString text;
    const int boxes = WithMessageBoxes([&] { closeAll->trigger(); },
                                       [&](QMessageBox* box) {
                                         text = box->text();
                                         const WId id = box->winId();
                                         shownOnTop = WaitFor([&] {
                                           const std::vector<WId> order = StackingOrder();
                                           return !order.empty() && order.back() == id &&
                                                  ActiveWindowOfManager() == id;
                                         });
                                         FocusInWatch focusIns;
                                         QPoint clickedAt;
                                         if (ClickTitleBar(clicked, &clickedAt)) {
                                           clickedBesideTheBox = !box->frameGeometry().contains(clickedAt);
                                           // The window manager has taken the click once it has given
                                           // the window the keyboard (and raised it).
                                           focusedByClick = WaitFor([&] { return focusIns.focused.count(clicked->winId()) > 0; });
                                           backOnTopAndActive = WaitFor([&] {
                                             const std::vector<WId> order = StackingOrder();
                                             return !order.empty() && order.back() == id &&
                                                    ActiveWindowOfManager() == id &&
                                                    QApplication::activeWindow() == box;
                                           });
                                         }
                                         if (const char* shots = std::getenv("KELMIR_SCREENSHOTS")) {
                                           QString name = QString::fromLatin1(c.name).replace(' ', '_');
                                           box->screen()->grabWindow(0).save(QString::fromLocal8Bit(shots) +
                                                                             "/box_above_" + name + ".png");
                                         }
                                         box->button(QMessageBox::Cancel)->click();
                                       });
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text, "Close All?");
    EXPECT_TRUE(shownOnTop);
    EXPECT_TRUE(clickedBesideTheBox);
    EXPECT_TRUE(focusedByClick);
    const std::vector<WId> order = StackingOrder();
    EXPECT_TRUE(backOnTopAndActive) << "the clicked window lies at " << StackingPosition(order, clicked) << " of "
                                    << order.size();
    // Cancel closed nothing.
    EXPECT_FALSE(form->session.projectClosed);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), nodesBefore);
    EXPECT_EQ(ElementDB::Instance()->GetElementCount(), elementsBefore);

    if (viewer) viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(WaitFor([&] { return !viewer || !viewer->isVisible(); }));
    form->move(0, 0);
  }
}
