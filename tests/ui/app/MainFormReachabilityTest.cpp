// Every menu item, tool button and key of the main window, walked as a
// table: which are enabled at start-up, with a project open and while a
// result display is shown, and each one run through its own action, key or
// button. A button created disabled and never enabled went unseen while the
// tests called its handler directly.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <fstream>
#include <vector>

#include "app/PrintPort.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "resultgen/ResultGen.h"
#include "results/TSetShowDeformShapeForm.h"
#include "support/TempFolder.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// Checks the main window's commands against one table. Each row says where a command is found,
// what key it has and in which of three program states it must be enabled. The fixture opens the
// window over a one-beam model with fake file access, and its lookups turn a row into the live
// action or button. The single test runs in phases that build on each other: find every row,
// compare the enabled states at start-up, with a project and with results, then run the rows in
// table order until Exit hides the window.
enum class Where { kMenu, kHidden, kTool1, kTool2, kMode, kPopup };

// A row is filled by position: place, path, key, then the three expected states. Most rows stop at
// the key and so expect to be enabled throughout.
struct Row {
  Where where;
  std::vector<const char*> path;  // menu texts then the item; or the button's text
  QKeySequence key;               // empty: none
  // These three are read through a pointer to member in ExpectEnabledStates, one per phase of the
  // test. withProject also decides whether the final walk runs the row at all.
  bool atStart = true;
  bool withProject = true;
  bool withResults = true;
};

// Run tests the key with isEmpty(), so a row with this value is triggered directly instead of
// through the keyboard.
const QKeySequence kNone;
QKeySequence K(const char* text) { return QKeySequence(QString::fromLatin1(text)); }

