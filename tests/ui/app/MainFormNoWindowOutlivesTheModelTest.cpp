// Every window the program opens beside the main window shows or edits the
// model that was open when it was made. Close All, Open, New Model and
// Reopen replace that model: each window then closes, so that none shows
// the closed model's values, nor writes them into the model opened next.
//
// The windows are found as the user finds them: every item of the menu bar
// and of the views' pop-up menu, every key of the window and every button
// of the tool bars is run in turn with the whole model selected, every
// question answered with Cancel and every file dialog cancelled; the
// windows that appear are kept. A window added to a menu later is met the
// same way.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/TOutputSettingForm.h"
#include "app/PrintPort.h"
#include "app/TSelectionForm.h"
#include "dialogs/TDivideElemForm.h"
#include "dialogs/TSetToleranceForm.h"
#include "dialogs/school/TSetSchoolHingePropertyForm.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "resultgen/ResultGen.h"
#include "support/InstalledProjectFileIO.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"
#include "ui/dialogs/AnsweredBoxes.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

// A frame of two columns and a beam, an area over the roof, a load case
// and a gravity analysis; its nodes are named `prefix` and a number, its
// node and element output intervals are `interval`.
std::string Frame(const char* title, const char* prefix, int interval) {
  const std::string p = prefix;
  const std::string flags = std::to_string(interval) + "  " + std::to_string(interval) + "  0  2  2  1  1\n";
  return std::string("VORTAN\n") + title +
         "\nkN\nm\n"
         "ControlData    GeometricNL  0\n"
         "GUI_Analysis  Gravity  G1  DL  1  ON\n"
         "GUI_GRID  XDIR  0  6\n"
         "GUI_GRID  YDIR  0  3\n"
         "GUI_GRID  ZDIR  0  4\n"
         "GUI_LoadCase  DL\n"
         "Node  " + p + "1  0  0  0\n"
         "Node  " + p + "2  6  0  0\n"
         "Node  " + p + "3  0  3  0\n"
         "Node  " + p + "4  6  3  0\n"
         "Node  " + p + "5  6  3  4\n"
         "Node  " + p + "6  0  3  4\n"
         "DOF  " + p + "1  -1 -1 -1 -1 -1 -1\n"
         "DOF  " + p + "2  -1 -1 -1 -1 -1 -1\n"
         "Material  Elastic  M1  2e8  0.3\n"
         "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
         "Element  BeamColumn  E1  " + p + "1  " + p + "3  R1  0  0  0  0  0  0  0  0\n"
         "Element  BeamColumn  E2  " + p + "2  " + p + "4  R1  0  0  0  0  0  0  0  0\n"
         "Element  BeamColumn  E3  " + p + "3  " + p + "4  R1  0  0  0  0  0  0  0  0\n"
         "GUI_AREA  A_1  24  " + p + "3  " + p + "4  " + p + "5  " + p + "6\n"
         "GUI_AREA_LOAD  A_1  DL  2\n"
         "GUI_Output  OutFlag  " + flags + "Output  OutFlag  " + flags + "STOP\n";
}

// A print port that answers the print dialog with Cancel.
class NoPrinter : public PrintPort {
 public:
  bool ChoosePrinter(QWidget*) override { return false; }
};

class MainFormNoWindowOutlivesTheModelTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    Spit(frame, Frame("Old frame", "OLD", 2));
    Spit(other, Frame("New frame", "NEW", 9));
    // Results of the first frame, so that the result windows open too.
    resultgen::Options o;
    o.stem = (folder / "FRAME").string();
    o.nodes = 6;
    o.elements = 3;
    o.nodeSteps = 3;
    o.elementSteps = 3;
    o.modes = 2;
    o.energyRows = 6;
    o.text = true;
    std::string error;
    ASSERT_TRUE(resultgen::Generate(o, error)) << error;
    form->printPort = std::make_unique<NoPrinter>();
    form->CaptureScreen = [] { return QImage(); };
    form->SolverFolder = QString::fromStdString(folder.string());
    savedOpener = TMainForm::OpenTextFile;
    TMainForm::OpenTextFile = [](const std::string&) { return true; };
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    TMainForm::OpenTextFile = savedOpener;
    CloseWindowsBeside(form.get());
    form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }

  void Open(const fs::path& file) {
    openName = QString::fromStdString(file.string());
    form->DataRead->trigger();
  }
  // No model, no window but the main window.
  void CloseAll() {
    user.Reset();
    form->CloseAll->trigger();
    CloseWindowsBeside(form.get());
  }

  // Everything the user can run: the menu bar's items with their sub-menus,
  // the pop-up menu of the views, the window's keys, the tool bars'
  // buttons. Each action once, in that order.
  std::vector<QPointer<QAction>> Commands() {
    std::vector<QPointer<QAction>> found;
    std::set<QAction*> seen;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
      for (QAction* a : actions) {
        if (a->isSeparator() || !seen.insert(a).second) continue;
        if (a->menu()) {
          walk(a->menu()->actions());
          continue;
        }
        found.push_back(a);
      }
    };
    walk(form->menuBar()->actions());
    if (form->MainPopupMenu) walk(form->MainPopupMenu->actions());
    walk(form->actions());
    for (QToolBar* bar : form->findChildren<QToolBar*>()) walk(bar->actions());
    return found;
  }
  // The buttons of the tool bars that carry no action of their own (the
  // mode buttons).
  std::vector<QPointer<QToolButton>> ModeButtons() {
    std::vector<QPointer<QToolButton>> found;
    for (QToolBar* bar : form->findChildren<QToolBar*>())
      for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (!b->defaultAction() && b->objectName() != QLatin1String("qt_toolbar_ext_button")) found.push_back(b);
    return found;
  }
  // The whole model selected, as a rubber band over everything leaves it.
  void SelectEverything() {
    Selection& s = form->selection;
    s.DeselectAll();
    s.whole.nodes = NodeDB::Instance()->GetPrimaryNodes();
    s.whole.lineElements = ElementDB::Instance()->GetLineElements();
    s.whole.panelElements = ElementDB::Instance()->GetPanelElements();
    s.whole.jointElements = ElementDB::Instance()->GetJointElements();
    s.whole.areas = ElementDB::Instance()->GetAreas();
    s.UpdatePlaneSelection();
  }
  // The program's windows beside the main window, shown or hidden; not its
  // menus and pop-ups.
  std::set<QWidget*> Windows() const {
    std::set<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w == form.get() || qobject_cast<QMenu*>(w)) continue;
      const Qt::WindowType type = w->windowType();
      if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
      windows.insert(w);
    }
    return windows;
  }

  // Runs every command with the whole model selected, every question
  // answered with Cancel and every file dialog or other modal window closed
  // at once, and gives the windows that each opened and that are still
  // open at the end.
  std::vector<QPointer<QWidget>> OpenEveryWindow() {
    QTimer closeModal;
    closeModal.setInterval(20);
    QObject::connect(&closeModal, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closeModal.start();
    // File dialogs give no file; the title box of New Model is cancelled.
    openName.clear();
    saveName.clear();
    form->AskTitle = [] { return std::optional<QString>(); };
    std::vector<QPointer<QWidget>> opened;
    const auto run = [&](const std::function<void()>& command) {
      std::set<QWidget*> shownBefore;
      for (QWidget* w : Windows())
        if (w->isVisible()) shownBefore.insert(w);
      SelectEverything();
      user.answers.assign(64, false);
      user.inputs.assign(64, std::nullopt);
      user.saveAnswers.assign(64, UserPort::SaveAnswer::kCancel);
      command();
      for (QWidget* w : Windows())
        if (w->isVisible() && !shownBefore.count(w)) opened.push_back(w);
      // The main window comes forward again, as after a click on it.
      form->activateWindow();
    };
    for (const QPointer<QAction>& a : Commands()) {
      // Exit ends the program; Close All and Reopen are resets under test
      // (Open and New Model are cancelled above).
      if (!a || !a->isEnabled() || a == form->CloseAll || a == form->Reopen1 || a->text() == QLatin1String("Exit"))
        continue;
      run([&] { a->trigger(); });
    }
    for (const QPointer<QToolButton>& b : ModeButtons())
      if (b && b->isEnabled()) run([&] { b->click(); });
    // The school-building command has no item or button the user sees; the
    // window it opens is met all the same.
    if (!form->InputStem().empty()) run([&] { form->SpeedButton32Click(); });
    closeModal.stop();
    form->AskTitle = [this] { return title; };
    user.Reset();
    std::vector<QPointer<QWidget>> left;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& w : opened)
      if (w && w->isVisible()) left.push_back(w);
    return left;
  }

  template <class Window>
  static bool Among(const std::vector<QPointer<QWidget>>& windows) {
    for (const QPointer<QWidget>& w : windows)
      if (qobject_cast<Window*>(w.data())) return true;
    return false;
  }
  static std::vector<std::string> Describe(const std::vector<QPointer<QWidget>>& windows) {
    std::vector<std::string> names;
    for (const QPointer<QWidget>& w : windows)
      if (w) names.push_back(std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\"");
    return names;
  }

  TempFolder folder{"kelmir-ui-no-window-outlives"};
  fs::path frame = folder / "frame.ipt";
  fs::path other = folder / "other.ipt";
  InstalledProjectFileIO io;
  std::function<bool(const std::string&)> savedOpener;
};

