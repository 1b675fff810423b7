// The saves before a gravity run: what reaches the solver, what this program
// reads back, and what a save that cannot or may not write leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "editing/FileReplacement.h"
#include "editing/FileSystem.h"
#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "editing/ProjectSession.h"
#include "files/ModelSession.h"
#include "files/ProjectFileReader.h"
#include "files/ProjectFileWriter.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "properties/AnalysisCommand.h"
#include "properties/AnalysisFactory.h"
#include "support/BracedFrame.h"
#include "support/NoEdit.h"
#include "support/RenameFails.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// std::getline drops each newline and gives no extra empty entry for the one that ends the text,
// so "a\nb\n" yields two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Searching with rfind from position 0 can match only at the start of a line, so this is a prefix
// test. A line that begins with "GUI_Element" therefore does not count as one that begins with
// "Element", a difference the tests below depend on. Spaces in the start text must match exactly;
// a trailing one, as in "B1 ", keeps a longer tag such as B10 from matching.
bool HasLineStarting(const std::string& text, const std::string& start) {
  const std::vector<std::string> lines = Lines(text);
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

class GravitySaveTest : public EditingFixture {
 protected:
  // The project text is written afresh into the temporary folder for each test, so a test that
  // refuses to save can compare the file with kBracedFrameProject byte for byte.
  void SetUp() override {
    EditingFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    path = folder.Write("frame.ipt", kBracedFrameProject);
    Open();
  }
  // The installed hooks outlive a single test, so they are cleared here. One test installs a file
  // system that lives on its own stack, and that pointer must not stay in place for whatever runs
  // next.
  void TearDown() override {
    FileSystem::Install(nullptr);
    ModelFileIO::InstallProjectReader(nullptr);
    ModelFileIO::InstallWriter(nullptr);
    EditingFixture::TearDown();
  }
  // Resets the model and reads the project file as Open does.
  void Open(const std::string& file = {}) {
    RestoreStartupState();
    const std::string target = file.empty() ? path : file;
    // A failed ASSERT returns from Open only, not from the calling test. The session then keeps
    // its earlier project path, because SetProjectPath comes after the read.
    ASSERT_TRUE(ProjectFileReader::Instance()->Read(target).opened);
    session.SetProjectPath(target);
  }
  // The callback adds to frees, so a test can tell whether the save called it: once for a save
  // that went through, not at all for one refused beforehand.
  bool GravitySave(bool withoutBraces, bool planeView = true) {
    auto free = [this] { ++frees; };
    return withoutBraces ? SaveForGravityAnalysisWithoutBraces(session, planeView, free)
                         : SaveForGravityAnalysis(session, planeView, free);
  }
  // Opens `file` and saves it as Save does; the bytes saved.
  std::string OpenAndSave(const std::string& file) {
    Open(file);
    // Saving to a second file leaves the source as it was. A later call overwrites the same
    // target, but the bytes are returned as a string, so an earlier result can still be compared.
    const std::string target = (folder / "resaved.ipt").string();
    EXPECT_TRUE(SaveProjectFile(target, session));
    return Slurp(target);
  }

  TempFolder folder{"kelmir-gravity-save"};
  std::string path;
  ProjectSession session;
  int frees = 0;
};

TEST_F(GravitySaveTest, OnlyTheGravityAnalysesReachTheSolverAndEveryAnalysisComesBack) {
  // One entry in the history makes the later check for size 0 mean something: the save has to
  // empty it.
  CommandHistoryCenter::Instance()->AddCommand(new NoEdit);
  ASSERT_TRUE(GravitySave(false));
  EXPECT_EQ(frees, 1);
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(user.entries.empty()) << user.entries.front().text;
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 0u);
  EXPECT_EQ(session.projectPath, path);
  // The stem is the project path without its extension: frame.ipt gives frame in the same folder.
  EXPECT_EQ(session.resultStem, (folder / "frame").string());

  const std::string saved = Slurp(path);
  // Both analyses appear under the GUI_ prefix, while the plain Analysis lines hold gravity alone.
  // The reopened queue below shows that M1 is not lost and still comes before G1.
  EXPECT_TRUE(HasLineStarting(saved, "GUI_Analysis  ModeShape  M1"));
  EXPECT_TRUE(HasLineStarting(saved, "GUI_Analysis  Gravity  G1"));
  EXPECT_TRUE(HasLineStarting(saved, "Analysis  Gravity  "));
  EXPECT_FALSE(HasLineStarting(saved, "Analysis  ModeShape"));
  // The braces are written as usual.
  EXPECT_TRUE(HasLineStarting(saved, "Element  BeamColumn   B1 "));
  EXPECT_FALSE(HasTemporaryFile(fs::path(path).parent_path()));

  Open();
  std::vector<std::string> tags;
  for (const AnalysisCommand* a : AnalysisFactory::Instance()->Queue()) tags.push_back(a->Tag());
  EXPECT_EQ(tags, (std::vector<std::string>{"M1", "G1"}));
}