// Everything the menus, tool bars and pop-up menu offer. Close All and Exit
// come last: they end the project.
const std::vector<Row>& Rows() {
  // Built on the first call, when kNone is already initialised. The texts are lookup keys, so an
  // item renamed in the window must be renamed here too. The order counts as well: the walk runs
  // the rows from top to bottom in one window, and each command meets the state the earlier ones
  // left.
  static const std::vector<Row> rows = {
      {Where::kMenu, {"File", "Open"}, K("Ctrl+O")},
      {Where::kMenu, {"File", "New Model"}, K("Ctrl+N")},
      {Where::kMenu, {"File", "Reopen"}, K("Ctrl+R")},
      {Where::kMenu, {"File", "Save as"}, K("Ctrl+S")},
      {Where::kMenu, {"File", "Save"}, K("F12")},
      {Where::kMenu, {"Edit", "Edit Story Grid Data"}, K("Ctrl+F1")},
      {Where::kMenu, {"Edit", "Edit X - Z Grid Data"}, K("Ctrl+F2")},
      {Where::kHidden, {"Edit Inclined Plane"}, K("Ctrl+F3")},
      {Where::kMenu, {"Edit", "Quick Model Generation"}, K("Ctrl+Alt+G")},
      {Where::kMenu, {"Edit", "Edit Line Elements", "Divide"}, kNone},
      {Where::kMenu, {"Edit", "Edit Line Elements", "Merge"}, kNone},
      {Where::kMenu, {"Edit", "Edit Line Elements", "Default Local Axes"}, kNone},
      {Where::kMenu, {"Edit", "Edit Nodes", "Rename"}, kNone},
      {Where::kMenu, {"Edit", "Edit Nodes", "Move Nodes"}, kNone},
      {Where::kMenu, {"Define", "Define Material Properties"}, kNone},
      {Where::kMenu, {"Define", "Define Frame Sections"}, kNone},
      {Where::kMenu, {"Define", "Define Velocity-dependent Element Properties"}, kNone},
      {Where::kMenu, {"Define", "Define Joint  Element Properties"}, kNone},
      {Where::kMenu, {"Define", "Define Panel Element Properties"}, kNone},
      {Where::kMenu, {"Define", "Define Rigid End Zones"}, kNone},
      {Where::kMenu, {"Define", "Define Interaction Surfaces"}, kNone},
      {Where::kMenu, {"Define", "Define Force Groups"}, kNone},
      {Where::kMenu, {"Define", "Define Energy Groups"}, kNone},
      {Where::kMenu, {"Define", "Define Static Load Cases"}, kNone},
      {Where::kMenu, {"Define", "Define Constraints (Rigid Diaphragms)"}, kNone},
      {Where::kMenu, {"Draw", "Define New Nodes"}, kNone},
      {Where::kMenu, {"Draw", "Snap to", "Sanp to Grid Intersections"}, kNone},
      {Where::kMenu, {"Draw", "Snap to", "Snap to Nodes"}, kNone},
      {Where::kMenu, {"Select", "Point"}, K("Ctrl+Alt+P")},
      {Where::kHidden, {"Intersecting Line"}, K("Ctrl+Alt+I")},
      {Where::kMenu, {"Select", "Rubber Band"}, K("Ctrl+Alt+R")},
      {Where::kMenu, {"Select", "Search"}, K("Ctrl+Alt+S")},
      {Where::kMenu, {"Select", "Deselect"}, K("Ctrl+Alt+D")},
      {Where::kMenu, {"Assign", "Assign Line Element ", "Assign Section"}, kNone},
      {Where::kMenu, {"Assign", "Assign Line Element ", "Assign Element Load"}, kNone},
      {Where::kMenu, {"Assign", "Assign Line Element ", "Edit BeamColumn", "Assign Phi angle"}, kNone},
      {Where::kMenu, {"Assign", "Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"}, kNone},
      {Where::kMenu, {"Assign", "Assign Line Element ", "Edit BeamColumn", "Modify Flexural Stiffness"}, kNone},
      {Where::kMenu, {"Assign", "Assign Line Element ", "Edit Damper", "Assign Velocity-dependent Properties"}, kNone},
      {Where::kMenu, {"Assign", "Assign Node", "Set Node Degrees of Freedom"}, kNone},
      {Where::kMenu, {"Assign", "Assign Node", "Assign Nodal Mass"}, kNone},
      {Where::kMenu, {"Assign", "Assign Node", "Assign Nodal Loads"}, kNone},
      {Where::kMenu, {"Assign", "Assign Node", "Assign Nodal Linear Spring"}, kNone},
      {Where::kMenu, {"Assign", "Assign Group", "Assign Force Group"}, kNone},
      {Where::kMenu, {"Assign", "Assign Group", "Assign Energy Group"}, kNone},
      {Where::kMenu, {"Analyze", "Analysis Setting"}, K("Ctrl+Alt+A")},
      {Where::kMenu, {"Analyze", "Output Setting"}, K("Ctrl+Alt+O")},
      {Where::kMenu, {"Analyze", "Run All Analyses"}, K("Ctrl+P")},
      {Where::kMenu, {"Analyze", "Run Gravity Analysis"}, K("Ctrl+G")},
      {Where::kMenu, {"Analyze", "Run Gravity Analysis W/O Braces"}, kNone},
      {Where::kMenu, {"Analyze", "Open the *.ipt file"}, kNone},
      {Where::kMenu, {"Analyze", "Open the *.ECHO file"}, kNone},
      {Where::kMenu, {"Analyze", "Open the *.EIGEN file"}, kNone},
      {Where::kMenu, {"Analyze", "Open the *.ENERGY file"}, kNone},
      {Where::kMenu, {"Display", "Show Structure"}, K("Shift+F1")},
      {Where::kMenu, {"Display", "Show Load"}, K("Shift+F2")},
      {Where::kMenu, {"Display", "Show Group"}, K("Shift+F3")},
      {Where::kMenu, {"Display", "Mode Shape"}, kNone},  // Shift+F4 is Exit's
      {Where::kMenu, {"Display", "Deformed Shape"}, K("Shift+F5")},
      {Where::kMenu, {"Display", "Plastic Hinge"}, K("Shift+F6")},
      {Where::kMenu, {"Display", "Energy Distribution"}, K("Shift+F7")},
      {Where::kHidden, {"Set Display Items"}, K("Ctrl+I")},
      {Where::kMenu, {"View", "Vertical"}, K("Shift+F11")},
      {Where::kMenu, {"View", "Horizontal"}, K("Shift+F12")},
      {Where::kMenu, {"View", "Set Building Options"}, kNone},
      {Where::kMenu, {"Option", "Precision"}, kNone},
      {Where::kMenu, {"Option", "AREA LOAD", "by Beam Span Load"}, kNone},
      {Where::kMenu, {"Option", "AREA LOAD", "by Nodal Load"}, kNone},
      {Where::kMenu, {"Help", "Contact us"}, kNone},
      {Where::kTool1, {"Open File"}, kNone},
      {Where::kTool1, {"New Model"}, kNone},
      // Save is enabled once a command that updates it finds the project's
      // file; opening a file and showing results do not.
      {Where::kTool1, {"Save"}, kNone, false, false, false},
      {Where::kTool1, {"Save as *ipt"}, kNone},
      {Where::kTool1, {"Show *ipt"}, kNone},
      {Where::kTool1, {"Print"}, kNone},
      {Where::kTool1, {"Snap Scene"}, kNone},
      {Where::kTool1, {"Define Material"}, kNone},
      {Where::kTool1, {"Define Section"}, kNone},
      {Where::kTool1, {"Define Static Load Case"}, kNone},
      {Where::kTool1, {"Set Building View Options"}, kNone},
      {Where::kTool1, {"Define Analysis Method"}, kNone},
      {Where::kTool1, {"RUN VORTAN"}, kNone},
      {Where::kTool1, {"Show Mode Shape"}, kNone},
      {Where::kTool1, {"Show Deformed Shape"}, kNone},
      {Where::kTool1, {"Show Plastic Hinges"}, kNone},
      {Where::kTool1, {"Display Energy Distribution"}, kNone},
      {Where::kTool1, {"Plot Function"}, kNone},
      {Where::kTool1, {"Show Structure"}, kNone},
      {Where::kTool1, {"Show Loads"}, kNone},
      {Where::kTool1, {"Show Groups"}, kNone},
      {Where::kMode, {"Node"}, kNone},
      {Where::kMode, {"BeamColumn"}, kNone},
      {Where::kMode, {"Truss"}, kNone},
      {Where::kMode, {"Damper"}, kNone},
      {Where::kMode, {"Panel"}, kNone},
      {Where::kMode, {"AREA"}, kNone},
      {Where::kTool2, {"+Joint"}, kNone},
      {Where::kMode, {"Select"}, kNone},
      {Where::kMode, {"Rubber Band"}, kNone},
      {Where::kTool2, {"Search and Select"}, kNone},
      {Where::kTool2, {"Deselect"}, kNone},
      {Where::kTool2, {"Delete"}, kNone},
      {Where::kTool2, {"Restore full size"}, kNone},
      {Where::kMode, {"Translate"}, kNone},
      {Where::kMode, {"Rotate"}, kNone},
      {Where::kTool2, {"Zoom In"}, kNone},
      {Where::kTool2, {"Zoom Out"}, kNone},
      {Where::kPopup, {"Show Details", "Show Node Data"}, kNone},
      {Where::kPopup, {"Show Details", "Show BeamColumn/Truss/Damper/Bilinear Damper Data"}, kNone},
      {Where::kPopup, {"Show Details", "Show Panel Data"}, kNone},
      {Where::kPopup, {"Show Details", "Show Joint Data"}, kNone},
      {Where::kPopup, {"Show Details", "Show Area Data"}, kNone},
      {Where::kPopup, {"Assign Section"}, kNone},
      {Where::kPopup, {"Assign Element Load"}, kNone},
      {Where::kPopup, {"Change Type", "Convert to BeamColumn"}, kNone},
      {Where::kPopup, {"Change Type", "Convert to Damper"}, kNone},
      {Where::kPopup, {"Change Type", "Convert to Truss"}, kNone},
      {Where::kPopup, {"Edit BeamColumn", "Assign Rigid End Zone"}, kNone},
      {Where::kPopup, {"Edit BeamColumn", "Assign Phi angle"}, kNone},
      {Where::kPopup, {"Edit BeamColumn", "Modify Flexural Stiffness"}, kNone},
      {Where::kPopup, {"Edit Damper", "Assign Velocity-dependent Properties"}, kNone},
      {Where::kPopup, {"Rename Line Element"}, kNone},
      {Where::kPopup, {"Add Panel Element"}, kNone},
      {Where::kPopup, {"Edit Panel", "Assign Panel Element Properties"}, kNone},
      {Where::kPopup, {"Edit Joint Element", "Assign Joint Element Properties"}, kNone},
      {Where::kPopup, {"Set Geometric Nonlinear", "On"}, kNone},
      {Where::kPopup, {"Set Geometric Nonlinear", "Off"}, kNone},
      {Where::kPopup, {"Output Element Response", "On"}, kNone},
      {Where::kPopup, {"Output Element Response", "Off"}, kNone},
      {Where::kPopup, {"Assign Group", "Assign Force Group"}, kNone},
      {Where::kPopup, {"Assign Group", "Assign Energy Group"}, kNone},
      {Where::kPopup, {"Set node-to-element relationship"}, kNone},
      {Where::kPopup, {"Assign Constraint (Rigid Diaphragm)"}, kNone},
      {Where::kPopup, {"Edit Node", "Assign Nodal Loads"}, kNone},
      {Where::kPopup, {"Edit Node", "Assign Nodal Mass"}, kNone},
      {Where::kPopup, {"Edit Node", "Set Node Degrees of Freedom"}, kNone},
      {Where::kPopup, {"Edit Node", "Assign Nodal Linear Spring"}, kNone},
      {Where::kPopup, {"Edit Node", "Rename"}, kNone},
      {Where::kPopup, {"Edit Grid", "Edit X - Z Grid Data"}, kNone},
      {Where::kPopup, {"Edit Grid", "Edit Story Grid Data"}, kNone},
      {Where::kPopup, {"Add AREA"}, kNone},
      {Where::kPopup, {"Assign Area Load"}, kNone},
      {Where::kMenu, {"File", "Close All"}, K("Ctrl+Shift+F12")},
      {Where::kMenu, {"File", "Exit"}, K("Shift+F4")},
  };
  return rows;
}

