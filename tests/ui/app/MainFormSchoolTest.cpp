// The school-building actions of the real main window: hidden controls,
// their messages without a project, the gravity run and the hinge-property
// window, the TRASKEL files, and the section changes over the selection.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/CommandHistoryCenter.h"
#include "evaluation/RCRectangularSection.h"
#include "properties/MaterialFlyweight.h"
#include "properties/Rebar.h"
#include "dialogs/school/TSetSchoolHingePropertyForm.h"
#include "editing/SchoolBuildingActions.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "properties/ForceGpDB.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/BracedFrame.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// A 50 x 40 cm column with eight #8 bars, evaluated, so that its hinge
// materials hold real backbones.
RCRectangularSection* EvaluatedColumn() {
  auto* c = new RCRectangularSection("C1", 50, 40, 280);
  c->fyl = 4200, c->fyt = 2800, c->cover = 4, c->hoop = 4, c->spacing = 10, c->num_hoop = 2;
  // The bars lie 6 from the faces: rows at 6 and 50 - 44 = 6 from the other side, columns at 6 and
  // 40 - 34 = 6. These two rows of three give six bars.
  for (float top : {6.0f, 44.0f})
    for (float left : {6.0f, 20.0f, 34.0f}) c->Rebars.push_back(std::make_unique<Rebar>("#8", top, left, 4200.0f));
  // The middle row at half the depth has bars at the two sides only, which brings the count to 6 +
  // 2 = 8.
  for (float top : {25.0f})
    for (float left : {6.0f, 34.0f}) c->Rebars.push_back(std::make_unique<Rebar>("#8", top, left, 4200.0f));
  // The evaluation wants a stream for its report; the text is dropped, since only the hinge
  // materials matter here.
  std::ostringstream report;
  c->EvaluateColumnHinges(300.0f, 0.0f, report);
  return c;
}

// Copies the numbers of each hinge material, so a snapshot taken before an action stays as it was
// when the action changes the materials in place.
std::vector<std::vector<double>> ValuesOf(const SectionFlyweight& section) {
  std::vector<std::vector<double>> values;
  for (const MaterialFlyweight* m : section.GetHingeMaterials()) values.push_back(m->values);
  return values;
}

class MainFormSchoolTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    fs::create_directories(solverDir);
    fs::copy_file(KELMIR_VORTAN_STANDIN, solverDir / "vortan");
    fs::permissions(solverDir / "vortan", fs::perms::owner_all);
    form->SolverFolder = QString::fromStdString(solverDir.string());
    record = (folder / "record.txt").string();
    setenv("KELMIR_STANDIN_RECORD", record.c_str(), 1);
    setenv("KELMIR_RESULTGEN", KELMIR_RESULTGEN_TOOL, 1);
    setenv("KELMIR_STANDIN_STEPS", "4", 1);
    fs::create_directories(folder / "jobs");
    project = (folder / "jobs" / "school1.ipt").string();
  }
  void TearDown() override {
    // These windows are top-level widgets, so they are found through the application and closed
    // here, before the base fixture takes its own things down.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TSetSchoolHingePropertyForm*>(w)) w->close();
    // No event loop runs between tests, so deletions that closing has put off are carried out now
    // rather than during a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The opener is a static member shared by every form, so a replacement that captures a test's
    // locals must not outlive that test.
    TMainForm::OpenTextFile = savedOpener;
    unsetenv("KELMIR_STANDIN_RECORD");
    unsetenv("KELMIR_RESULTGEN");
    unsetenv("KELMIR_STANDIN_STEPS");
    MainFormFixture::TearDown();
  }
  // Writes the braced frame to the project path and opens it as the user would. The reset at the
  // end drops the notices of the opening, so a test sees only those of its own actions.
  void OpenProject() {
    Spit(project, kBracedFrameProject);
    openName = QString::fromStdString(project);
    form->DataReadExecute();
    ASSERT_EQ(form->session.projectPath, project);
    user.Reset();
  }
  // Waits up to ten seconds for the stand-in to finish a run.
  bool SolverFinished() const {
    // Looks every 20 ms, at most 10000 / 20 = 500 times. The record may not exist yet, so that is
    // tested before it is read, and qWait keeps Qt events flowing in the meantime.
    for (int waited = 0; waited < 10000; waited += 20) {
      if (fs::exists(record) && Slurp(record).find("finished") != std::string::npos) return true;
      QTest::qWait(20);
    }
    return false;
  }
  // Counts visible windows only, so one that is closed but not yet deleted no longer appears.
  static std::vector<TSetSchoolHingePropertyForm*> Windows() {
    std::vector<TSetSchoolHingePropertyForm*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TSetSchoolHingePropertyForm*>(w); t && t->isVisible()) out.push_back(t);
    return out;
  }

  TempFolder folder{"kelmir-ui-school"};
  // Must stay below the folder member: members are initialised in order of declaration, and this
  // path is built from it.
  fs::path solverDir = folder / "solver";
  std::string record;
  std::string project;
  // Taken when the fixture is constructed, before a test body can replace the opener.
  std::function<bool(const std::string&)> savedOpener = TMainForm::OpenTextFile;
};

