// The run flow of "Run All Analyses" and the two gravity runs over a
// recording user port, a scripted main window and a launcher that records
// what would have started.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EditingFixture.h"
#include "editing/ProjectSession.h"
#include "editing/SolverLauncher.h"
#include "editing/SolverRuns.h"
#include "support/TempFolder.h"

namespace {

using Entry = RecordingUserPort::Entry;

// Plays the main window for the run flow. Each action the flow asks for is appended to calls in
// order, while the plain queries (Session, IsDrawMode, HasView) answer from the public fields and
// leave no trace. Tests compare the whole list, so an extra, missing or reordered action fails
// them.
class ScriptedHost final : public SolverRunHost {
 public:
  ProjectSession& Session() override { return session; }
  bool IsDrawMode() const override { return drawMode; }
  // Clearing the flag makes later IsDrawMode queries answer false, so a test that loops has to set
  // drawMode again on each pass.
  void SwitchToPointSelection() override {
    calls.push_back("point selection");
    drawMode = false;
  }
  bool Save() override {
    calls.push_back("Save");
    return saveWrites;
  }
  // Shares saveWrites with Save but records a text of its own for each variant, so a test can tell
  // which of the three saves was asked for.
  bool SaveForGravity(bool withoutBraces) override {
    calls.push_back(withoutBraces ? "gravity save without braces" : "gravity save");
    return saveWrites;
  }
  bool HasView() const override { return hasView; }
  void ResetModelAndPlanes() override { calls.push_back("reset"); }
  std::string ChooseInputFile() override {
    calls.push_back("open dialog");
    return chosen;
  }

  ProjectSession session;
  bool drawMode = false;
  bool saveWrites = true;
  bool hasView = false;
  // What the file dialog returns; an empty string stands for a cancelled dialog.
  std::string chosen;
  std::vector<std::string> calls;
};

// Starts no process. An attempt is recorded before startWorks decides the result, so a failed
// start still shows in starts and can be told from a run that stopped earlier.
class RecordingLauncher final : public SolverLauncher {
 public:
  std::string SolverPath() const override { return solverPath; }
  bool StartDetached(const std::string& program, const std::string& argument) override {
    starts.emplace_back(program, argument);
    return startWorks;
  }
  std::string solverPath;
  bool startWorks = true;
  std::vector<std::pair<std::string, std::string>> starts;
};

class SolverRunsTest : public EditingFixture {
 protected:
  // Writes real files, because the run flow reports a solver or project file that is not on disk.
  // The project is not opened here: the session has no path until a test calls OpenProject.
  void SetUp() override {
    EditingFixture::SetUp();
    launcher.solverPath = folder.Write("vortan", "#!/bin/sh\n");
    projectPath = folder.Write("frame.ipt", "VORTAN\n");
    stem = (folder / "frame").string();
  }
  void OpenProject() { host.session.SetProjectPath(projectPath); }
  // The expected record of exactly one start. It reads the launcher's solverPath when called, so
  // compare before changing that path.
  std::vector<std::pair<std::string, std::string>> Started(const std::string& argument) const {
    return {{launcher.solverPath, argument}};
  }
  // What the user was shown and asked, as text and title (notices have none).
  std::vector<std::pair<std::string, std::string>> Shown() const {
    std::vector<std::pair<std::string, std::string>> shown;
    for (const Entry& e : user.entries) shown.emplace_back(e.text, e.title);
    return shown;
  }

  TempFolder folder{"kelmir-solver-runs"};
  ScriptedHost host;
  RecordingLauncher launcher;
  // Built from host and launcher, so it must stay declared after them: members are initialized in
  // declaration order.
  SolverRuns runs{host, launcher};
  std::string projectPath;
  std::string stem;
};

// Expected entries in the form Shown returns: questions carry a title, notices an empty one.
const std::pair<std::string, std::string> kUpdate{kUpdateInputFile, kPleaseNote};
const std::pair<std::string, std::string> kUpdated{kInputFileUpdated, ""};
const std::pair<std::string, std::string> kNotUpdated{kInputFileNotUpdated, ""};
const std::pair<std::string, std::string> kSelect{kSelectInputFile, kPleaseNote};

TEST_F(SolverRunsTest, RunAllLeavesDrawModeSavesSaysSoAndLaunchesTheStem) {
  OpenProject();
  host.drawMode = true;
  // The first answer accepts the update, the second the file path. The notice between them takes
  // no answer.
  user.ScriptAnswers({true, true});
  EXPECT_TRUE(runs.RunAll());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"point selection", "Save"}));
  EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, std::string>>{kUpdate, kUpdated, {stem, kFilePathCaption}}));
  EXPECT_EQ(launcher.starts, Started(stem));
  // The project stays open.
  EXPECT_EQ(host.session.projectPath, projectPath);
  // The session keeps the same stem the solver received: the project path without its extension.
  EXPECT_EQ(host.session.resultStem, stem);
}

