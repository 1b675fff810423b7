// Every window the program opens comes up above what is open, also above a
// definition dialog that stays on top, and takes the keyboard there. A
// window left in the usual layer opened under the dialog kept on top and yet
// was active: one blind Return in the hidden "Divide selected elements"
// divided the selected elements. Checked with the window manager running,
// reading its stacking list and its active window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "resultgen/ResultGen.h"
#include "support/LoadedAreaFloor.h"
#include "support/TempFolder.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "views/plane/TChildForm.h"

namespace {

namespace fs = std::filesystem;

// The loaded floor of four beams around an AREA in both views, a joint
// element, and an energy history beside the project.
class WindowsOpenAboveTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    MainFormFixture::SetUp();
    LoadedAreaFloor::UseFloorGrid();
    floor = LoadedAreaFloor::Build();
    ElementDB::Instance()->AddJointElements({{floor.corners[0], floor.corners[1]}});
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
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
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != form.get() && w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The views ask before they close with a project open.
    if (form) form->session.projectClosed = true;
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
  TempFolder folder{"kelmir-ui-windows-open-above"};
};

struct Case {
  const char* name;
  // The dialog kept on top that is left open, from the Define menu.
  const char* keptOnTop;
  // Selects what the command needs and returns its menu item.
  QAction* (*command)(WindowsOpenAboveTest&, TMainForm&, LoadedAreaFloor&);
};

void SelectBeams(TMainForm& f, LoadedAreaFloor& floor) {
  f.selection.whole.lineElements.assign(std::begin(floor.beams), std::end(floor.beams));
  f.UpdatePlaneSelection();
}

void SelectCorners(TMainForm& f, LoadedAreaFloor& floor) {
  f.selection.whole.nodes.assign(std::begin(floor.corners), std::end(floor.corners));
  f.UpdatePlaneSelection();
}

const Case kCases[] = {
    {"Divide", "Define Force Groups",
     [](WindowsOpenAboveTest&, TMainForm& f, LoadedAreaFloor& floor) {
       SelectBeams(f, floor);
       return ItemAt(MenuOf(f, "Edit"), {"Edit Line Elements", "Divide"});
     }},
    {"Assign Constraint (Rigid Diaphragm)", "Define Constraints (Rigid Diaphragms)",
     [](WindowsOpenAboveTest&, TMainForm& f, LoadedAreaFloor& floor) {
       // The story plane of the floor.
       f.ShowPlaneComboBox->setCurrentText(QStringLiteral("Y - 2"));
       f.ShowPlaneComboBoxChange();
       SelectCorners(f, floor);
       // A constraint to take the nodes: without one the command only says so.
       ConstraintDB::Instance()->CreateConstraint("D1");
       return ItemAt(f.MainPopupMenu, {"Assign Constraint (Rigid Diaphragm)"});
     }},
    {"Assign Nodal Linear Spring", "Define Force Groups",
     [](WindowsOpenAboveTest&, TMainForm& f, LoadedAreaFloor& floor) {
       SelectCorners(f, floor);
       return ItemAt(MenuOf(f, "Assign"), {"Assign Node", "Assign Nodal Linear Spring"});
     }},
    {"Energy Distribution", "Define Energy Groups",
     [](WindowsOpenAboveTest&, TMainForm& f, LoadedAreaFloor&) {
       return ItemAt(MenuOf(f, "Display"), {"Energy Distribution"});
     }},
    {"Show Joint Data", "Define Force Groups",
     [](WindowsOpenAboveTest&, TMainForm& f, LoadedAreaFloor&) {
       f.selection.whole.jointElements = ElementDB::Instance()->GetJointElements();
       f.UpdatePlaneSelection();
       return ItemAt(f.MainPopupMenu, {"Show Details", "Show Joint Data"});
     }},
    {"Show Area Data", "Define Static Load Cases",
     [](WindowsOpenAboveTest&, TMainForm& f, LoadedAreaFloor& floor) {
       f.selection.whole.areas = {floor.area};
       f.UpdatePlaneSelection();
       return ItemAt(f.MainPopupMenu, {"Show Details", "Show Area Data"});
     }},
    {"Contact us", "Define Force Groups",
     [](WindowsOpenAboveTest&, TMainForm& f, LoadedAreaFloor&) { return ItemAt(MenuOf(f, "Help"), {"Contact us"}); }},
    // Windows that were kept on top already.
    {"Assign Section", "Define Material Properties",
     [](WindowsOpenAboveTest&, TMainForm& f, LoadedAreaFloor& floor) {
       SelectBeams(f, floor);
       return ItemAt(MenuOf(f, "Assign"), {"Assign Line Element ", "Assign Section"});
     }},
    {"Show Node Data", "Define Force Groups",
     [](WindowsOpenAboveTest&, TMainForm& f, LoadedAreaFloor& floor) {
       f.selection.whole.nodes = {floor.corners[2]};
       f.UpdatePlaneSelection();
       return ItemAt(f.MainPopupMenu, {"Show Details", "Show Node Data"});
     }},
};

}  // namespace

TEST_F(WindowsOpenAboveTest, EveryWindowOpensAboveAnOpenDefinitionDialogWithTheKeyboard) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QAction* define = ItemAt(MenuOf(*form, "Define"), {c.keptOnTop});
    ASSERT_NE(define, nullptr) << c.keptOnTop;
    QPointer<QWidget> kept = Opened(define);
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(WaitUntilActive(kept));

    QAction* command = c.command(*this, *form, floor);
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    QPointer<QWidget> opened = Opened(command);
    ASSERT_TRUE(opened);
    // Last in the window manager's stacking list (above the kept dialog)
    // and the window manager's active window.
    const WId id = opened->winId();
    const bool onTopAndActive = WaitFor([&] {
      const std::vector<WId> order = StackingOrder();
      return !order.empty() && order.back() == id && ActiveWindowOfManager() == id;
    });
    const std::vector<WId> order = StackingOrder();
    EXPECT_TRUE(onTopAndActive) << opened->windowTitle().toStdString() << " lies at "
                                << StackingPosition(order, opened) << ", the kept dialog at "
                                << StackingPosition(order, kept) << " of " << order.size();
    EXPECT_GT(StackingPosition(order, opened), StackingPosition(order, kept));

    if (opened) opened->close();
    if (kept) kept->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form->DeselectAll();
    ASSERT_TRUE(WaitFor([&] { return (!opened || !opened->isVisible()) && (!kept || !kept->isVisible()); }));
  }
}
