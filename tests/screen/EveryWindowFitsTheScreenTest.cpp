// Opens every window and dialog of the program the way a user does (the
// main window's menu items, tool buttons, pop-up menu and keys, or the
// button of the dialog that opens it) on a 1280 x 800 screen with the
// openbox window manager, and checks that each one's frame lies on the
// screen and that its OK / Cancel (or Close) buttons are in view whole.
// Prints a table of every window, how it was opened and its frame.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "resultgen/ResultGen.h"
#include "support/LoadedAreaFloor.h"
#include "support/TempFolder.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"
#include "widgets/MultiRowPageControl.h"

namespace {

// One line of the printed table.
struct Line {
  std::string window;
  std::string how;
  QRect frame;
  std::string verdict;
};

std::vector<Line>& Table() {
  static std::vector<Line> table;
  return table;
}

std::string Text(const QString& s) { return s.toStdString(); }

// Prints the table once every test has run.
class PrintTable : public ::testing::Environment {
 public:
  void TearDown() override {
    std::printf("\n%-52s | %-78s | %-22s | %s\n", "window", "opened by", "frame (x, y, w x h)", "result");
    for (const Line& l : Table())
      std::printf("%-52s | %-78s | %4d, %4d, %4d x %4d | %s\n", l.window.c_str(), l.how.c_str(), l.frame.x(),
                  l.frame.y(), l.frame.width(), l.frame.height(), l.verdict.c_str());
    std::fflush(stdout);
  }
};
const auto* const kPrintTable = ::testing::AddGlobalTestEnvironment(new PrintTable);

bool IsWindow(QWidget* w) {
  return w->isWindow() && w->isVisible() && !qobject_cast<QMenu*>(w) &&
         !w->windowFlags().testFlag(Qt::ToolTip) && w->windowType() != Qt::Popup &&
         !qobject_cast<QMessageBox*>(w);
}

std::set<QWidget*> OpenWindows() {
  std::set<QWidget*> open;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsWindow(w)) open.insert(w);
  return open;
}

// Why `button` is not wholly in view on `screen` (empty when it is): it is
// hidden, reaches past the screen, is clipped by a scroll area or the
// window's edge, or is narrower than its caption.
std::string NotInView(QAbstractButton* button, const QRect& screen) {
  if (!button->isVisible()) return "hidden";
  const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
  if (!screen.contains(global)) return "off the screen";
  if (button->visibleRegion().boundingRect() != button->rect()) return "clipped";
  if (button->width() < button->minimumSizeHint().width()) return "caption cut";
  return {};
}

class EveryWindowFitsTheScreenTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ASSERT_TRUE(WindowManagerRunning()) << "run under a window manager (scripts/with-window-manager.sh)";
    // Two nodes and a beam-column, the model the generated result files
    // describe.
    NodeDB* nodes = NodeDB::Instance();
    a = nodes->FindOrAddNodeAt(0, 0, 0);
    b = nodes->FindOrAddNodeAt(10, 0, 0);
    a->number = 1;
    b->number = 2;
    beam = new LineElement(kBeamColumn, a, b);
    ElementDB::Instance()->AddLineElement(beam);
    beam->solverNumber = 1;
    form->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    ASSERT_TRUE(form->PlaneView && form->View3D);
    const std::string project = (folder / "frame.ipt").string();
    std::ofstream(project) << "VORTAN\n";
    form->session.SetProjectPath(project);
    form->session.projectClosed = false;
    screen = form->screen()->geometry();
  }

  QAction* Menu(std::vector<const char*> path) { return ItemOnPath(MenuOf(*form, path[0]), path, 1); }
  QAction* Popup(std::vector<const char*> path) { return ItemOnPath(form->MainPopupMenu, path, 0); }

  // The window that `open` makes appear (the one not open before), once the
  // window manager has framed it; null when none appears.
  QWidget* Opened(const std::function<void()>& open) {
    const std::set<QWidget*> before = OpenWindows();
    open();
    QWidget* opened = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QWidget* w : OpenWindows())
            if (!before.count(w)) opened = w;
          return opened != nullptr;
        },
        3000);
    if (!opened) return nullptr;
    QTest::qWaitForWindowExposed(opened);
    // openbox frames (reparents) a window after mapping it.
    (void)QTest::qWaitFor(
        [&] {
          const QRect frame = opened->frameGeometry();
          const QRect inner = opened->geometry();
          return frame.contains(inner) && frame.top() < inner.top() && inner.width() > 1 && inner.height() > 1;
        },
        2000);
    return opened;
  }

  // Checks the window: its frame on the screen, its OK / Cancel / Close
  // buttons wholly in view, and no check box, radio button or push button
  // narrower than its caption. Records a table line.
  void Check(QWidget* window, const std::string& how) {
    ASSERT_NE(window, nullptr) << "no window opened by " << how;
    const std::string title = Text(window->windowTitle());
    SCOPED_TRACE(title + " opened by " + how);
    const QRect frame = window->frameGeometry();
    std::string verdict;
    if (!screen.contains(frame)) verdict += "frame off the screen; ";
    int closers = 0;
    int hiddenClosers = 0;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      if (button->window() != window) continue;
      const QString caption = button->text().remove(QLatin1Char('&')).trimmed();
      const bool closer = qobject_cast<QPushButton*>(button) &&
                          (caption == "OK" || caption == "Cancel" || caption == "Close" || caption == "Apply");
      if (closer) {
        // The OK / Cancel of a page not in front are not shown.
        if (button->isHidden() || !button->isVisibleTo(window)) {
          ++hiddenClosers;
          continue;
        }
        ++closers;
        const std::string why = NotInView(button, screen);
        if (!why.empty()) verdict += Text(caption) + " " + why + "; ";
      } else if (button->isVisible() && (qobject_cast<QPushButton*>(button) || qobject_cast<QRadioButton*>(button) ||
                                         qobject_cast<QCheckBox*>(button)) &&
                 button->visibleRegion().boundingRect() == button->rect() &&
                 button->width() < button->minimumSizeHint().width()) {
        verdict += "\"" + Text(caption) + "\" cut; ";
      }
    }
    if (hiddenClosers > 0 && closers == 0) verdict += "no OK / Cancel shown; ";
    EXPECT_TRUE(verdict.empty()) << verdict << " frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                 << "x" << frame.height();
    if (verdict.empty()) verdict = closers ? "fits, buttons in view" : "fits (closed by its title bar)";
    Table().push_back({title, how, frame, verdict});
    // KELMIR_SCREENSHOTS=folder keeps a picture of the whole screen with
    // each window, to be looked at.
    if (const char* shots = std::getenv("KELMIR_SCREENSHOTS")) {
      QString name = window->windowTitle();
      name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
      window->screen()->grabWindow(0).save(QString::fromLocal8Bit(shots) + "/" + name + ".png");
    }
  }

  void CloseAllBut(const std::set<QWidget*>& keep) {
    for (QWidget* w : OpenWindows())
      if (!keep.count(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Opens a window through `action`, checks it and closes it again.
  void OpenAndCheck(QAction* action, const std::string& how) {
    ASSERT_NE(action, nullptr) << how;
    ASSERT_TRUE(action->isEnabled()) << how;
    Check(Opened([action] { action->trigger(); }), how);
    CloseAllBut({form.get()});
  }

  // Opens a window through `action`, then the one its button `caption`
  // opens, and checks that one.
  void OpenThroughButton(QAction* action, const char* caption, const std::string& how) {
    ASSERT_NE(action, nullptr) << how;
    QWidget* parent = Opened([action] { action->trigger(); });
    ASSERT_NE(parent, nullptr) << how;
    // The first such button on a page whose tab is shown; its page comes
    // to the front, as when the user picks the page's tab.
    QPushButton* button = nullptr;
    for (QPushButton* b : parent->findChildren<QPushButton*>()) {
      if (button || b->text() != QLatin1String(caption)) continue;
      for (QWidget* page = b; page && page != parent; page = page->parentWidget())
        for (QWidget* up = page->parentWidget(); up && up != parent; up = up->parentWidget())
          if (auto* pages = qobject_cast<MultiRowPageControl*>(up)) {
            const int index = pages->indexOf(page);
            if (index >= 0 && pages->isTabVisible(index)) pages->setCurrentIndex(index);
            break;
          }
      if (QTest::qWaitFor([b] { return b->isVisible(); }, 500)) button = b;
    }
    ASSERT_NE(button, nullptr) << how;
    Check(Opened([button] { QTest::mouseClick(button, Qt::LeftButton); }), how);
    CloseAllBut({form.get()});
  }

  TempFolder folder{"kelmir-screen-fit"};
  QRect screen;
  Node* a = nullptr;
  Node* b = nullptr;
  LineElement* beam = nullptr;
};

TEST_F(EveryWindowFitsTheScreenTest, TheScreenIs1280By800) {
  EXPECT_EQ(screen.size(), QSize(1280, 800)) << "run on a 1280 x 800 screen: xvfb-run -s \"-screen 0 1280x800x24\"";
  Check(form.get(), "program start (maximized)");
}

TEST_F(EveryWindowFitsTheScreenTest, ResultWindows) {
  resultgen::Options o;
  o.stem = (folder / "FRAME").string();
  o.nodes = 2;
  o.elements = 1;
  o.nodeSteps = 3;
  o.elementSteps = 3;
  o.modes = 2;
  o.energyRows = 4;
  o.text = true;
  std::string error;
  ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  for (const char* tool : {"Show Deformed Shape", "Show Mode Shape", "Show Plastic Hinges",
                           "Display Energy Distribution", "Plot Function"}) {
    OpenAndCheck(ToolAction(*form, tool), std::string("tool button \"") + tool + "\"");
    form->SpeedButton9->trigger();  // back to the structure
  }
}

TEST_F(EveryWindowFitsTheScreenTest, MenuToolAndPopupWindows) {
  // A model with every kind of object, all of it selected.
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  auto* damper = new LineElement(kDamper, nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(10, 3, 0));
  db->AddLineElement(damper);
  db->AddPanelElement(kPlaneZ, {nodes->FindOrAddNodeAt(0, 0, 0), nodes->FindOrAddNodeAt(4, 0, 0),
                                nodes->FindOrAddNodeAt(4, 3, 0), nodes->FindOrAddNodeAt(0, 3, 0)});
  db->AddJointElements({{nodes->FindOrAddNodeAt(12, 0, 0), nodes->FindOrAddNodeAt(13, 0, 0)}});
  LoadedAreaFloor floor = LoadedAreaFloor::Build();
  Selection::Lists& whole = form->selection.whole;
  whole.lineElements = {beam, damper};
  whole.nodes = {a};
  whole.panelElements = {db->panels.back()};
  whole.jointElements = {db->joints.back()};
  whole.areas = {floor.area};
  const Selection::Lists all = whole;

  struct Row {
    const char* how;  // "menu", "popup", "tool"
    std::vector<const char*> path;
  };
  const std::vector<Row> rows = {
      {"menu", {"Edit", "Edit Line Elements", "Divide"}},
      {"menu", {"Edit", "Edit Nodes", "Move Nodes"}},
      {"menu", {"Define", "Define Material Properties"}},
      {"menu", {"Define", "Define Frame Sections"}},
      {"menu", {"Define", "Define Velocity-dependent Element Properties"}},
      {"menu", {"Define", "Define Joint  Element Properties"}},
      {"menu", {"Define", "Define Panel Element Properties"}},
      {"menu", {"Define", "Define Rigid End Zones"}},
      {"menu", {"Define", "Define Interaction Surfaces"}},
      {"menu", {"Define", "Define Force Groups"}},
      {"menu", {"Define", "Define Energy Groups"}},
      {"menu", {"Define", "Define Static Load Cases"}},
      {"menu", {"Define", "Define Constraints (Rigid Diaphragms)"}},
      {"menu", {"Draw", "Define New Nodes"}},
      {"menu", {"Select", "Search"}},
      {"menu", {"Assign", "Assign Line Element ", "Assign Section"}},
      {"menu", {"Assign", "Assign Line Element ", "Assign Element Load"}},
      {"menu", {"Assign", "Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"}},
      {"menu", {"Assign", "Assign Line Element ", "Edit BeamColumn", "Modify Flexural Stiffness"}},
      {"menu", {"Assign", "Assign Line Element ", "Edit Damper", "Assign Velocity-dependent Properties"}},
      {"menu", {"Assign", "Assign Node", "Set Node Degrees of Freedom"}},
      {"menu", {"Assign", "Assign Node", "Assign Nodal Mass"}},
      {"menu", {"Assign", "Assign Node", "Assign Nodal Loads"}},
      {"menu", {"Assign", "Assign Node", "Assign Nodal Linear Spring"}},
      {"menu", {"Assign", "Assign Group", "Assign Force Group"}},
      {"menu", {"Assign", "Assign Group", "Assign Energy Group"}},
      {"menu", {"Analyze", "Analysis Setting"}},
      {"menu", {"Analyze", "Output Setting"}},
      {"menu", {"Display", "Show Load"}},
      {"menu", {"Display", "Show Group"}},
      {"menu", {"View", "Set Building Options"}},
      {"menu", {"Option", "Precision"}},
      {"popup", {"Show Details", "Show Node Data"}},
      {"popup", {"Show Details", "Show BeamColumn/Truss/Damper/Bilinear Damper Data"}},
      {"popup", {"Show Details", "Show Panel Data"}},
      {"popup", {"Show Details", "Show Joint Data"}},
      {"popup", {"Show Details", "Show Area Data"}},
      {"popup", {"Edit Panel", "Assign Panel Element Properties"}},
      {"popup", {"Edit Joint Element", "Assign Joint Element Properties"}},
      {"popup", {"Assign Area Load"}},
      {"popup", {"Edit Grid", "Edit X - Z Grid Data"}},
      {"popup", {"Edit Grid", "Edit Story Grid Data"}},
      {"tool", {"Define Analysis Method"}},
      {"tool", {"Set Building View Options"}},
  };
  for (const Row& row : rows) {
    std::string how = std::string(row.how) + " ";
    for (std::size_t i = 0; i < row.path.size(); ++i) how += (i ? " > " : "") + std::string(row.path[i]);
    form->selection.whole = all;
    QAction* action = row.how == std::string("menu")    ? Menu(row.path)
                      : row.how == std::string("popup") ? Popup(row.path)
                                                        : ToolAction(*form, row.path[0]);
    // Show Line Data opens one viewer per selected element: one is enough.
    if (row.path.back() == std::string("Show BeamColumn/Truss/Damper/Bilinear Damper Data"))
      form->selection.whole.lineElements = {beam};
    OpenAndCheck(action, how);
  }

  // The item without a menu entry (reached by its key), and the windows
  // opened from a dialog.
  form->selection.whole = all;
  QAction* inclined = nullptr;
  for (QAction* action : form->actions())
    if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F3)) inclined = action;
  OpenAndCheck(inclined, "hidden item Edit Inclined Plane (its key Ctrl+F3)");
  form->selection.whole.Clear();
  form->selection.whole.nodes = {a, b};
  OpenAndCheck(Popup({"Set node-to-element relationship"}), "popup Set node-to-element relationship");
  OpenThroughButton(Menu({"Define", "Define Frame Sections"}), "Property",
                    "menu Define > Define Frame Sections, button \"Property\"");
  // New Model, after Close All, opens the grid dialog.
  user.ScriptSaveAnswers({UserPort::SaveAnswer::kDiscard});
  Menu({"File", "Close All"})->trigger();
  ASSERT_FALSE(form->PlaneView);
  OpenAndCheck(Menu({"File", "New Model"}), "menu File > New Model");
}

}  // namespace