TEST_F(MainFormSchoolTest, TheActionsAreHiddenAndWantAProjectFile) {
  for (QAction* a : {form->SpeedButton32, form->SpeedButton33, form->ModifySectionforSchoolBuildings1->menuAction(),
                     form->N30, form->Lateral1, form->HingeProperties1})
    EXPECT_FALSE(a->isVisible());
  EXPECT_EQ(form->Elastic1->text(), "Elastic (TRASKEL Only)");
  EXPECT_EQ(form->WOShearFailure1->text(), "W/O Shear Failure (TRASKEL Only)");
  form->SpeedButton32->trigger();
  form->SpeedButton33->trigger();
  EXPECT_EQ(user.Notices(), (Texts{kSaveAsInputFirst, kSaveAsInputFirst}));
  // Without a project path the restore action stops at its notice and does not reach its question;
  // the absent record file below shows that no solver was started either.
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_TRUE(Windows().empty());
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(MainFormSchoolTest, PrepareRunsGravityAndListsTheForceGroups) {
  OpenProject();
  // The groups are added before the action runs, because the window it opens is expected to list
  // them.
  ForceGpDB::Instance()->AddGroup("G1");
  ForceGpDB::Instance()->AddGroup("G2");
  form->SpeedButton32->trigger();
  // The project file is read only after the run has ended.
  ASSERT_TRUE(SolverFinished());
  // The gravity run without braces rewrote the project file.
  EXPECT_EQ(Slurp(project).find("\nElement  BeamColumn   B1 "), std::string::npos);
  std::vector<TSetSchoolHingePropertyForm*> windows = Windows();
  ASSERT_EQ(windows.size(), 1u);
  TSetSchoolHingePropertyForm* w = windows[0];
  EXPECT_EQ(form->SetSchoolHingePropertyForm, w);
  EXPECT_EQ(w->size(), QSize(311, 304));
  ASSERT_EQ(w->ForceGroupComboBox->count(), 2);
  EXPECT_EQ(w->ForceGroupComboBox->itemText(0), "G1");
  EXPECT_EQ(w->ForceGroupComboBox->itemText(1), "G2");
  // The list is filled but nothing is preselected.
  EXPECT_EQ(w->ForceGroupComboBox->currentText(), "");
  for (QCheckBox* box : {w->ColumnCheckBox, w->BeamCheckBox, w->BrickWallCheckBox, w->ShearWallCheckBox})
    EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(w->BeamShearCheckBox->isChecked());
  EXPECT_EQ(w->GroupBox1->title(), "Set Hinge Properties");
  // A second run opens a second window; OK and Cancel just close.
  form->SpeedButton32->trigger();
  windows = Windows();
  ASSERT_EQ(windows.size(), 2u);
  windows[0]->BitBtn1->click();
  windows[1]->BitBtn2->click();
  EXPECT_TRUE(Windows().empty());
}

TEST_F(MainFormSchoolTest, TraskelFilesBesideTheProject) {
  // Only the path is set and no project is opened, since the names of the result files derive from
  // the path alone.
  form->session.SetProjectPath(project);
  std::vector<std::string> opened;
  // Records the path instead of showing the file, and reports success.
  TMainForm::OpenTextFile = [&](const std::string& path) {
    opened.push_back(path);
    return true;
  };
  form->HingeProperties1->trigger();
  // For jobs/school1.ipt the notice spells the stem in capitals, SCHOOL1, while the file written
  // below as school1 is found and opened under its own spelling.
  const std::string expected = (folder / "jobs").string() + "/SCHOOL1[HINGE_PROPERTIES_Calculated_by_TRASKEL].txt";
  EXPECT_EQ(user.Notices(), Texts{expected + "  does not exist!"});
  user.Reset();
  const std::string file = folder.Write("jobs/school1[HINGE_PROPERTIES_Calculated_by_TRASKEL].txt", "hinges");
  form->HingeProperties1->trigger();
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(opened, Texts{file});
  form->Lateral1->trigger();
  EXPECT_EQ(user.Notices(), Texts{(folder / "jobs").string() +
                                  "/SCHOOL1[LATERAL_CAPACITY_Calculated_by_TRASKEL].txt  does not exist!"});
}

TEST_F(MainFormSchoolTest, ElasticOverTheSelectionAndRestoreAlwaysSucceeds) {
  OpenProject();
  RCRectangularSection* c1 = EvaluatedColumn();
  SectionFlyweightFactory::Instance()->AddSection(c1);
  const auto& lines = ElementDB::Instance()->GetLineElements();
  ASSERT_GE(lines.size(), 2u);
  std::vector<LineElement*> chosen;
  for (auto* e : lines) {
    if (chosen.size() == 2) break;
    chosen.push_back(e);
  }
  // Both elements share one section object, so the action meets the same section twice in the
  // selection.
  for (LineElement* e : chosen) {
    e->SetSection(c1);
    form->selection.whole.lineElements.push_back(e);
  }
  const auto before = ValuesOf(*c1);
  // A declined question must leave the backbones as they were.
  user.ScriptAnswers({false});
  form->Elastic1->trigger();
  EXPECT_EQ(ValuesOf(*c1), before);
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 0u);
  user.ScriptAnswers({true});
  // Once confirmed, the action changes the shared section itself, both colour and backbone values,
  // and the history stays empty, so this is no undoable command.
  form->Elastic1->trigger();
  EXPECT_EQ(c1->Color, RCSectionFamily::kElasticColor);
  EXPECT_NE(ValuesOf(*c1), before);
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 0u);

  user.Reset();
  user.ScriptAnswers({true});
  form->SpeedButton33->trigger();
  EXPECT_EQ(user.Confirmations(), Texts{"Return to the original state without the setting of Hinge Properties?"});
  EXPECT_EQ(user.Notices(), Texts{"Restore Successfully!"});
}

}  // namespace