// The update answer decides only whether Save is called, and the save's result only which notice
// appears. All three cases go on to FilePath and launch, unlike a gravity run, which stops when
// its save did not write.
TEST_F(SolverRunsTest, RunAllLaunchesWhateverTheUpdateAnswerAndTellsWhetherSaveWrote) {
  struct Case {
    const char* name;
    bool update;
    bool saveWrites;
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::string>> shown;
  };
  const std::pair<std::string, std::string> filePath{stem, kFilePathCaption};
  const std::vector<Case> cases = {
      {"OK, Save wrote", true, true, {"Save"}, {kUpdate, kUpdated, filePath}},
      {"OK, Save did not write", true, false, {"Save"}, {kUpdate, kNotUpdated, filePath}},
      {"Cancel: the file as it is on disk", false, true, {}, {kUpdate, filePath}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Records are cleared on each pass, otherwise those of the previous case would be part of the
    // lists compared below.
    user.Reset();
    host.calls.clear();
    launcher.starts.clear();
    OpenProject();
    host.saveWrites = c.saveWrites;
    user.ScriptAnswers({c.update, true});
    EXPECT_TRUE(runs.RunAll());
    EXPECT_EQ(host.calls, c.calls);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(launcher.starts, Started(stem));
  }
}

// Each case breaks one condition and keeps the others true, so the notice, or its absence, can be
// traced to that condition alone.
TEST_F(SolverRunsTest, TheLaunchSaysWhyNothingStarts) {
  struct Case {
    const char* name;
    bool filePathOK;
    bool solverThere;
    bool projectThere;
    bool startWorks;
    std::string notice;  // empty: none
    bool tried;          // the launcher was asked to start
  };
  const std::string solver = launcher.solverPath;
  const std::vector<Case> cases = {
      {"Cancel in FilePath", false, true, true, true, "", false},
      {"no solver", true, false, true, true, (folder / "elsewhere" / "vortan").string() + "  does not exist!", false},
      {"no project file", true, true, false, true, projectPath + "  does not exist!", false},
      {"the start fails", true, true, true, false, solver + " could not be started!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.Reset();
    launcher.starts.clear();
    // Nothing is created under "elsewhere", so this path names a solver that does not exist.
    launcher.solverPath = c.solverThere ? solver : (folder / "elsewhere" / "vortan").string();
    // The file is written or removed anew on each pass: the third case deletes it and the fourth
    // needs it back to get as far as the start.
    if (c.projectThere) folder.Write("frame.ipt", "VORTAN\n");
    else std::filesystem::remove(projectPath);
    launcher.startWorks = c.startWorks;
    OpenProject();
    user.ScriptAnswers({false, c.filePathOK});  // Cancel the update: the file stays

    EXPECT_FALSE(runs.RunAll());
    const std::vector<std::string> notices = user.Notices();
    if (c.notice.empty()) EXPECT_TRUE(notices.empty());
    else EXPECT_EQ(notices, std::vector<std::string>{c.notice});
    // Only the failing start reaches the launcher; the other cases stop before it is asked.
    EXPECT_EQ(launcher.starts.size(), c.tried ? 1u : 0u);
    launcher.solverPath = solver;
  }
}

// No answers are scripted, so the launch relies on the user port accepting FilePath by default.
// FilePath is also the only entry shown: a save that wrote brings no notice here, unlike in
// RunAll.
TEST_F(SolverRunsTest, AGravityRunSavesItsVariantAsksNothingBeforeFilePathAndLaunches) {
  for (bool withoutBraces : {false, true}) {
    SCOPED_TRACE(withoutBraces);
    user.Reset();
    host.calls.clear();
    launcher.starts.clear();
    OpenProject();
    // Set again on each pass, since the switch to point selection turned it off in the previous
    // one.
    host.drawMode = true;
    EXPECT_TRUE(runs.RunGravity(withoutBraces));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"point selection", withoutBraces ? "gravity save without braces"
                                                                                      : "gravity save"}));
    EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, std::string>>{{stem, kFilePathCaption}}));
    EXPECT_EQ(launcher.starts, Started(stem));
  }
}

TEST_F(SolverRunsTest, AGravityRunWhoseSaveDidNotWriteStartsNothing) {
  // The file on disk would run every analysis.
  OpenProject();
  host.saveWrites = false;
  EXPECT_FALSE(runs.RunGravity(false));
  // The notice is the only entry, so the run ended before FilePath was asked.
  EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, std::string>>{kNotUpdated}));
  EXPECT_TRUE(launcher.starts.empty());
  EXPECT_EQ(host.session.projectPath, projectPath);
}

