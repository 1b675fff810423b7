#include "util/FileOutput.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "util/FileNumberFormat.h"

namespace fs = std::filesystem;

namespace {

// Writes as the record writers do: a number-format scope per block, numbers
// and text in pieces, some longer than the stream's buffer.
void WriteBlocks(std::ostream& os, int blocks) {
  const std::string line(70000, 'x');
  for (int k = 0; k < blocks; ++k) {
    FileNumberFormat format(os);
    os << "Node  N" << k << ' ' << 1.5 * k << ' ' << 1e-5 << ' ' << 1234567.0 << '\n' << line << '\n';
  }
}

std::string ExpectedBlocks(int blocks) {
  std::string text;
  for (int k = 0; k < blocks; ++k) {
    std::ostringstream os;
    os << "Node  N" << k << ' ' << 1.5 * k << ' ' << 1e-5 << ' ' << 1234567.0 << '\n';
    text += os.str() + std::string(70000, 'x') + "\n";
  }
  return text;
}

}  // namespace

TEST(FileOutputTest, WritesEveryByteInTheClassicNumberFormat) {
  TempFolder dir("kelmir_file_output");
  const fs::path file = dir / "out.txt";
  FileOutput out(file.string());
  ASSERT_TRUE(out.IsOpen());
  EXPECT_EQ(out.getloc(), FileLocale());
  WriteBlocks(out, 3);
  for (int k = 0; k < 20000; ++k) out << 'c';
  EXPECT_TRUE(out.Close(true));
  EXPECT_EQ(out.Error(), 0);
  const std::string text = Slurp(file);
  EXPECT_EQ(text, ExpectedBlocks(3) + std::string(20000, 'c'));
  EXPECT_EQ(text.substr(0, 29), "Node  N0 0 1e-05 1.23457e+06\n");
}

// Pieces of every size around a large buffer (a megabyte, as the project
// files get) keep their order: short ones gathered, one that overflows the
// rest of the buffer, and ones longer than the whole buffer, which go to the
// file directly.
TEST(FileOutputTest, PiecesAroundALargeBufferKeepTheirPlace) {
  TempFolder dir("kelmir_file_output");
  const fs::path file = dir / "big.txt";
  FileOutput out(file.string(), FileOutput::kLargeBufferSize);
  ASSERT_TRUE(out.IsOpen());
  std::string expected;
  auto put = [&](const std::string& piece) {
    out << piece;
    expected += piece;
  };
  put("head\n");
  for (std::size_t size : {std::size_t{1} << 20, (std::size_t{1} << 20) - 5, std::size_t{2500000}, std::size_t{7}}) {
    put(std::string(size, static_cast<char>('a' + size % 26)));
    put("|");
  }
  put(std::string(700000, 'y'));
  put(std::string(700000, 'z'));
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(Slurp(file), expected);
}

// The buffer starts small and grows as the text fills it: nothing reaches
// the file until the whole size asked for is full, whether the text comes
// a character at a time or in pieces that cross the growth steps, and
// every byte keeps its place.
TEST(FileOutputTest, TheBufferGrowsToItsSizeBeforeTheFirstWrite) {
  TempFolder dir("kelmir_file_output");
  struct Case {
    std::size_t bufferSize;
    std::size_t piece;  // 1: one character at a time through the stream
  };
  const std::size_t start = FileOutput::kStartBufferSize;
  for (const Case c : {Case{FileOutput::kLargeBufferSize, 1}, Case{FileOutput::kLargeBufferSize, 3000},
                       Case{FileOutput::kLargeBufferSize, start + 1}, Case{3 * start + 5, 1},
                       Case{3 * start + 5, 700}, Case{start / 2, 100}}) {
    SCOPED_TRACE(testing::Message() << "buffer " << c.bufferSize << ", pieces of " << c.piece);
    const fs::path file = dir / "grown.txt";
    FileOutput out(file.string(), c.bufferSize);
    ASSERT_TRUE(out.IsOpen());
    std::string expected;
    std::size_t k = 0;
    auto put = [&](std::size_t size) {
      std::string piece;
      for (std::size_t i = 0; i < size; ++i) piece += static_cast<char>('a' + k++ % 26);
      if (size == 1) out.put(piece[0]);
      else out << piece;
      expected += piece;
    };
    while (expected.size() + c.piece <= c.bufferSize) put(c.piece);
    put(c.bufferSize - expected.size());
    EXPECT_EQ(fs::file_size(file), 0u) << "written before the buffer was full";
    put(c.piece);
    EXPECT_EQ(fs::file_size(file), c.bufferSize);
    put(2 * c.bufferSize + 1);
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(Slurp(file), expected);
  }
}

// A full disk: the stream goes bad, keeps the cause, and neither a change of
// number format nor more writing throws.
TEST(FileOutputTest, AFullDeviceIsAPlainFailureWithItsCause) {
  FileOutput out("/dev/full");
  ASSERT_TRUE(out.IsOpen());
  EXPECT_NO_THROW(WriteBlocks(out, 3));
  EXPECT_TRUE(out.bad());
  EXPECT_NO_THROW(out.imbue(std::locale::classic()));
  EXPECT_NO_THROW(out << "more" << 2.5 << std::flush);
  EXPECT_FALSE(out.Close());
  EXPECT_EQ(out.Error(), ENOSPC);
  EXPECT_EQ(out.ErrorText(), "No space left on device");
}

// The same for a plain file stream that a writer might be handed: the
// number-format scopes leave its locale alone, so its failed buffer is not
// made to throw by the next write.
TEST(FileOutputTest, NumberFormatScopesDoNotBreakAFailedFileStream) {
  std::ofstream out("/dev/full", std::ios::binary);
  ASSERT_TRUE(out.is_open());
  EXPECT_NO_THROW(WriteBlocks(out, 3));
  EXPECT_TRUE(out.bad());
}

TEST(FileOutputTest, AFileThatCannotBeCreatedDropsEverything) {
  FileOutput out("/nonexistent folder/out.txt");
  EXPECT_FALSE(out.IsOpen());
  EXPECT_TRUE(out.bad());
  EXPECT_NO_THROW(WriteBlocks(out, 1));
  EXPECT_FALSE(out.Close());
  EXPECT_EQ(out.ErrorText(), "No such file or directory");
  FileOutput none;
  EXPECT_TRUE(none.bad());
  EXPECT_EQ(none.Error(), 0);
}

// Under a file-size limit the file holds what fitted and nothing written
// after the first failure, even once there would be room again.
TEST(FileOutputTest, StopsAtTheFirstFailedWrite) {
  TempFolder dir("kelmir_file_output");
  const fs::path file = dir / "out.txt";
  const ChildOutcome child = RunUnderFileSizeLimit(100, [&] {
    FileOutput out(file.string());
    out << std::string(1000, 'a') << std::flush;
    const bool failed = out.bad();
    LiftFileSizeLimit();
    out << std::string(1000, 'b') << std::flush;
    const bool closed = out.Close();
    return std::to_string(failed) + std::to_string(closed) + " " + out.ErrorText();
  });
  EXPECT_TRUE(child.exitedNormally);
  EXPECT_EQ(child.text, "10 File too large");
  EXPECT_EQ(Slurp(file), std::string(100, 'a'));
}