TEST_F(GravitySaveTest, WithoutBracesTheSolverSeesNoBeamColumnBraceAndTheProjectKeepsIt) {
  // The ordinary save, reopened and saved.
  ASSERT_TRUE(SaveProjectFile(path, session));
  const std::string ordinary = OpenAndSave(path);
  // Reads the project again so that the gravity save starts from the file's model and path after
  // the resave to another target.
  Open();
  ASSERT_TRUE(GravitySave(true));
  const std::string saved = Slurp(path);

  // The brace B1 moves from a plain Element line to a GUI_ one, whereas the truss T1 stays a plain
  // element. The damper D1 has neither a plain element nor its material line.
  EXPECT_TRUE(HasLineStarting(saved, "GUI_Element  BeamColumn   B1 N1 N3 R1 "));
  EXPECT_FALSE(HasLineStarting(saved, "Element  BeamColumn   B1"));
  EXPECT_TRUE(HasLineStarting(saved, "Element  Truss   T1 N2 N4 M1 0  0 0 "));
  EXPECT_TRUE(HasLineStarting(saved, "GUI_Element  VD_Element   D1 "));
  EXPECT_FALSE(HasLineStarting(saved, "Element  Damper  D1"));
  EXPECT_FALSE(HasLineStarting(saved, "Material Elastic GUI_dp0xMat0f_of_D1"));
  EXPECT_FALSE(HasLineStarting(saved, "Analysis  ModeShape"));

  // Read back, the brace is there, unnumbered by the solver; saved again the
  // project is what the ordinary save gives.
  Open();
  const LineElement* brace = ElementDB::Instance()->FindLineElement("B1");
  ASSERT_NE(brace, nullptr);
  EXPECT_EQ(brace->Kind(), kBeamColumn);
  EXPECT_EQ(brace->solverNumber, 0);
  EXPECT_EQ(OpenAndSave(path), ordinary);
}

TEST_F(GravitySaveTest, NothingIsWrittenWithoutAProjectFileThePlaneViewOrAfterCancel) {
  struct Case {
    const char* name;
    std::string projectPath;
    bool planeView;
    bool imported;
  };
  // Each row breaks one condition and keeps the others good, so a refusal can be put down to that
  // condition.
  const std::vector<Case> cases = {
      {"no project", "", true, false},
      {"the file is gone", (folder / "gone.ipt").string(), true, false},
      {"no plane view", path, false, false},
      {"an import not saved yet", path, true, true},
  };
  CommandHistoryCenter::Instance()->AddCommand(new NoEdit);
  for (const Case& c : cases) {
    for (bool withoutBraces : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (withoutBraces ? ", without braces" : ""));
      session.SetProjectPath(c.projectPath);
      // The session is shared by all rows, so the import source is set or emptied on every pass
      // and cannot carry over.
      session.importedFrom = c.imported ? (folder / "frame.s2k").string() : "";
      frees = 0;
      EXPECT_FALSE(GravitySave(withoutBraces, c.planeView));
      EXPECT_EQ(frees, 0);
      EXPECT_TRUE(user.entries.empty());
      EXPECT_EQ(Slurp(path), kBracedFrameProject);
      EXPECT_FALSE(fs::exists(folder / "gone.ipt"));
      // The history still holds its single entry, so a refused save does not cost the user the
      // undo steps.
      EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
    }
  }

  // A model read with losses: Cancel on the question keeps the file.
  session.SetProjectPath(path);
  session.importedFrom.clear();
  // Path and import source are good again here, which leaves the loss flag as the only reason to
  // ask.
  ModelSession::Instance()->state.readWithLosses = true;
  user.ScriptAnswers({false});
  EXPECT_FALSE(GravitySave(true));
  EXPECT_EQ(user.Confirmations().size(), 1u);
  EXPECT_EQ(Slurp(path), kBracedFrameProject);
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
  // On OK it writes, and the next save asks nothing.
  user.ScriptAnswers({true});
  EXPECT_TRUE(GravitySave(true));
  // The successful save clears the flag that raised the question.
  EXPECT_FALSE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
}

TEST_F(GravitySaveTest, AFailedWriteLeavesTheFileAsItWasAndSaysWhyOnce) {
  CommandHistoryCenter::Instance()->AddCommand(new NoEdit);
  // The write gets as far as replacing the project file and fails there, so the test covers both
  // the untouched original and the removal of the temporary file.
  RenameFails faulty;
  FileSystem::Install(&faulty);
  for (bool withoutBraces : {false, true}) {
    SCOPED_TRACE(withoutBraces);
    // Earlier notices are dropped so that each run is counted on its own; otherwise the second
    // pass would see two.
    user.Reset();
    EXPECT_FALSE(GravitySave(withoutBraces));
    EXPECT_EQ(Slurp(path), kBracedFrameProject);
    EXPECT_FALSE(HasTemporaryFile(fs::path(path).parent_path()));
    // The failure is told once. The run without braces leaves out the
    // frame's three diagonals as asked, without a word.
    const std::vector<std::string> notices = user.Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.back(), "The project was not saved. Cannot replace the file " + path);
    EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
  }
}

}  // namespace
