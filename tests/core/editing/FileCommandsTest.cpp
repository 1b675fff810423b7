#include <gtest/gtest.h>

#include <filesystem>

#include "EditingFixture.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempFolder.h"
#include "editing/MainNumberText.h"
#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "editing/ProjectSession.h"
#include "editing/SavePredicate.h"
#include "editing/StrictNumber.h"
#include "files/ModelSession.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Writes a fixed head, the session's title and the given text. With fail set, the stream goes bad
// only after everything has been put out, so a save has to look at the stream's state once Write
// returns.
class TextWriter : public ModelFileWriter {
 public:
  explicit TextWriter(std::string text, bool fail = false) : text_(std::move(text)), fail_(fail) {}
  void Write(std::ostream& os, const std::string& targetPath) override {
    lastPath = targetPath;
    os << "VORTAN\n" << ModelSession::Instance()->state.title << "\n" << text_;
    if (fail_) os.setstate(std::ios::badbit);
  }

 private:
  std::string text_;
  bool fail_;

 public:
  std::string lastPath;
};

class FileCommandsTest : public EditingFixture {
 protected:
  TempFolder dir{"kelmir_files"};
};

}  // namespace

// Two decimals with trailing zeros dropped but the point kept: 12.0 gives "12." and 0.5 gives
// "0.5", while zero is a bare "0". Very small or large sizes change to an exponent: 0.009 still
// rounds to "0.01", but 0.0089 becomes "8.900E-03".
TEST(MainFormNumberTest, FormatsTimesLikeTheMainWindow) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},         {1.0, "1."},         {0.5, "0.5"},          {2.345, "2.35"},  // tie away from zero
      {-2.345, "-2.35"},  {0.009, "0.01"},     {0.0089, "8.900E-03"}, {12.0, "12."},
      {1.25, "1.25"},     {123.456, "123.46"}, {2e10, "2.000E+10"},   {0.1, "0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(MainFormNumber(c.value), c.text) << c.value;
}

// No dot is required, so "modelipt" counts as a project file; a name shorter than three
// characters, such as "pt", is Unknown.
TEST_F(FileCommandsTest, ReaderIsChosenByTheLastThreeCharactersInAnyCase) {
  EXPECT_EQ(ChooseModelFileKind("MODEL.IPT"), ModelFileKind::Project);
  EXPECT_EQ(ChooseModelFileKind("/a/model.Ipt"), ModelFileKind::Project);
  EXPECT_EQ(ChooseModelFileKind("modelipt"), ModelFileKind::Project);
  EXPECT_EQ(ChooseModelFileKind("frame.s2k"), ModelFileKind::Sap2000);
  EXPECT_EQ(ChooseModelFileKind("FRAME.S2K"), ModelFileKind::Sap2000);
  EXPECT_EQ(ChooseModelFileKind("model.txt"), ModelFileKind::Unknown);
  EXPECT_EQ(ChooseModelFileKind("pt"), ModelFileKind::Unknown);
  EXPECT_EQ(ChooseModelFileKind(""), ModelFileKind::Unknown);
}

TEST_F(FileCommandsTest, BackupCopyIsMadeOnceAndNeverReplaced) {
  const fs::path file = dir / "frame.ipt";
  Spit(file, "first\n");
  MakeBackupCopy(file.string());
  ASSERT_TRUE(fs::exists(dir / "frame.ipt_COPY"));
  EXPECT_EQ(Slurp(dir / "frame.ipt_COPY"), "first\n");

  // The file has changed, yet the copy must keep the text from before the first backup.
  Spit(file, "second\n");
  MakeBackupCopy(file.string());
  EXPECT_EQ(Slurp(dir / "frame.ipt_COPY"), "first\n");

  MakeBackupCopy((dir / "absent.ipt").string());  // silently nothing
  EXPECT_FALSE(fs::exists(dir / "absent.ipt_COPY"));
}

// Here the dot does count: "/a/frameipt" gains ".ipt", though the choice of reader would accept it
// as it is. An import swaps the extension instead of adding one.
TEST_F(FileCommandsTest, SaveAsNamesGetTheProjectExtension) {
  EXPECT_EQ(WithIptExtension("/a/frame"), "/a/frame.ipt");
  EXPECT_EQ(WithIptExtension("/a/frame.ipt"), "/a/frame.ipt");
  EXPECT_EQ(WithIptExtension("/a/frame.IPT"), "/a/frame.IPT");
  EXPECT_EQ(WithIptExtension("/a/frame.txt"), "/a/frame.txt.ipt");
  EXPECT_EQ(WithIptExtension("/a/frameipt"), "/a/frameipt.ipt");
  EXPECT_EQ(ImportedProjectPath("/a/frame.s2k"), "/a/frame.ipt");
  EXPECT_EQ(ImportedProjectPath("/a/FRAME.S2K"), "/a/FRAME.ipt");
}