// Labels a row in failure messages by joining its path, so {"File", "Open"} gives "File > Open".
// The separator is added only once the name has some text, which keeps it off the front.
std::string Name(const Row& row) {
  std::string name;
  for (const char* p : row.path) name += (name.empty() ? "" : " > ") + std::string(p);
  return name;
}

// A print port that answers the print dialog with Cancel.
class NoPrinter : public PrintPort {
 public:
  bool ChoosePrinter(QWidget*) override { return false; }
};

// The main window over a beam between two nodes, opened from
// "<folder>/frame.ipt" by the fake reader, with result files of that model.
class MainFormReachabilityTest : public MainFormFixture {
 protected:
  // The fakes go in after the base fixture has made the form and before the window is shown, so no
  // command can run against the real printer, screen or text opener.
  void SetUp() override {
    MainFormFixture::SetUp();
    project = (folder / "frame.ipt").string();
    // The stream is a temporary, so the file is written and closed by the end of this statement
    // and is on disk before any command looks for it.
    std::ofstream(project) << "VORTAN\n";
    // Runs when the fake reader is asked for the project, not here. The model therefore does not
    // exist during the start-up check.
    reader.fill = [] {
      GridDB::Instance()->SetXZGrid(1, 10, 1, 10);
      GridDB::Instance()->SetStoryGrid(1, 3, 3);
      NodeDB* nodes = NodeDB::Instance();
      Node* a = nodes->FindOrAddNodeAt(0, 0, 0);
      Node* b = nodes->FindOrAddNodeAt(10, 0, 0);
      // The numbers 1 and 2, and the beam's solver number 1 below, agree with the two nodes and
      // one element for which the test generates result files.
      a->number = 1;
      b->number = 2;
      auto* beam = new LineElement(kBeamColumn, a, b);
      ElementDB::Instance()->AddLineElement(beam);
      beam->solverNumber = 1;
    };
    // The reader and writer are members of this fixture and are installed by address, so they must
    // stay alive as long as the form can read or save.
    ModelFileIO::InstallProjectReader(&reader);
    ModelFileIO::InstallWriter(&writer);
    form->printPort = std::make_unique<NoPrinter>();
    // A null image stands in for the screen, so the snapshot command runs without depending on
    // what the desktop shows.
    form->CaptureScreen = [] { return QImage(); };
    form->SolverFolder = QString::fromStdString(folder.string());
    // OpenTextFile is static and outlives this test, so its present value is kept for TearDown to
    // put back.
    savedOpener = TMainForm::OpenTextFile;
    // Records the path and reports success, so the commands that open a text file start no outside
    // program.
    TMainForm::OpenTextFile = [this](const std::string& path) {
      opened.push_back(path);
      return true;
    };
    form->resize(1000, 700);
    form->show();
    // Qt matches shortcuts against the active window, so key presses sent before this point could
    // be lost. A failure here is fatal and keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    // The replacement captured this fixture. Left installed, it would point to a destroyed object
    // in the next test.
    TMainForm::OpenTextFile = savedOpener;
    MainFormFixture::TearDown();
  }

