// The solver runs of the real main window with a stand-in solver installed
// as "vortan" in a test folder: what the user is asked and told, what the
// solver receives, and the results it leaves.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editing/SolverRuns.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "support/BracedFrame.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

using Shown = std::vector<std::pair<std::string, std::string>>;

class MainFormSolverRunsTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    fs::create_directories(solverDir);
    fs::copy_file(KELMIR_VORTAN_STANDIN, solverDir / "vortan");
    // Owner permissions include execution, which the copy needs to be started as a program.
    fs::permissions(solverDir / "vortan", fs::perms::owner_all);
    form->SolverFolder = QString::fromStdString(solverDir.string());
    record = (folder / "record.txt").string();
    // A child process inherits the environment as it is when it starts, so these variables must be
    // set before a test launches the solver.
    setenv("KELMIR_STANDIN_RECORD", record.c_str(), 1);
    setenv("KELMIR_RESULTGEN", KELMIR_RESULTGEN_TOOL, 1);
    setenv("KELMIR_STANDIN_STEPS", "4", 1);
    fs::create_directories(work);
    project = (work / "frame.ipt").string();
    stem = (work / "frame").string();
  }
  void TearDown() override {
    // The environment belongs to the whole test process; without this, the variables would reach
    // the tests that run after this one.
    unsetenv("KELMIR_STANDIN_RECORD");
    unsetenv("KELMIR_RESULTGEN");
    unsetenv("KELMIR_STANDIN_STEPS");
    MainFormFixture::TearDown();
  }
  void OpenProject() {
    Spit(project, kBracedFrameProject);
    openName = QString::fromStdString(project);
    form->DataReadExecute();
    ASSERT_EQ(form->session.projectPath, project);
    ASSERT_TRUE(form->PlaneView && form->View3D);
    // Whatever reading the project reported is dropped, so the lists compared in the tests hold
    // entries of the run alone.
    user.Reset();
  }
  // Questions and notices come in one list, in the order shown, as text and title. A plain notice
  // has an empty title, so {kInputFileUpdated, ""} is told apart from a question such as {stem,
  // kFilePathCaption}.
  Shown WhatWasShown() const {
    Shown shown;
    for (const RecordingUserPort::Entry& e : user.entries) shown.emplace_back(e.text, e.title);
    return shown;
  }
  // The arguments of each finished run of the stand-in, waiting up to ten
  // seconds for `runs` runs.
  std::vector<std::vector<std::string>> StandInRuns(std::size_t runs) const {
    // The whole record is read again at each poll, every 20 ms, so a run caught half written is
    // simply completed in a later pass. On timeout the runs found so far are returned, and the
    // caller has to check their number. Runs add up over a test unless the record is removed.
    std::vector<std::vector<std::string>> done;
    for (int waited = 0; waited < 10000; waited += 20) {
      done.clear();
      std::vector<std::string> current;
      std::istringstream in(fs::exists(record) ? Slurp(record) : std::string());
      for (std::string line; std::getline(in, line);) {
        // A run counts once its closing line is there. The lines "1", stem, "finished" give one
        // entry {stem}: the leading count is skipped, and a run with no lines at all gives an
        // empty list instead of stepping past the end.
        if (line == "finished") {
          // The count first, then the arguments.
          done.emplace_back(current.begin() + (current.empty() ? 0 : 1), current.end());
          current.clear();
        } else {
          current.push_back(line);
        }
      }
      if (done.size() >= runs) break;
      // qWait keeps the event loop turning, so the window can go on working while the test waits.
      QTest::qWait(20);
    }
    return done;
  }
  // Nothing was started: after a moment the stand-in has recorded nothing.
  bool NothingStarted() const {
    // This holds only while no run has been recorded earlier in the same test; a test that has
    // already run the solver must remove the record first.
    QTest::qWait(300);
    return !fs::exists(record);
  }

  // Members are initialized in the order of declaration, so folder has to stand before the two
  // paths built from it.
  TempFolder folder{"kelmir-ui-solver-runs"};
  fs::path solverDir = folder / "solver";
  // The space in the name is deliberate input: a stem split at it would reach the solver as two
  // arguments, while the tests expect exactly one.
  fs::path work = folder / "my work";
  std::string record;
  std::string project;
  std::string stem;
};