TEST_F(MainFormNoWindowOutlivesTheModelTest, CloseAllOpenNewModelAndReopenCloseEveryWindow) {
  struct Path {
    const char* what;
    // How the windows are opened: over the frame opened in the views, with
    // no model open (after Close All), or over the frame read with no view
    // shown and its path kept (the state in which Reopen reads it again).
    enum { kProjectOpen, kNoModel, kReadWithoutViews } before;
    std::function<void()> run;
    // A model is in the views afterwards (a file was read).
    bool reads;
  };
  const Path paths[] = {
      {"Close All", Path::kProjectOpen, [&] { form->CloseAll->trigger(); }, false},
      {"Open", Path::kNoModel, [&] { Open(other); }, true},
      {"New Model", Path::kNoModel, [&] { form->NewModel1->trigger(); }, false},
      {"Reopen", Path::kReadWithoutViews, [&] { form->Reopen1->trigger(); }, true},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.what);
    CloseAll();
    if (path.before == Path::kProjectOpen) {
      Open(frame);
      ASSERT_TRUE(form->PlaneView && form->View3D);
    } else if (path.before == Path::kReadWithoutViews) {
      ModelFileIO::ProjectReader()->Read(frame.string());
      form->session.SetProjectPath(frame.string());
    }
    const std::vector<QPointer<QWidget>> windows = OpenEveryWindow();
    // The walk reached the windows of every kind, not only a few.
    EXPECT_TRUE(Among<TOutputSettingForm>(windows)) << ::testing::PrintToString(Describe(windows));
    EXPECT_TRUE(Among<TSetToleranceForm>(windows)) << ::testing::PrintToString(Describe(windows));
    if (path.before == Path::kProjectOpen) {
      ASSERT_TRUE(form->PlaneView && form->View3D) << "the walk left the project open";
      EXPECT_TRUE(Among<TSelectionForm>(windows));
      EXPECT_TRUE(Among<TDivideElemForm>(windows));
      EXPECT_TRUE(Among<TSetSchoolHingePropertyForm>(windows));
      EXPECT_GE(windows.size(), 30u) << ::testing::PrintToString(Describe(windows));
    }

    user.Reset();
    // Open, cancelled in the walk, forgets the path: Reopen is given it
    // again.
    if (path.before == Path::kReadWithoutViews) form->session.SetProjectPath(frame.string());
    path.run();
    ASSERT_EQ(form->PlaneView != nullptr, path.reads) << ::testing::PrintToString(user.Notices());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QPointer<QWidget>> left;
    for (const QPointer<QWidget>& w : windows)
      if (w) left.push_back(w);
    EXPECT_EQ(Describe(left), std::vector<std::string>{});
    // The search window is made anew with the views of the next model.
    if (form->SelectionForm) EXPECT_FALSE(form->SelectionForm->isVisible());
  }
}

// The user's path of the fault: Output Setting left open over one project,
// Close All, another project opened, OK in whatever window is still there,
// then F12. The second project's output settings are saved as they were
// read.
class OutputSettingOverClosedModelTest : public AnsweredBoxesFixture {
 protected:
  // What a save writes for `path` from the model as it is now.
  static std::string SavedBytes(const fs::path& path) {
    std::ostringstream os;
    ProjectFileWriter::Instance()->Write(os, path.string());
    return os.str();
  }
};

TEST_F(OutputSettingOverClosedModelTest, AWindowLeftOpenDoesNotWriteTheClosedModelIntoTheNextOne) {
  const fs::path first = folder / "frame.ipt";
  const fs::path second = folder / "other.ipt";
  Spit(first, Frame("Old frame", "OLD", 2));
  Spit(second, Frame("New frame", "NEW", 9));
  OpenProject(first.string());
  ASSERT_TRUE(form->PlaneView);

  ItemAt(MenuOf(*form, "Analyze"), {"Output Setting"})->trigger();
  QPointer<TOutputSettingForm> stale = Shown<TOutputSettingForm>();
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->Edit_NodeIntv->text(), "2");

  // The window that has the keyboard asks; the user answers OK.
  const std::vector<Seen> closeAll = Answer([&] { form->CloseAll->trigger(); });
  ASSERT_EQ(closeAll.size(), 1u);
  EXPECT_EQ(closeAll[0].text, "Close All?");
  EXPECT_TRUE(closeAll[0].closedByUser);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(stale && stale->isVisible()) << "Output Setting stays open after Close All";

  openName = QString::fromStdString(second.string());
  EXPECT_TRUE(Answer([&] { form->DataRead->trigger(); }).empty());
  ASSERT_TRUE(form->PlaneView);
  const std::string asRead = SavedBytes(second);
  ASSERT_NE(asRead.find("GUI_Output  OutFlag  9  9  0  2  2  1  1\n"), std::string::npos) << asRead;
  ASSERT_NE(asRead.find("\nOutput  OutFlag  9  9  0  2  2  1  1\n"), std::string::npos) << asRead;

  // The user clicks OK in the window that is still there, if any.
  if (stale && stale->isVisible()) QTest::mouseClick(stale->BitBtn1, Qt::LeftButton);

  form->activateWindow();
  ASSERT_TRUE(WaitUntilActive(form.get()));
  QWidget* focused = QApplication::focusWidget();
  EXPECT_TRUE(Answer([&] { QTest::keyClick(focused ? focused : form.get(), Qt::Key_F12); }).empty());
  EXPECT_EQ(Slurp(second), asRead);
}

}  // namespace