  // Finds the bar by object name and the action by its exact text, and returns the first match.
  // Null means that the bar or the action was not found.
  QAction* ToolBarAction(const char* bar, const char* text) {
    for (QToolBar* b : form->findChildren<QToolBar*>())
      if (b->objectName() == QLatin1String(bar))
        for (QAction* a : b->actions())
          if (a->text() == QLatin1String(text)) return a;
    return nullptr;
  }
  // Mode buttons are told apart from the buttons a QToolBar makes for its actions: those have a
  // default action, while these are checkable and have none. Without that test a tool button with
  // the same text could be taken instead.
  QToolButton* ModeButton(const char* text) {
    for (QToolButton* b : form->findChildren<QToolButton*>())
      if (b->text() == QLatin1String(text) && b->isCheckable() && !b->defaultAction()) return b;
    return nullptr;
  }
  // Turns a row into its action, or null when there is none. Mode rows have a button rather than
  // an action here, so callers handle them before they call this.
  QAction* Action(const Row& row) {
    switch (row.where) {
      case Where::kMenu:
        // The first text names the menu itself, so the search inside it starts at index 1: for
        // {"File", "Open"} it looks for "Open" in the File menu.
        return ItemOnPath(MenuOf(*form, row.path[0]), row.path, 1);
      case Where::kPopup:
        // The pop-up menu has no name in the path, so the search starts at index 0.
        return ItemOnPath(form->MainPopupMenu, row.path, 0);
      case Where::kHidden:
        // Hidden items are in no menu. They are actions added to the window itself, which is how
        // their shortcuts still work.
        for (QAction* a : form->actions())
          if (a->text() == QLatin1String(row.path[0])) return a;
        return nullptr;
      case Where::kTool1:
        return ToolBarAction("ToolBar1", row.path[0]);
      case Where::kTool2:
        return ToolBarAction("ToolBar2", row.path[0]);
      case Where::kMode:
        return nullptr;
    }
    return nullptr;
  }
  // An item that cannot be found counts as disabled. A row that expects false, such as Save, would
  // then pass unnoticed, which is why the test first checks that every row exists.
  bool Enabled(const Row& row) {
    if (row.where == Where::kMode) {
      QToolButton* b = ModeButton(row.path[0]);
      return b && b->isEnabled();
    }
    QAction* a = Action(row);
    return a && a->isEnabled();
  }
  // The caller picks the column to compare, for example &Row::atStart. Mismatches do not stop the
  // loop, so one run reports every wrong row, each marked with the phase it belongs to.
  void ExpectEnabledStates(bool Row::*state, const char* when) {
    SCOPED_TRACE(when);
    for (const Row& row : Rows()) EXPECT_EQ(Enabled(row), row.*state) << Name(row);
  }

