// Every window the program opens beside the main window shows or edits the
// model that was open when it was made. Close All, Open, New Model and
// Reopen replace that model: each window then closes, so that none shows
// the closed model's values, nor writes them into the model opened next;
// and it closes while the model is still whole, before its data goes.
//
// The windows are found as the user finds them: every item of the menu bar
// and of the views' pop-up menu, every key of the window and every button
// of the tool bars is run in turn with the whole model selected, every
// question answered with Cancel and every file dialog cancelled; a command
// refused for its selection or its plane is tried again on a story plane
// and with two nodes at one place selected. The buttons of the dialogs that
// open further windows (the modification factors of Define Frame Sections,
// the membership of a constraint) are pressed, and New Model is given a
// title when no model is open, which opens the grid dialog. The windows
// that appear are kept. The model has joints, panels, dampers, an AREA,
// constraints, a story plane and results, so that every window has
// something to show. The kinds of window reached are counted and named: a
// window that a later change makes unreachable is missed by name, and one
// added to a menu later is met the same way.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/TOutputSettingForm.h"
#include "app/PrintPort.h"
#include "app/TSelectionForm.h"
#include "dialogs/define/TListDefinitionForm.h"
#include "dialogs/sections/TSectionDefineForm.h"
#include "files/ProjectFileWriter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "resultgen/ResultGen.h"
#include "support/InstalledProjectFileIO.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"
#include "ui/dialogs/AnsweredBoxes.h"
#include "ui/dialogs/sections/SectionListChoice.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

// A frame of two columns and a beam on a panel, a damper from the ground to
// the roof, a joint between two nodes at one place, an area over the roof,
// a load case and a gravity analysis; the roof's story plane (Y = 3) holds
// the constraint FL1 on three of its nodes, and FL2 has no member yet. Its
// nodes are named `prefix` and a number, its node and element output
// intervals are `interval`.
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
         "Node  " + p + "7  0  3  0\n"
         "Node  " + p + "8  6  0  4\n"
         "DOF  " + p + "1  -1 -1 -1 -1 -1 -1\n"
         "DOF  " + p + "2  -1 -1 -1 -1 -1 -1\n"
         "DOF  " + p + "8  -1 -1 -1 -1 -1 -1\n"
         "Constraint  Diaphragm  FL1  " + p + "4  " + p + "5  " + p + "6\n"
         "GUI_Constraint  Diaphragm  FL2\n"
         "Material  Elastic  M1  2e8  0.3\n"
         "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
         "Element  BeamColumn  E1  " + p + "1  " + p + "3  R1  0  0  0  0  0  0  0  0\n"
         "Element  BeamColumn  E2  " + p + "2  " + p + "4  R1  0  0  0  0  0  0  0  0\n"
         "Element  BeamColumn  E3  " + p + "3  " + p + "4  R1  0  0  0  0  0  0  0  0\n"
         "Element  Damper  D1  " + p + "8  " + p + "5  GUI_dp0xMat0f_of_D1  1  5  0.5  0  0  0  0\n"
         "Material  Elastic  GUI_dp0xMat0f_of_D1  100  0\n"
         "GUI_Element  VD_Element  D1  " + p + "8  " + p + "5  V1  0  0  0\n"
         "Element  Panel  P1  " + p + "1  " + p + "2  " + p + "4  " + p + "3  M1  0.2  1  0  0\n"
         "GUI_Element  Panel  P1  " + p + "1  " + p + "2  " + p + "4  " + p + "3  PP1  1  0  0\n"
         "Element  Joint  J1  " + p + "3  " + p + "7  M1  2000  RZ  1  0\n"
         "GUI_Element  Joint  J1  " + p + "3  " + p + "7  JP1  1  0\n"
         "GUI_AREA  A_1  24  " + p + "3  " + p + "4  " + p + "5  " + p + "6\n"
         "GUI_AREA_LOAD  A_1  DL  2\n"
         "GUI_DAPMER_PROPERTIES  V1  KELVIN_MODEL  DEFINED_By_STIFFNESS  100  DEFINED_By_DAMPER  5  0.5\n"
         "GUI_JOINT_ELEMENT_PROPERTIES  JP1  JOINT_ELEMENT  M1  2000  RZ  0  0  0\n"
         "GUI_PANEL_ELEMENT_PROPERTIES  PP1  M1  0.2\n"
         "GUI_Output  OutFlag  " + flags + "Output  OutFlag  " + flags + "STOP\n";
}