TEST_F(MainFormSolverRunsTest, RunAllSavesLaunchesTheStemAndTheResultsAttach) {
  OpenProject();
  // The two answers go to the two questions, updating the input file and "FilePath". The notice
  // between them takes none, which is why three entries are shown for two answers.
  user.ScriptAnswers({true, true});
  form->RunAnalysisExecute();
  EXPECT_EQ(WhatWasShown(),
            (Shown{{kUpdateInputFile, kPleaseNote}, {kInputFileUpdated, ""}, {stem, kFilePathCaption}}));
  const auto runs = StandInRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], std::vector<std::string>{stem});
  // The histories the solver leaves fit the model as the save numbered it.
  user.Reset();
  EXPECT_TRUE(form->Results.AttachNodeHistory(form->session.resultStem, form->ResultChunkBudget));
  EXPECT_TRUE(user.entries.empty());
  // The 4 is the step count SetUp passed in KELMIR_STANDIN_STEPS, so the header was read from the
  // files of this run.
  EXPECT_EQ(form->Results.header.nodeSteps, 4);
}

// The answers are given in the order of the questions: {false, true} runs the file as it stands,
// {true, false} saves and then stops. The last part points the solver folder one level up, where
// no "vortan" lies.
TEST_F(MainFormSolverRunsTest, CancelKeepsTheFileCancelInFilePathStartsNothingAndAMissingSolverIsNamed) {
  OpenProject();
  const std::string before = Slurp(project);
  // Cancel the update: the file on disk runs.
  user.ScriptAnswers({false, true});
  form->RunAnalysisExecute();
  ASSERT_EQ(StandInRuns(1).size(), 1u);
  EXPECT_EQ(Slurp(project), before);
  // NothingStarted looks for the mere existence of the record, so the one left by the first run
  // has to go.
  fs::remove(record);

  // Cancel in "FilePath": the save is made, nothing starts.
  user.Reset();
  user.ScriptAnswers({true, false});
  form->RunAnalysisExecute();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{kInputFileUpdated});
  EXPECT_TRUE(NothingStarted());

  // No solver in the folder.
  form->SolverFolder = QString::fromStdString(folder.string());
  user.Reset();
  // Declining the update keeps the "updated" notice away, so the missing solver is the single
  // notice expected.
  user.ScriptAnswers({false, true});
  form->RunAnalysisExecute();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{(folder / "vortan").string() + "  does not exist!"});
  EXPECT_TRUE(NothingStarted());
}

// The file picked in place of a project must not become the project: after its run both session
// paths are empty, and the next run asks for a file again instead of offering an update.
TEST_F(MainFormSolverRunsTest, WithoutAProjectAPickedInputFileRunsAndNoProjectStaysOpen) {
  // Cancel on the question does nothing.
  user.ScriptAnswers({false});
  form->RunAnalysisExecute();
  EXPECT_EQ(WhatWasShown(), (Shown{{kSelectInputFile, kPleaseNote}}));

  // A SAP2000 file is refused.
  user.Reset();
  openName = QString::fromStdString(folder.Write("frame.s2k", "x\n"));
  form->RunAnalysisExecute();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{kInputFileMustBeSelected});

  // "FRAME.IPT" runs as it is.
  user.Reset();
  // The capital extension must be accepted, and it is cut off for the solver: "FRAME.IPT" is
  // launched as "FRAME", with the case of the name kept.
  openName = QString::fromStdString(folder.Write("FRAME.IPT", kBracedFrameProject));
  form->RunAnalysisExecute();
  const auto runs = StandInRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], std::vector<std::string>{(folder / "FRAME").string()});
  EXPECT_TRUE(form->session.projectPath.empty());
  EXPECT_TRUE(form->session.resultStem.empty());
  user.Reset();
  user.ScriptAnswers({false});
  form->RunAnalysisExecute();
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{kSelectInputFile});
}

TEST_F(MainFormSolverRunsTest, PickingWithANewModelOpenKeepsTheModel) {
  OpenProject();
  // A model being built that has not been saved under a name yet.
  form->session.ClearProjectPath();
  // The counts are taken from the open model before the run, to be compared once the picked file
  // has been through the solver.
  const std::size_t nodes = NodeDB::Instance()->GetNodeCount();
  const std::size_t elements = ElementDB::Instance()->GetLineElements().size();
  openName = QString::fromStdString(folder.Write("other.ipt", kBracedFrameProject));
  // A gravity run of an open project rewrites the project file with the gravity analysis alone.
  // The picked file must escape that, hence the byte comparison at the end.
  form->RunGravityAnalysis1Click();
  ASSERT_EQ(StandInRuns(1).size(), 1u);
  EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), nodes);
  EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), elements);
  EXPECT_TRUE(form->PlaneView && form->View3D);
  EXPECT_GT(form->ShowPlaneComboBox->count(), 0);
  // The picked file ran unchanged.
  EXPECT_EQ(Slurp((folder / "other.ipt").string()), kBracedFrameProject);
}

