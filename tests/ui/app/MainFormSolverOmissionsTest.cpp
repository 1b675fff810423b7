// What the main window tells before it writes the solver file, and what a
// node move keeps: Save (F12) names in one box the panels without a property
// set and the other elements and loads the solver does not get, and the
// file is written all the same; the gravity run without braces names the
// braces it leaves out; raising a roof corner with Move Nodes names the
// AREA whose loads then reach no beam and leaves a file that reads back to
// the same bytes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/QtUserPort.h"
#include "dialogs/TNodeTranslationForm.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "properties/ElementLoad.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/SolverFileWrites.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// A roof of 6 x 4 at Y = 3 on four columns, framed by four beams, with an
// AREA of live load 600 spread by beam span; a panel drawn without a
// property set in the plane X = 0 and a brace without a section.
const char* const kRoof =
    "VORTAN\n"
    "Roof\n"
    "kgf\n"
    "m\n"
    "GUI_Analysis  Gravity  G1  LL  1  ON\n"
    "GUI_GRID  XDIR  0  6\n"
    "GUI_GRID  YDIR  0  3\n"
    "GUI_GRID  ZDIR  0  4\n"
    "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n"
    "GUI_LoadCase  LL\n"
    "Node  N1  0  0  0\n"
    "Node  N2  6  0  0\n"
    "Node  N3  6  0  4\n"
    "Node  N4  0  0  4\n"
    "Node  N5  0  3  0\n"
    "Node  N6  6  3  0\n"
    "Node  N7  6  3  4\n"
    "Node  N8  0  3  4\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\n"
    "DOF  N2  -1 -1 -1 -1 -1 -1\n"
    "DOF  N3  -1 -1 -1 -1 -1 -1\n"
    "DOF  N4  -1 -1 -1 -1 -1 -1\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
    "Element  BeamColumn  E1  N1  N5  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E2  N2  N6  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E3  N3  N7  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E4  N4  N8  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E5  N5  N6  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E6  N6  N7  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E7  N7  N8  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E8  N8  N5  R1  0  0  0  0  0  0  0  0\n"
    "GUI_AREA  A_1  24  N5  N6  N7  N8\n"
    "GUI_AREA_LOAD  A_1  LL  600\n"
    "STOP\n";

const char* const kPanelAndBrace =
    "GUI_Element  Panel  P1 N1 N5 N8 N4 !PEP  0 0  0  \n"
    "Element  BeamColumn  E9  N1  N6  Undefined!  0  0  0  0  0  0  0  0\n";

// The roof file with `extra` lines before the area.
std::string RoofWith(const std::string& extra) {
  std::string text = kRoof;
  text.insert(text.find("GUI_AREA  "), extra);
  return text;
}

class MainFormSolverOmissionsTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
  }
  void TearDown() override {
    form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }
  void Open(const std::string& text) {
    Spit(project, text);
    openName = QString::fromStdString(project.string());
    form->DataRead->trigger();
    ASSERT_TRUE(form->PlaneView && form->View3D);
  }
  // The message boxes `body` opens, each answered with its default button.
  static Texts Answer(const std::function<void()>& body) {
    Texts seen;
    WithMessageBoxes(body, [&](QMessageBox* box) {
      seen.push_back(box->text().toStdString());
      if (box->defaultButton())
        QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
      else
        box->accept();
    });
    return seen;
  }
  // F12 to the widget that has the focus.
  void PressF12() {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : form.get(), Qt::Key_F12);
  }

  TempFolder folder{"kelmir_ui_solver_omissions"};
  fs::path project = folder / "roof.ipt";
};

}  // namespace