TEST_F(FileCommandsTest, WritingReplacesTheFileAndLeavesNoTemporary) {
  const fs::path file = dir / "frame.ipt";
  Spit(file, "old\n");
  ModelSession::Instance()->state.title = "T";
  TextWriter writer("STOP\n");
  std::string error;
  ASSERT_TRUE(WriteProjectFile(file.string(), writer, error)) << error;
  EXPECT_EQ(Slurp(file), "VORTAN\nT\nSTOP\n");
  // The writer is told the final path, not that of the temporary file its output goes to.
  EXPECT_EQ(writer.lastPath, file.string());
  // A single entry in the folder is the target itself, so no temporary file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FileCommandsTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
  const fs::path file = dir / "frame.ipt";
  Spit(file, "old\n");
  std::string error;

  TextWriter failing("STOP\n", true);
  EXPECT_FALSE(WriteProjectFile(file.string(), failing, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Slurp(file), "old\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  // The temporary file cannot be created: the folder takes no new file.
  ReadOnlyFolder locked(dir.string());
  // `locked` is a local object, so it must be uninstalled before the test returns. The checks in
  // between are EXPECTs, which don't leave the test early.
  FileSystem::Install(&locked);
  error.clear();
  TextWriter writer("STOP\n");
  EXPECT_FALSE(WriteProjectFile(file.string(), writer, error));
  FileSystem::Install(nullptr);
  EXPECT_EQ(error, "Cannot create the file " + file.string() + ": Permission denied");
  EXPECT_EQ(Slurp(file), "old\n");

  // No such folder.
  error.clear();
  EXPECT_FALSE(WriteProjectFile((dir / "none" / "x.ipt").string(), writer, error));
}

TEST_F(FileCommandsTest, SaveNeedsAnExistingProjectFileAndBothViews) {
  const fs::path file = dir / "frame.ipt";
  EXPECT_FALSE(CanSaveProject("", true, true));
  EXPECT_FALSE(CanSaveProject(file.string(), true, true));  // no file yet
  Spit(file, "x");
  EXPECT_TRUE(CanSaveProject(file.string(), true, true));
  EXPECT_FALSE(CanSaveProject(file.string(), false, true));
  EXPECT_FALSE(CanSaveProject(file.string(), true, false));
  EXPECT_FALSE(CanSaveProject(dir.string(), true, true));  // a folder is no project file
}

TEST_F(FileCommandsTest, ReaderAndWriterSlotsStartEmptyAndSwap) {
  EXPECT_EQ(ModelFileIO::ProjectReader(), nullptr);
  EXPECT_EQ(ModelFileIO::Sap2000Reader(), nullptr);
  EXPECT_EQ(ModelFileIO::Writer(), nullptr);
  TextWriter writer("");
  EXPECT_EQ(ModelFileIO::InstallWriter(&writer), nullptr);
  EXPECT_EQ(ModelFileIO::Writer(), &writer);
  // Install hands back the previous writer. Putting null back also keeps the slot from pointing at
  // the local writer after this test.
  EXPECT_EQ(ModelFileIO::InstallWriter(nullptr), &writer);
}

TEST(StrictNumberTest, WholeTextMustFormTheNumber) {
  int i = 42;
  EXPECT_TRUE(ParseStrictInt("7", i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(ParseStrictInt("-3", i));
  EXPECT_EQ(i, -3);
  EXPECT_TRUE(ParseStrictInt("+5", i));
  EXPECT_EQ(i, 5);
  for (const char* bad : {"", " 7", "7 ", "7a", "1.5", "+", "-", "99999999999"}) {
    // Set afresh for each text, so a value written by one refused text can't hide behind the next.
    i = 42;
    EXPECT_FALSE(ParseStrictInt(bad, i)) << bad;
    EXPECT_EQ(i, 42) << bad;
  }
  double d = 1;
  EXPECT_TRUE(ParseStrictReal("3.8", d));
  EXPECT_DOUBLE_EQ(d, 3.8);
  EXPECT_TRUE(ParseStrictReal("1e-3", d));
  EXPECT_DOUBLE_EQ(d, 0.001);
  EXPECT_TRUE(ParseStrictReal("-.5", d));
  EXPECT_DOUBLE_EQ(d, -0.5);
  // "inf" and "nan" are refused although strtod would read them, and a comma is no decimal point.
  for (const char* bad : {"", "3,8", "3.8x", " 1", "inf", "nan", "."}) {
    d = 1;
    EXPECT_FALSE(ParseStrictReal(bad, d)) << bad;
    EXPECT_EQ(d, 1) << bad;
  }
}