  // Closes every window a command opened, so that the main window is the
  // active one again.
  void CloseOtherWindows() {
    // The loop goes over a copy of the window list, so closing windows does not disturb it. Menus
    // are left out because they are top-level widgets too.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != form.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
    // Windows that delete themselves on close only post that deletion. It is carried out here so
    // that the next row does not meet leftovers of the previous one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The next row may send a key, which reaches its action only when the main window is active
    // again.
    form->activateWindow();
    QTest::qWaitForWindowActive(form.get());
  }

  // Runs the row as the user does: its key when it has one, else its
  // action or button. True when its action ran.
  bool Run(const Row& row) {
    if (row.where == Where::kMode) {
      QToolButton* b = ModeButton(row.path[0]);
      if (!b) return false;
      // The spy must exist before the click to count it. A disabled button ignores click(), which
      // leaves the count at 0 and makes the row fail.
      QSignalSpy clicked(b, &QToolButton::clicked);
      b->click();
      return clicked.count() == 1;
    }
    QAction* a = Action(row);
    if (!a) return false;
    QSignalSpy triggered(a, &QAction::triggered);
    if (!row.key.isEmpty()) {
      // Checks the assigned shortcut apart from its effect, so a changed key is reported with both
      // values. The row's own key is then sent to the window, not the one the action has.
      EXPECT_EQ(a->shortcut(), row.key) << Name(row);
      QTest::keySequence(form.get(), row.key);
    } else {
      // trigger() does nothing on a disabled action, so this path also fails for an item that is
      // not enabled.
      a->trigger();
    }
    // Exactly one is required. A count of 0 covers a disabled action and a key that two enabled
    // actions share, since Qt then reports an ambiguity instead of triggering either.
    return triggered.count() == 1;
  }