TEST_F(MainFormSolverOmissionsTest, SaveNamesThePanelWithoutASetInOneBoxAndStillWrites) {
  if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
  Open(RoofWith(kPanelAndBrace));
  ASSERT_TRUE(user.Notices().empty()) << user.Notices().front();
  QtUserPort port(form.get());
  UserPort::Install(&port);
  form->resize(1280, 800);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const std::string before = Slurp(project);

  const Texts seen = Answer([&] { PressF12(); });
  UserPort::Install(&user);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0],
            "The solver does not get everything the model shows:\n"
            "1 panel without a property set (no solver line): P1\n"
            "1 element without a section (its solver line names \"Undefined!\"): E9");
  // The notice does not stop the save.
  const std::string saved = Slurp(project);
  EXPECT_NE(saved, before);
  EXPECT_NE(saved.find("GUI_Element  Panel  P1 N1 N5 N8 N4 !PEP  "), std::string::npos);
  EXPECT_EQ(saved.find("\nElement  Panel  P1"), std::string::npos);
}

TEST_F(MainFormSolverOmissionsTest, EverySaveForTheSolverNamesWhatItLeavesOut) {
  Open(RoofWith(kPanelAndBrace));
  struct Case {
    SolverFileWrite write;
    bool withoutBraces;  // E9, a diagonal between the two stories, is left out as asked
  };
  const std::vector<SolverFileWrite> saveAndRunAll = SaveAndRunAll(*form);
  const Case cases[] = {
      {saveAndRunAll[0], false},
      {{"Save as",
        [&] {
          saveName = QString::fromStdString(project.string());
          form->DataSave->trigger();
        },
        {}},
       false},
      {saveAndRunAll[1], false},
      {{"Run Gravity Analysis", [&] { form->RunGravityAnalysis1->trigger(); }, {false}}, false},
      {{"Run Gravity Analysis W/O Braces", [&] { form->RunMRFGravityAnalysis1->trigger(); }, {false}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write.what);
    RunWithAnswers(c.write, user);
    const std::string elementWithoutSection =
        c.withoutBraces ? "" : "\n1 element without a section (its solver line names \"Undefined!\"): E9";
    EXPECT_EQ(OmissionNotices(user), Texts{"The solver does not get everything the model shows:\n"
                                           "1 panel without a property set (no solver line): P1" +
                                           elementWithoutSection});
  }
}

TEST_F(MainFormSolverOmissionsTest, RaisingARoofCornerNamesTheAreaAndTwoSavesGiveTheSameBytes) {
  Open(kRoof);
  ASSERT_TRUE(user.Notices().empty()) << user.Notices().front();
  // Edit > Edit Nodes > Move Nodes with the corner N7 selected: up 0.3.
  Node* corner = NodeDB::Instance()->FindNode("N7");
  ASSERT_NE(corner, nullptr);
  form->selection.whole.nodes = {corner};
  form->UpdatePlaneSelection();
  form->Moveodes1->trigger();
  TNodeTranslationForm* move = form->NodeTranslationForm;
  ASSERT_NE(move, nullptr);
  move->DeltaYEdit->setText(QStringLiteral("0.3"));
  move->BitBtn1->click();
  EXPECT_FLOAT_EQ(corner->Y(), 3.3f);
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(user.Notices()[0].rfind("1 AREA whose loads reach no beam (no beam-column level with the corners): A_1.", 0),
            0u)
      << user.Notices()[0];

  // The two sloped roof beams are braces now, as reading the file files them.
  ElementDB* db = ElementDB::Instance();
  for (const char* name : {"E6", "E7"}) EXPECT_TRUE(db->braces.Contains(db->FindLineElement(name))) << name;

  user.Reset();
  form->Save1->trigger();
  EXPECT_EQ(OmissionNotices(user),
            Texts{"The solver does not get everything the model shows:\n"
                  "1 AREA whose loads reach no beam (no beam-column level with its corners): A_1"});
  const std::string first = Slurp(project);

  // Closed, opened again and saved: the same bytes.
  user.ScriptAnswers({true});
  form->CloseAll->trigger();
  ASSERT_FALSE(form->PlaneView);
  openName = QString::fromStdString(project.string());
  form->DataRead->trigger();
  ASSERT_TRUE(form->PlaneView);
  form->Save1->trigger();
  EXPECT_EQ(Slurp(project), first);
}

// "Run Gravity Analysis W/O Braces" leaves the braces out as the engineer
// asked: a diagonal between the two stories goes without a word. Roof
// beams that count as braces only because a corner was raised are named,
// with the slope that makes them braces.
TEST_F(MainFormSolverOmissionsTest, TheRunWithoutBracesNamesOnlyTheBeamsItCountsAsBracesByTheirSlope) {
  const std::string diagonal = "Element  BeamColumn  E9  N1  N6  R1  0  0  0  0  0  0  0  0\n";
  Open(RoofWith(diagonal));
  user.Reset();
  user.answers.push_back(false);  // Cancel on the solver's "FilePath"
  form->RunMRFGravityAnalysis1->trigger();
  EXPECT_TRUE(user.answers.empty());
  EXPECT_EQ(OmissionNotices(user), Texts{});
  EXPECT_EQ(Slurp(project).find("\nElement  BeamColumn  E9 "), std::string::npos);

  user.ScriptAnswers({true});
  form->CloseAll->trigger();
  std::string raised = RoofWith(diagonal);
  const std::string corner = "Node  N7  6  3  4\n";
  ASSERT_NE(raised.find(corner), std::string::npos);
  raised.replace(raised.find(corner), corner.size(), "Node  N7  6  3.3  4\n");
  Open(raised);
  user.Reset();
  user.answers.push_back(false);
  form->RunMRFGravityAnalysis1->trigger();
  EXPECT_TRUE(user.answers.empty());
  EXPECT_EQ(OmissionNotices(user),
            Texts{"The solver does not get everything the model shows:\n"
                  "1 AREA whose loads reach no beam (no beam-column level with its corners): A_1\n"
                  "2 line elements that the gravity run without braces leaves out because their slope makes them "
                  "braces: E6 (nearly level: rises 0.3 over 4), E7 (nearly level: rises 0.3 over 6)"});
}

// A load-controlled analysis of a case that carries element loads and no
// nodal load: Save and Run All name the analysis, which gets no solver
// line, and the element load, which reaches none.
TEST_F(MainFormSolverOmissionsTest, SaveAndRunNameALoadControlledAnalysisWithoutNodalLoadsAndItsElementLoads) {
  std::string text = RoofWith("GUI_ElementLoad FEF WL  E5   UniformElementLoad GRAVITY 2\n");
  const std::string cases = "GUI_LoadCase  LL\n";
  ASSERT_NE(text.find(cases), std::string::npos);
  text.replace(text.find(cases), cases.size(), "GUI_LoadCase  LL  WL\n");
  text.insert(text.find("GUI_GRID"), "GUI_Analysis  LoadControl  LC1  WL  1  10  ON\n");
  Open(text);
  const auto& loads = ElementDB::Instance()->FindLineElement("E5")->ElementLoads();
  ASSERT_EQ(std::count_if(loads.begin(), loads.end(), [](const ElementLoad* l) { return l->LoadCaseName() == "WL"; }),
            1);
  for (const SolverFileWrite& write : SaveAndRunAll(*form)) {
    SCOPED_TRACE(write.what);
    RunWithAnswers(write, user);
    EXPECT_EQ(OmissionNotices(user),
              Texts{"The solver does not get everything the model shows:\n"
                    "1 load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; "
                    "it runs nodal loads only): LC1\n"
                    "1 element load of a case that only load- or displacement-controlled analyses run (no solver "
                    "line; they run nodal loads only): E5 (WL)"});
    const std::string saved = Slurp(project);
    EXPECT_EQ(saved.find("\nAnalysis  LoadControl"), std::string::npos);
    EXPECT_NE(saved.find("GUI_ElementLoad FEF WL  E5"), std::string::npos);
  }
}