// The two kinds of run part ways when the save fails. The gravity run stops at the notice, before
// "FilePath"; "Run All Analyses" goes on to that question and is stopped afterwards because the
// input file is missing.
TEST_F(MainFormSolverRunsTest, AGravityRunOfADeletedProjectFileStartsNothing) {
  OpenProject();
  fs::remove(project);
  form->RunGravityAnalysis1Click();
  EXPECT_EQ(WhatWasShown(), (Shown{{kInputFileNotUpdated, ""}}));
  EXPECT_TRUE(NothingStarted());

  user.Reset();
  user.ScriptAnswers({true, true});
  form->RunAnalysisExecute();
  EXPECT_EQ(WhatWasShown(), (Shown{{kUpdateInputFile, kPleaseNote},
                                   {kInputFileNotUpdated, ""},
                                   {stem, kFilePathCaption},
                                   {project + "  does not exist!", ""}}));
  // The failed update must not bring the deleted file back.
  EXPECT_FALSE(fs::exists(project));
}

// The four runs share one window and one record, so the expected number of runs climbs from 1 to
// 4, and each file check sees what the latest save wrote.
TEST_F(MainFormSolverRunsTest, TheItemsAndKeysRunTheSolver) {
  for (QAction* a : {form->RunAnalysis, form->RunGravityAnalysis1, form->RunMRFGravityAnalysis1,
                     form->RunVortanButton})
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  EXPECT_EQ(form->RunAnalysis->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_EQ(form->RunGravityAnalysis1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
  EXPECT_EQ(form->RunVortanButton->toolTip(), QStringLiteral("RUN VORTAN"));

  OpenProject();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // Qt delivers a shortcut to the active window, so the key clicks below would have no effect
  // before the window is shown and active.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

  // Ctrl+G: the gravity variant, no question before "FilePath".
  QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(WhatWasShown(), (Shown{{stem, kFilePathCaption}}));
  ASSERT_EQ(StandInRuns(1).size(), 1u);
  const std::string gravity = Slurp(project);
  EXPECT_NE(gravity.find("\nAnalysis  Gravity  "), std::string::npos);
  // The line break in the search text ties it to the start of a line. Without it, a line beginning
  // with "GUI_Analysis" would match as well and the check could not tell the solver's lines from
  // the editor's.
  EXPECT_EQ(gravity.find("\nAnalysis  ModeShape"), std::string::npos);
  EXPECT_NE(gravity.find("\nElement  BeamColumn   B1 "), std::string::npos);

  // Without braces: the brace only in its "GUI_" line.
  user.Reset();
  form->RunMRFGravityAnalysis1->trigger();
  ASSERT_EQ(StandInRuns(2).size(), 2u);
  const std::string withoutBraces = Slurp(project);
  EXPECT_NE(withoutBraces.find("\nGUI_Element  BeamColumn   B1 "), std::string::npos);
  EXPECT_EQ(withoutBraces.find("\nElement  BeamColumn   B1 "), std::string::npos);

  // Ctrl+P and the tool button: "Run All Analyses" puts every analysis back.
  user.Reset();
  user.ScriptAnswers({true, true});
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
  // The second text is the "FilePath" question, whose text is the stem itself.
  EXPECT_EQ(user.Confirmations(), (std::vector<std::string>{kUpdateInputFile, stem}));
  ASSERT_EQ(StandInRuns(3).size(), 3u);
  EXPECT_NE(Slurp(project).find("\nAnalysis  ModeShape"), std::string::npos);
  user.Reset();
  user.ScriptAnswers({false, true});
  form->RunVortanButton->trigger();
  EXPECT_EQ(StandInRuns(4).size(), 4u);
  // The gravity runs left the other analysis out of the file, not out of the model: both are still
  // queued after four runs.
  EXPECT_EQ(AnalysisFactory::Instance()->Queue().size(), 2u);
}

}  // namespace