  TempFolder folder{"kelmir-ui-reach"};
  std::string project;
  FakeModelReader reader;
  FakeModelWriter writer;
  std::function<bool(const std::string&)> savedOpener;
  std::vector<std::string> opened;
};

}  // namespace

TEST_F(MainFormReachabilityTest, EveryItemButtonAndKeyIsThereEnabledAndRuns) {
  // Comes before the state checks because Enabled cannot tell an absent item from a disabled one.
  for (const Row& row : Rows())
    EXPECT_TRUE(row.where == Where::kMode ? ModeButton(row.path[0]) != nullptr : Action(row) != nullptr) << Name(row);
  ExpectEnabledStates(&Row::atStart, "at start-up");

  // The fixture gives this name to the Open command, so it must be set before the trigger. It
  // stays set for the walk, where Open runs again.
  openName = QString::fromStdString(project);
  ItemAt(MenuOf(*form, "File"), {"Open"})->trigger();
  ASSERT_TRUE(form->PlaneView && form->View3D);
  ExpectEnabledStates(&Row::withProject, "with a project open");

  // The result files must fit the open model: two nodes and one element as in SetUp, in the same
  // folder, with the project's base name in capitals as their stem.
  resultgen::Options o;
  o.stem = (folder / "FRAME").string();
  o.nodes = 2;
  o.elements = 1;
  o.nodeSteps = 3;
  o.elementSteps = 3;
  std::string error;
  ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  form->SpeedButton11->trigger();  // "Show Deformed Shape"
  // The display is needed for the third state check, so the test stops without it and shows the
  // last notice the user would have seen.
  ASSERT_TRUE(form->SetShowDeformShapeForm) << (user.Notices().empty() ? "" : user.Notices().back());
  ExpectEnabledStates(&Row::withResults, "with a result display");
  // Takes the result display away so that the walk starts with the main window active.
  CloseOtherWindows();

  // Each runs once with the project open; a dialog or window it opens is
  // closed again. A modal one would stop the walk: any that appears is
  // closed at once.
  QTimer closeModal;
  // A modal dialog runs its own event loop inside Run, and the timer keeps firing there. Each
  // timeout closes the modal window then active, so a command that asks two questions in a row is
  // released after two timeouts.
  closeModal.setInterval(20);
  QObject::connect(&closeModal, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  closeModal.start();
  for (const Row& row : Rows()) {
    // A disabled command would not trigger and would fail in Run. This leaves out the Save button,
    // whose withProject is false.
    if (!row.withProject) continue;
    EXPECT_TRUE(Run(row)) << Name(row);
    // Leaves before CloseOtherWindows would try to activate a closed window. Any row placed after
    // Exit would not be run.
    if (!form->isVisible()) break;  // Exit
    CloseOtherWindows();
    // The commands that end the project are last; those before keep it.
    if (std::string(row.path.back()) != "Close All")
      EXPECT_TRUE(form->PlaneView && form->View3D) << "after " << Name(row);
  }
  // Confirms that the walk reached Exit and that it closed the window. If the loop merely ran out
  // of rows, the form would still be visible and this would fail.
  EXPECT_FALSE(form->isVisible());
}
