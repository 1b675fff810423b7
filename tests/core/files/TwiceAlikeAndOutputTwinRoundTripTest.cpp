// A project saved by this program, then edited by hand: its gravity
// analysis (both lines) and its response history pasted twice, and the
// output intervals changed in the "GUI_Output" line only. Open (through
// kelmir-roundtrip, as Open and Save do it) names both in its report with
// their lines; the save runs gravity once, keeps the response history once
// and writes the intervals the "GUI_Output" line gives in both lines, and a
// second save gives the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RoundTripTool.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

class TwiceAlikeAndOutputTwinRoundTripTest : public RoundTripToolTest {
 protected:
  TwiceAlikeAndOutputTwinRoundTripTest() : RoundTripToolTest("kelmir_twice_alike") {}
};

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(TwiceAlikeAndOutputTwinRoundTripTest, TheOpenReportNamesThemAndTheSaveKeepsWhatTheGuiLinesGive) {
  const char* fixture = "gravity_twice_output_edited.ipt";
  // Beside the round trip's own fixtures: it contradicts itself, so the
  // mutants of the model files (which take each fixture for what the user
  // meant) do not take it.
  const fs::path fixtures = fs::path(KELMIR_FILES_TEST_DATA).parent_path().parent_path().parent_path() / "roundtrip" / "data";
  fs::copy_file(fixtures / fixture, dir / fixture, fs::copy_options::overwrite_existing);
  const std::string said = RoundTrip(fixture, "first.ipt");
  EXPECT_NE(said.find("kelmir-roundtrip: Some records of this file were not read into the model or are not kept "
                      "when it is saved:\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("\n1 GUI_Output line whose Output line gives other values (the GUI_Output line is kept, as "
                      "every record's GUI_ line is, and a save writes the Output line from it):\n"
                      "  GUI_Output OutFlag, line 58 and line 59\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("\n2 records given twice with the same data (each kept once):\n"
                      "  GUI_Analysis Gravity GRAV, line 8 and line 10\n"
                      "  GUI_RESPONSE_HISTORY NODE_RESPONSE R1, line 63 and line 64\n"),
            std::string::npos)
      << said;

  const std::string saved = Slurp(dir / "first.ipt");
  EXPECT_EQ(CountOf(saved, "\nGUI_Analysis  Gravity  GRAV  DL  1  ON\n"), 1) << saved;
  EXPECT_EQ(CountOf(saved, "\nAnalysis  Gravity  DL  1  \n"), 1) << saved;
  EXPECT_EQ(CountOf(saved, "\nGUI_RESPONSE_HISTORY  NODE_RESPONSE  R1  N5  UX  TRUE\n"), 1) << saved;
  EXPECT_NE(saved.find("\nGUI_Output  OutFlag  9  9  0  2  2  1  1\nOutput  OutFlag  9  9  0  2  2  1  1\n"),
            std::string::npos)
      << saved;

  // The save opens without a word and saves to its own bytes.
  EXPECT_EQ(RoundTrip("first.ipt", "second.ipt"), "");
  EXPECT_EQ(Slurp(dir / "second.ipt"), saved);
}

}  // namespace
