// kelmir-roundtrip asks what Save asks: the question about a model read
// incompletely comes only where the save replaces the file that was read
// (the same file, however its name is written); a save to another file,
// and the project an import becomes, are written without it, and the
// imported file itself is never replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RoundTripTool.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

class RoundTripToolQuestionsTest : public RoundTripToolTest {
 protected:
  RoundTripToolQuestionsTest() : RoundTripToolTest("kelmir_roundtrip_questions") {}
};

// A frame with a node word that is not a number: read incompletely.
const char* const kIncomplete =
    "VORTAN\nFrame\nkN\nm\n"
    "Node  N1  0  0  0\nNode  N2  0  3x  0\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\n"
    "STOP\n";

const char* const kComplete =
    "VORTAN\nFrame\nkN\nm\n"
    "Node  N1  0  0  0\nNode  N2  0  3  0\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\n"
    "STOP\n";

TEST_F(RoundTripToolQuestionsTest, TheIncompleteReadIsAskedAboutOnlyWhereTheFileReadIsReplaced) {
  const struct {
    const char* name;
    const char* text;
    const char* in;
    const char* out;
    bool asked;
  } cases[] = {
      {"to another file", kIncomplete, "model.ipt", "other.ipt", false},
      {"over the file read", kIncomplete, "model.ipt", "model.ipt", true},
      {"over the file read, named another way", kIncomplete, "model.ipt", "./model.ipt", true},
      {"a complete read over itself", kComplete, "model.ipt", "model.ipt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Spit(dir / c.in, c.text);
    fs::remove(dir / "other.ipt");
    const std::string said = RoundTrip(c.in, c.out);
    EXPECT_EQ(said.find(kAskedBeforeReplacing) != std::string::npos, c.asked) << said;
    // Written in every case; the read's report said what was lost.
    EXPECT_EQ(Slurp(dir / c.out).rfind("VORTAN\n", 0), 0u);
    EXPECT_EQ(said.find("Some records of this file") != std::string::npos, c.text == kIncomplete) << said;
  }
}

// An import that lost lines: its project is written without the question,
// and the imported file is refused as the target, unchanged.
TEST_F(RoundTripToolQuestionsTest, AnImportIsSavedWithoutTheQuestionAndNeverOverTheImportedFile) {
  const std::string s2k = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "two_bay_frame.s2k");
  Spit(dir / "frame.s2k", s2k);
  const std::string said = RoundTrip("frame.s2k", "frame.ipt");
  EXPECT_NE(said.find("Some records of this file"), std::string::npos) << said;
  EXPECT_EQ(said.find("read incompletely"), std::string::npos) << said;
  EXPECT_EQ(Slurp(dir / "frame.ipt").rfind("VORTAN\n", 0), 0u);

  const ChildOutcome over = RunRoundTripTool(dir, "frame.s2k", "frame.s2k");
  EXPECT_TRUE(over.exitedNormally);
  EXPECT_EQ(over.exitCode, 3) << over.text;
  EXPECT_NE(over.text.find("kelmir-roundtrip: The imported file is not replaced: frame.s2k"), std::string::npos)
      << over.text;
  EXPECT_EQ(Slurp(dir / "frame.s2k"), s2k);
}

}  // namespace