// How much of the model there is: the figures a window closing after the
// model's data went would see changed.
struct ModelCounts {
  int nodes = 0;
  int elements = 0;
  std::size_t areas = 0;
  std::size_t constraints = 0;
  std::size_t sections = 0;
  int materials = 0;
  static ModelCounts Now() {
    return {NodeDB::Instance()->GetNodeCount(),
            ElementDB::Instance()->GetElementCount(),
            ElementDB::Instance()->GetAreas().size(),
            ConstraintDB::Instance()->Constraints().size(),
            SectionFlyweightFactory::Instance()->GetSectionTags().size(),
            MaterialFlyweightFactory::Instance()->Count()};
  }
  bool operator==(const ModelCounts&) const = default;
};
void PrintTo(const ModelCounts& c, std::ostream* os) {
  *os << c.nodes << " nodes, " << c.elements << " elements, " << c.areas << " areas, " << c.constraints
      << " constraints, " << c.sections << " sections, " << c.materials << " materials";
}

// Records, for each window it watches, the model's counts when the window
// first closes or hides.
class CloseProbe : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() == QEvent::Close || event->type() == QEvent::Hide) && !seen.count(watched))
      seen.emplace(watched, ModelCounts::Now());
    return false;
  }
  std::map<QObject*, ModelCounts> seen;
};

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
    o.nodes = 8;
    o.elements = 6;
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
  // Two nodes at one place (the ends of the joint), as a click on the place
  // with the pick of both leaves them; false when the model has none.
  bool SelectTwoNodesAtOnePlace() {
    Selection& s = form->selection;
    s.DeselectAll();
    const std::vector<Node*> nodes = NodeDB::Instance()->GetPrimaryNodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
      for (std::size_t j = i + 1; j < nodes.size(); ++j)
        if (nodes[i]->X() == nodes[j]->X() && nodes[i]->Y() == nodes[j]->Y() && nodes[i]->Z() == nodes[j]->Z()) {
          s.whole.nodes = {nodes[i], nodes[j]};
          s.UpdatePlaneSelection();
          return true;
        }
    return false;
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
  // The kind of a window: its class, and its title where one class makes
  // windows of several kinds.
  static std::string KindOf(const QWidget* w) {
    std::string kind = w->metaObject()->className();
    if (kind == "QDialog" || kind == "TListDefinitionForm") kind += " \"" + w->windowTitle().toStdString() + "\"";
    return kind;
  }

  // The buttons of dialog `w` that open windows of their own, pressed as the
  // user presses them: "Property" of the section R1 picked for Edit/Show in
  // Define Frame Sections opens its modification factors (without R1, the
  // first page's with a "Property" button opens the default factors),
  // "Edit" of the constraint FL1 picked in Define Constraints opens its
  // membership.
  static std::vector<std::function<void()>> OpenersWithin(QWidget* w) {
    std::vector<std::function<void()>> openers;
    if (auto* sections = qobject_cast<TSectionDefineForm*>(w)) {
      openers.push_back([sections] {
        if (SectionFlyweightFactory::Instance()->GetSection("R1")) {
          ChooseSection(sections, 2, "R1");
        } else {
          for (int page = 0; page < kSectionPageCount; ++page)
            if (sections->PropertyButtons[page] && sections->PageControl1->isTabVisible(page)) {
              sections->PageControl1->setCurrentIndex(page);
              break;
            }
        }
        if (QPushButton* property = sections->PropertyButtons[sections->PageControl1->currentIndex()])
          QTest::mouseClick(property, Qt::LeftButton);
      });
    }
    if (auto* constraints = dynamic_cast<TDefineConstraintForm*>(w)) {
      openers.push_back([constraints] {
        const QList<QListWidgetItem*> items = constraints->ListBox1->findItems(QStringLiteral("FL1"), Qt::MatchExactly);
        if (items.isEmpty() || !constraints->SpeedButton3) return;
        QListWidget* list = constraints->ListBox1;
        const QPoint at = list->visualItemRect(items.front()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(constraints->SpeedButton3, Qt::LeftButton);
      });
    }
    return openers;
  }

  // What a walk over every command met.
  struct Walk {
    // The windows still open at its end.
    std::vector<QPointer<QWidget>> open;
    // The kinds of every window it opened, also those a later command
    // closed (the result settings close each other), with how many.
    std::map<std::string, int> kinds;
  };

  // Runs every command with the whole model selected, every question
  // answered with Cancel and every file dialog or other modal window closed
  // at once; a command refused with a word and no window is tried again on
  // the roof's story plane and with two nodes at one place selected. Each
  // window that opens has its buttons that open windows pressed. With
  // `newModelTitle`, New Model is run first and given it (the grid dialog
  // opens). Gives the windows still open at the end and the kinds met.
  Walk OpenEveryWindow(std::optional<QString> newModelTitle = std::nullopt) {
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
    const QString startPlane = form->ShowPlaneComboBox->currentText();
    Walk walk;
    std::vector<QPointer<QWidget>> opened;
    // Runs `command` after `select`; gives how many windows it opened.
    std::function<int(const std::function<void()>&, const std::function<void()>&)> run =
        [&](const std::function<void()>& command, const std::function<void()>& select) {
          std::set<QWidget*> shownBefore;
          for (QWidget* w : Windows())
            if (w->isVisible()) shownBefore.insert(w);
          select();
          user.answers.assign(64, false);
          user.inputs.assign(64, std::nullopt);
          user.saveAnswers.assign(64, UserPort::SaveAnswer::kCancel);
          command();
          std::vector<QWidget*> fresh;
          for (QWidget* w : Windows())
            if (w->isVisible() && !shownBefore.count(w)) fresh.push_back(w);
          for (QWidget* w : fresh) {
            opened.push_back(w);
            ++walk.kinds[KindOf(w)];
          }
          // The main window comes forward again, as after a click on it.
          form->activateWindow();
          for (QWidget* w : fresh)
            for (const std::function<void()>& opener : OpenersWithin(w)) {
              QPointer<QWidget> guard(w);
              if (guard && guard->isVisible()) run(opener, [] {});
            }
          return static_cast<int>(fresh.size());
        };
    // Another try for a command refused with a word: the story plane, then
    // two nodes at one place.
    const std::vector<std::function<bool()>> others = {
        [&] {
          if (!form->PlaneView || form->ShowPlaneComboBox->findText(QStringLiteral("Y - 2")) < 0) return false;
          ChoosePlane(*form, "Y - 2");
          SelectEverything();
          return true;
        },
        [&] { return SelectTwoNodesAtOnePlace(); },
    };
    const auto runEverywhere = [&](const std::function<void()>& command) {
      const std::size_t told = user.Notices().size();
      if (run(command, [&] { SelectEverything(); }) > 0 || user.Notices().size() == told) return;
      for (const std::function<bool()>& select : others) {
        bool selected = false;
        const int count = run(
            [&] {
              if (selected) command();
            },
            [&] { selected = select(); });
        if (form->PlaneView && form->ShowPlaneComboBox->currentText() != startPlane)
          ChoosePlane(*form, startPlane.toLatin1().constData());
        if (count > 0) break;
      }
    };
    if (newModelTitle) {
      form->AskTitle = [&] { return newModelTitle; };
      run([&] { form->NewModel1->trigger(); }, [] {});
      form->AskTitle = [] { return std::optional<QString>(); };
    }
    for (const QPointer<QAction>& a : Commands()) {
      // Exit ends the program; Close All and Reopen are resets under test
      // (Open and New Model are cancelled above).
      if (!a || !a->isEnabled() || a == form->CloseAll || a == form->Reopen1 || a->text() == QLatin1String("Exit"))
        continue;
      runEverywhere([&] { a->trigger(); });
    }
    for (const QPointer<QToolButton>& b : ModeButtons())
      if (b && b->isEnabled()) runEverywhere([&] { b->click(); });
    // The school-building command has no item or button the user sees; the
    // window it opens is met all the same.
    if (!form->InputStem().empty()) run([&] { form->SpeedButton32Click(); }, [&] { SelectEverything(); });
    closeModal.stop();
    form->AskTitle = [this] { return title; };
    user.Reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& w : opened)
      if (w && w->isVisible()) walk.open.push_back(w);
    return walk;
  }

  static std::vector<std::string> Describe(const std::vector<QPointer<QWidget>>& windows) {
    std::vector<std::string> names;
    for (const QPointer<QWidget>& w : windows)
      if (w) names.push_back(std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\"");
    return names;
  }
  static std::string Listed(const std::map<std::string, int>& kinds) {
    std::string text;
    for (const auto& [kind, count] : kinds) text += "\n  " + kind + " x" + std::to_string(count);
    return text;
  }

  TempFolder folder{"kelmir-ui-no-window-outlives"};
  fs::path frame = folder / "frame.ipt";
  fs::path other = folder / "other.ipt";
  InstalledProjectFileIO io;
  std::function<bool(const std::string&)> savedOpener;
};

