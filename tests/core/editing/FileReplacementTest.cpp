#include "editing/FileReplacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace

// Whatever a writer throws, the save boundary catches it: the file stays as
// it was, no temporary file is left, and the error names the cause.
TEST(FileReplacementTest, AnyExceptionOfTheWriterIsAFailedWrite) {
  TempFolder dir("kelmir_replacement");
  const std::string file = dir.Write("report.txt", "old\n");
  const struct {
    const char* name;
    std::function<void()> raise;
    std::string cause;
  } cases[] = {
      {"runtime_error", [] { throw std::runtime_error("the writer gave up"); }, "the writer gave up"},
      {"bad_alloc", [] { throw std::bad_alloc(); }, "Cannot allocate memory"},
      {"not an exception class", [] { throw 42; }, "unknown error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(WriteFileReplacing(
        file,
        [&](std::ostream& os) {
          os << std::string(100000, 'x');
          c.raise();
        },
        error));
    EXPECT_EQ(error, "Cannot write the file " + file + ": " + c.cause);
    EXPECT_EQ(Slurp(file), "old\n");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"report.txt"});
  }
}

TEST(FileReplacementTest, AReplacementLeftWithoutCommitLeavesNothingBehind) {
  TempFolder dir("kelmir_replacement");
  const std::string file = (dir / "new.txt").string();
  {
    FileReplacement replacement(file);
    replacement.Stream() << "half of it";
    ASSERT_TRUE(HasTemporaryFile(dir));
  }
  EXPECT_TRUE(Names(dir).empty());

  FileReplacement replacement(file);
  replacement.Stream() << "all of it\n";
  std::string error;
  EXPECT_TRUE(replacement.Commit(error));
  EXPECT_EQ(Slurp(file), "all of it\n");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"new.txt"});
}

namespace {

std::string Write(const std::string& file, const std::string& text, std::string& error) {
  error.clear();
  return WriteFileReplacing(file, [&](std::ostream& os) { os << text; }, error) ? "replaced" : error;
}

fs::perms Mode(const fs::path& file) { return fs::status(file).permissions(); }

}  // namespace

// The file the user's name leads to is replaced, whatever stands at its
// place: the links stay links, the permission bits stay, and a file its
// owner may not write is refused even to the super-user.
TEST(FileReplacementTest, TheFileAtTheEndOfItsLinksIsReplacedAndKeepsItsMode) {
  TempFolder dir("kelmir_replacement");
  fs::create_directories(dir / "real");
  const fs::path real = dir / "real" / "frame.ipt";
  Spit(real, "old\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A relative link to a link in another folder.
  fs::create_symlink("real/frame.ipt", dir / "inner.ipt");
  fs::create_symlink(dir / "inner.ipt", dir / "outer.ipt");
  std::string error;
  EXPECT_EQ(Write((dir / "outer.ipt").string(), "new\n", error), "replaced");
  EXPECT_EQ(Slurp(real), "new\n");
  EXPECT_TRUE(fs::is_symlink(dir / "outer.ipt"));
  EXPECT_TRUE(fs::is_symlink(dir / "inner.ipt"));
  EXPECT_EQ(fs::read_symlink(dir / "inner.ipt"), "real/frame.ipt");
  EXPECT_EQ(Mode(real), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(HasTemporaryFile(dir));
  EXPECT_FALSE(HasTemporaryFile(dir / "real"));

  // A link to nowhere makes the file it names.
  fs::create_symlink("real/made.ipt", dir / "dangling.ipt");
  EXPECT_EQ(Write((dir / "dangling.ipt").string(), "made\n", error), "replaced");
  EXPECT_EQ(Slurp(dir / "real" / "made.ipt"), "made\n");
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.ipt"));

  // Links that go round name the cause.
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  EXPECT_EQ(Write((dir / "loop1").string(), "x", error),
            "Cannot create the file " + (dir / "loop1").string() + ": Too many levels of symbolic links");
}

TEST(FileReplacementTest, AFileItsOwnerMayNotWriteIsNotReplaced) {
  TempFolder dir("kelmir_replacement");
  const fs::path file = dir / "frame.ipt";
  Spit(file, "old\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink("frame.ipt", dir / "link.ipt");
  std::string error;
  for (const fs::path& name : {file, dir / "link.ipt"}) {
    EXPECT_EQ(Write(name.string(), "new\n", error),
              "Cannot replace the file " + name.string() + ": the file is read-only");
    EXPECT_EQ(Slurp(file), "old\n");
    EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  EXPECT_EQ(Names(dir).size(), 2u);
}

TEST(FileReplacementTest, TheTemporaryFileTakesAFreshNameAndNeverFollowsALink) {
  TempFolder dir("kelmir_replacement");
  const fs::path file = dir / "frame.ipt";
  Spit(file, "old\n");
  // What an attacker or an earlier program left under the old fixed name:
  // a link to another file, and a folder.
  const fs::path victim = dir / "victim.txt";
  Spit(victim, "precious\n");
  fs::create_symlink(victim, dir / "frame.ipt.saving~");
  fs::create_directory(dir / ".frame.ipt.saving~");
  std::string error;
  EXPECT_EQ(Write(file.string(), "new\n", error), "replaced");
  EXPECT_EQ(Slurp(file), "new\n");
  EXPECT_EQ(Slurp(victim), "precious\n");
  EXPECT_TRUE(fs::is_symlink(dir / "frame.ipt.saving~"));
  EXPECT_TRUE(fs::is_directory(dir / ".frame.ipt.saving~"));
  EXPECT_EQ(Names(dir).size(), 4u);

  // Each replacement has a name of its own.
  FileReplacement first(file.string()), second(file.string());
  EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
  EXPECT_EQ(fs::path(first.TemporaryPath()).parent_path(), fs::path(dir));
}

TEST(FileReplacementTest, TheLongestNameTheFolderTakesIsSaved) {
  TempFolder dir("kelmir_replacement");
  // 255 bytes, the most a Linux file name holds; and one of two-byte
  // characters whose start is cut into the temporary name.
  const std::string longest = std::string(251, 'a') + ".ipt";
  std::string wide;
  while (wide.size() < 250) wide += "\xc3\xa9";  // é
  wide += ".ipt";
  ASSERT_EQ(longest.size(), 255u);
  for (const std::string& name : {longest, wide}) {
    const fs::path file = dir / name;
    std::string error;
    EXPECT_EQ(Write(file.string(), "first\n", error), "replaced");
    EXPECT_EQ(Write(file.string(), "second\n", error), "replaced");
    EXPECT_EQ(Slurp(file), "second\n");
  }
  EXPECT_FALSE(HasTemporaryFile(dir));
}
