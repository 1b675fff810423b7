// Two lines of one name are "given twice with the same data" only when
// every word matches, the words before the name too (the kind of an
// analysis or an element): a pushover and a displacement-controlled
// analysis of one tag, with the same words after it, are two analyses, both
// kept and named as given twice with other data, never one of them dropped
// as a copy of the other. The words before the name are taken in any case,
// as the reader takes a keyword: a line pasted again in small letters is a
// copy. Opened and saved with kelmir-roundtrip, as Open and Save do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RoundTripTool.h"
#include "support/TestFiles.h"
#include "support/TextEdits.h"

namespace {

// A portal frame with a pushover analysis P1 monitored at N3, and a truss.
const char* const kProject =
    "VORTAN\n"
    "Portal\n"
    "kN\n"
    "m\n"
    "GUI_GRID  XDIR  0  6\n"
    "GUI_GRID  YDIR  0  3\n"
    "GUI_GRID  ZDIR  0  4\n"
    "GUI_LoadCase  DL\n"
    "GUI_Analysis  Pushover  P1  DL  1  0.2  40  N3  UX  ON\n"
    "Node  N1  0  0  0\n"
    "Node  N2  6  0  0\n"
    "Node  N3  0  3  0\n"
    "Node  N4  6  3  0\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\n"
    "DOF  N2  -1 -1 -1 -1 -1 -1\n"
    "LoadPattern  NodalLoad  DL  N3  10  0  0  0  0  0\n"
    "GUI_LoadPattern  NodalLoad  DL  N3  10  0  0  0  0  0\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
    "Element  BeamColumn  E1  N1  N3  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E2  N3  N4  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E3  N2  N4  R1  0  0  0  0  0  0  0  0\n"
    "STOP\n";

class SameDataWordsBeforeTheNameTest : public RoundTripToolTest {
 protected:
  SameDataWordsBeforeTheNameTest() : RoundTripToolTest("kelmir_same_data") {}

  std::string OpenAndSave(const std::string& text) {
    Spit(dir / "edited.ipt", text);
    return RoundTrip("edited.ipt", "saved.ipt");
  }
  static int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }
};

TEST_F(SameDataWordsBeforeTheNameTest, TheFrameOpensWithoutAWord) {
  EXPECT_EQ(OpenAndSave(kProject), "");
}

TEST_F(SameDataWordsBeforeTheNameTest, ALineOfOneNameIsTheSameDataOnlyWithTheSameWordsBeforeTheName) {
  struct Case {
    const char* what;
    std::string added;       // given again before the STOP line
    std::string firstLine;   // how the earlier line of the name begins
    std::string named;       // the report's heading and the record as named
    std::vector<std::pair<std::string, int>> saved;  // lines of the save and how often each stands there
  };
  const std::vector<Case> cases = {
      {"a displacement-controlled analysis of the pushover's tag",
       "GUI_Analysis  AbsDispControl  P1  DL  1  0.2  40  N3  UX  ON",
       "GUI_Analysis  Pushover  P1",
       "1 record given twice with other data (both are kept):\n  GUI_Analysis AbsDispControl P1, line ",
       {{"GUI_Analysis  Pushover  P1  DL  1  0.2  40  N3  UX  ON\n", 1},
        {"GUI_Analysis  AbsDispControl  P1  DL  1  0.2  40  N3  UX  ON\n", 1}}},
      {"the pushover pasted again in small letters",
       "gui_analysis  pushover  P1  DL  1  0.2  40  N3  UX  ON",
       "GUI_Analysis  Pushover  P1",
       "1 record given twice with the same data (kept once):\n  gui_analysis pushover P1, line ",
       {{"GUI_Analysis  Pushover  P1  DL  1  0.2  40  N3  UX  ON\n", 1}}},
      {"a damper of a beam-column's name with the same words after it",
       "Element  Damper  E2  N3  N4  R1  0  0  0  0  0  0  0  0",
       "Element  BeamColumn  E2",
       "1 record given twice with other data (both are kept):\n  Element Damper E2, line ",
       {{"Element  BeamColumn   E2 N3 N4 R1 ", 1}, {"Element  Damper  E2 N3 N4 R1 ", 1}}},
      {"the beam-column pasted again in small letters",
       "element  beamcolumn  E2  N3  N4  R1  0  0  0  0  0  0  0  0",
       "Element  BeamColumn  E2",
       "1 record given twice with the same data (kept once):\n  element beamcolumn E2, line ",
       {{"   E2 N3 N4 R1 ", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string edited = Replaced(kProject, "STOP\n", c.added + "\nSTOP\n");
    const std::string said = OpenAndSave(edited);
    const std::string lines = std::to_string(LineOf(edited, c.firstLine)) + " and line " +
                              std::to_string(LineOf(edited, "STOP\n") - 1) + "\n";
    EXPECT_NE(said.find(c.named + lines), std::string::npos) << said;
    // Named once, under one heading only.
    const bool alike = c.named.find("the same data") != std::string::npos;
    EXPECT_EQ(said.find(alike ? "with other data" : "with the same data"), std::string::npos) << said;
    const std::string saved = Slurp(dir / "saved.ipt");
    for (const auto& [line, count] : c.saved) EXPECT_EQ(CountOf(saved, line), count) << line << "\n" << saved;
  }
}

}  // namespace