// Every kind of window the program shows beside the main window (by class,
// and by title where one class makes several), and where the walk reaches
// it: over a project open in the views; over a project read with no view
// (no plane to pick in, no results shown); with no model open. Reached
// from the menus, the pop-up menu, the tool bars, the keys or a dialog's
// button, some with a story plane or two nodes at one place selected.
struct WindowKind {
  const char* kind;
  bool overTheViews;
  bool overAModelRead;
  bool withoutAModel;
};
const WindowKind kEveryKind[] = {
    {"QDialog \"Contact us\"", true, true, true},
    {"TAnalysisSettingForm", true, true, true},
    {"TAreaDataForm", true, true, false},
    {"TArrangeSecondaryNodeForm", true, true, false},
    {"TAssignAreaLoadForm", true, true, false},
    {"TAssignConstraintForm", true, false, false},
    {"TAssignElementLoadForm", true, true, false},
    {"TAssignEnergyGroupForm", true, true, false},
    {"TAssignForceGroupForm", true, true, false},
    {"TAssignJEPForm", true, true, false},
    {"TAssignNodalLumpMassForm", true, true, false},
    {"TAssignNodeForceForm", true, true, false},
    {"TAssignNodeLinearSpringForm", true, true, false},
    {"TAssignNodeRestraintForm", true, true, false},
    {"TAssignPEPForm", true, true, false},
    {"TAssignREZForm", true, true, false},
    {"TAssignSectionForm", true, true, false},
    {"TAssignVDPForm", true, true, false},
    {"TDEFINE_VELOCITY_DEP_ELEMENT_FORM", true, true, true},
    {"TDefineInteractionSurfaceForm", true, true, true},
    {"TDefineJEPForm", true, true, true},
    {"TDefineNewNodeForm", true, true, true},
    {"TDefinePEPForm", true, true, true},
    {"TDefineREZForm", true, true, true},
    {"TDisplayResponseTimeHistoryForm", true, true, true},
    {"TDivideElemForm", true, true, false},
    {"TEditGridXZForm", true, false, false},
    {"TEditInclinedPlaneForm", true, true, true},
    {"TEditStoryGridDataForm", true, false, false},
    {"TGridForm", false, false, true},
    {"TJointDataForm", true, true, false},
    {"TLineDataForm", true, true, false},
    {"TListDefinitionForm \"Define Constraint\"", true, true, true},
    {"TListDefinitionForm \"Define Energy Groups\"", true, true, true},
    {"TListDefinitionForm \"Define Force Groups\"", true, true, true},
    {"TListDefinitionForm \"Define Static Load Case\"", true, true, true},
    {"TMaterialDefineForm", true, true, true},
    {"TModifyParametersForm", true, true, true},
    {"TModifyStiffnessForm", true, true, false},
    {"TNodeTranslationForm", true, true, false},
    {"TOutputSettingForm", true, true, true},
    {"TPanelDataForm", true, true, false},
    {"TPointDataForm", true, true, false},
    {"TRearrangeConstraintForm", true, true, false},
    {"TSeDisplayGroupForm", true, false, false},
    {"TSectionDefineForm", true, true, true},
    {"TSelectionForm", true, true, true},
    {"TSetDisplayItemForm", true, true, true},
    {"TSetLoadDisplayForm", true, false, false},
    {"TSetPlasticHingeDisplayForm", true, false, false},
    {"TSetSchoolHingePropertyForm", true, false, false},
    {"TSetShowDeformShapeForm", true, false, false},
    {"TSetShowModeShapeForm", true, false, false},
    {"TSetToleranceForm", true, true, true},
    {"TShowEnergyForm", true, false, false},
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
    const Walk walk =
        OpenEveryWindow(path.before == Path::kNoModel ? std::optional<QString>(QStringLiteral("Walk")) : std::nullopt);
    const std::vector<QPointer<QWidget>>& windows = walk.open;
    if (path.before == Path::kProjectOpen) {
      ASSERT_TRUE(form->PlaneView && form->View3D) << "the walk left the project open";
    }
    // The walk reached the windows of every kind that the state offers, not
    // only a few, and left most of them open for the reset.
    std::vector<std::string> missed;
    std::size_t expected = 0;
    for (const WindowKind& k : kEveryKind) {
      const bool offered = path.before == Path::kProjectOpen ? k.overTheViews
                           : path.before == Path::kNoModel   ? k.withoutAModel
                                                             : k.overAModelRead;
      if (!offered) continue;
      ++expected;
      if (!walk.kinds.count(k.kind)) missed.push_back(k.kind);
    }
    EXPECT_EQ(missed, std::vector<std::string>{}) << Listed(walk.kinds);
    EXPECT_GE(walk.kinds.size(), expected) << Listed(walk.kinds);
    // And no kind the list does not name: a window added later joins it.
    std::vector<std::string> unlisted;
    for (const auto& [kind, count] : walk.kinds)
      if (std::none_of(std::begin(kEveryKind), std::end(kEveryKind),
                       [&kind = kind](const WindowKind& k) { return kind == k.kind; }))
        unlisted.push_back(kind);
    EXPECT_EQ(unlisted, std::vector<std::string>{});
    const std::size_t leastOpen = path.before == Path::kProjectOpen ? 70u : path.before == Path::kNoModel ? 20u : 60u;
    EXPECT_GE(windows.size(), leastOpen) << ::testing::PrintToString(Describe(windows));
    std::printf("%s: %zu kinds met, %zu windows open at the reset\n", path.what, walk.kinds.size(), windows.size());

    user.Reset();
    // Open, cancelled in the walk, forgets the path: Reopen is given it
    // again.
    if (path.before == Path::kReadWithoutViews) form->session.SetProjectPath(frame.string());
    // Each window, as it closes, sees the model still whole.
    CloseProbe probe;
    std::vector<QObject*> watched;
    const std::vector<std::string> names = Describe(windows);
    for (const QPointer<QWidget>& w : windows)
      if (w) {
        w->installEventFilter(&probe);
        watched.push_back(w);
      }
    const ModelCounts whole = ModelCounts::Now();
    path.run();
    ASSERT_EQ(form->PlaneView != nullptr, path.reads) << ::testing::PrintToString(user.Notices());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QPointer<QWidget>> left;
    for (const QPointer<QWidget>& w : windows)
      if (w) left.push_back(w);
    EXPECT_EQ(Describe(left), std::vector<std::string>{});
    for (std::size_t i = 0; i < watched.size(); ++i) {
      const auto seen = probe.seen.find(watched[i]);
      if (seen == probe.seen.end()) {
        ADD_FAILURE() << names[i] << " went without a close or hide";
        continue;
      }
      EXPECT_EQ(seen->second, whole) << names[i] << " closed after the model's data went";
    }
    if (path.before != Path::kNoModel) {
      EXPECT_GT(whole.nodes, 0);
    }
    // The search window is made anew with the views of the next model.
    if (form->SelectionForm) {
      EXPECT_FALSE(form->SelectionForm->isVisible());
    }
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
