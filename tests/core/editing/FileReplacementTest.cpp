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
    ASSERT_TRUE(fs::exists(file + FileReplacement::kTemporarySuffix));
  }
  EXPECT_TRUE(Names(dir).empty());

  FileReplacement replacement(file);
  replacement.Stream() << "all of it\n";
  std::string error;
  EXPECT_TRUE(replacement.Commit(error));
  EXPECT_EQ(Slurp(file), "all of it\n");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"new.txt"});
}