TEST_F(SolverRunsTest, WithoutAProjectEachRunLaunchesAPickedInputFileUnchanged) {
  // The upper-case extension shows that the check for an input file ignores case, while the stem
  // keeps the case of the picked name.
  const std::string picked = folder.Write("FRAME.IPT", "VORTAN\n");
  const std::string pickedStem = (folder / "FRAME").string();
  const std::vector<std::pair<const char*, std::function<bool()>>> commands = {
      {"Run All", [this] { return runs.RunAll(); }},
      {"Run Gravity", [this] { return runs.RunGravity(false); }},
      {"Run Gravity W/O Braces", [this] { return runs.RunGravity(true); }},
  };
  // The passes share one session. If a run left its picked path behind, the next command would
  // take the route of an open project and save instead of asking for a file.
  for (const auto& [name, run] : commands) {
    SCOPED_TRACE(name);
    user.Reset();
    host.calls.clear();
    launcher.starts.clear();
    host.chosen = picked;
    EXPECT_TRUE(run());
    // No save of any kind: the file's own analyses reach the solver.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"open dialog", "reset"}));
    EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, std::string>>{kSelect, {pickedStem, kFilePathCaption}}));
    EXPECT_EQ(launcher.starts, Started(pickedStem));
    // Afterwards no project is open: the next run asks again.
    EXPECT_TRUE(host.session.projectPath.empty());
    EXPECT_TRUE(host.session.resultStem.empty());
  }
}

// Walks through the ways a pick can end without a launch, from the earliest to the latest: the
// question, the dialog, then the check of the chosen name.
TEST_F(SolverRunsTest, PickingStopsOnCancelAndRefusesAnythingButAnInputFile) {
  // Cancel on the question: not even the file dialog.
  user.ScriptAnswers({false});
  EXPECT_FALSE(runs.RunAll());
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, std::string>>{kSelect}));

  // The dialog cancelled.
  user.Reset();
  host.chosen.clear();
  EXPECT_FALSE(runs.RunAll());
  // The first part recorded no calls, so this single entry belongs to the second run. No reset
  // follows a cancelled dialog.
  EXPECT_EQ(host.calls, std::vector<std::string>{"open dialog"});

  // Not an input file: the model is left alone.
  for (const char* name : {"frame.s2k", "frame.ipt.bak"}) {
    SCOPED_TRACE(name);
    user.Reset();
    host.calls.clear();
    // The file is really written, so the refusal comes from its name and not from a missing file.
    // "frame.ipt.bak" contains .ipt but does not end in it, which is not enough.
    host.chosen = folder.Write(name, "x\n");
    EXPECT_FALSE(runs.RunGravity(true));
    EXPECT_EQ(host.calls, std::vector<std::string>{"open dialog"});
    EXPECT_EQ(user.Notices(), std::vector<std::string>{kInputFileMustBeSelected});
    EXPECT_TRUE(launcher.starts.empty());
  }
}

TEST_F(SolverRunsTest, PickingWithAnUnsavedModelOpenLeavesTheModelAloneAndCancelInFilePathStillEmptiesThePath) {
  host.hasView = true;
  // OpenProject is not called: the session has a view but no path, and projectPath serves only as
  // the file picked in the dialog.
  host.chosen = projectPath;
  user.ScriptAnswers({true, false});  // OK to pick, Cancel in FilePath
  EXPECT_FALSE(runs.RunAll());
  // With a view present no "reset" follows the dialog, whereas the same pick without a view
  // records one.
  EXPECT_EQ(host.calls, std::vector<std::string>{"open dialog"});
  EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, std::string>>{kSelect, {stem, kFilePathCaption}}));
  EXPECT_TRUE(launcher.starts.empty());
  // The picked path is dropped even though nothing was started, so the next run would ask for a
  // file again.
  EXPECT_TRUE(host.session.projectPath.empty());
  EXPECT_TRUE(host.session.resultStem.empty());
}

TEST_F(SolverRunsTest, TheStemGoesToTheSolverAsItIsWithBlanksAndNoQuotes) {
  const std::string spaced = (folder / "my work").string();
  std::filesystem::create_directories(spaced);
  host.session.SetProjectPath(folder.Write("my work/frame 2.ipt", "VORTAN\n"));
  user.ScriptAnswers({false, true});
  EXPECT_TRUE(runs.RunAll());
  // Only .ipt is removed: "my work/frame 2.ipt" arrives as one argument ending in "my work/frame
  // 2", blanks included.
  EXPECT_EQ(launcher.starts, Started(spaced + "/frame 2"));
}

}  // namespace
