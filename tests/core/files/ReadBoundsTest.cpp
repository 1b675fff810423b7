#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/FileReplacement.h"
#include "properties/OutputSettings.h"
#include "files/ModelSession.h"
#include "editing/ModelFileIO.h"
#include "files/ProjectFileReader.h"
#include "properties/SectionFlyweightFactory.h"
#include "ReaderTestSupport.h"

namespace fs = std::filesystem;

using ReadBoundsTest = ReaderTest;

TEST_F(ReadBoundsTest, AFiberRangeOfTwoBillionIsRefusedWithAMessage) {
  EXPECT_EQ(ReadBody("Section FiberSection F1 0 1 2000000000\n"
                     "Section FiberSection F2 0 -2147483648 2147483647\n"
                     "Section FiberSection F3 0 1 2\n"),
            ReadStatus::kComplete);
  EXPECT_EQ(SectionFlyweightFactory::Instance()->GetSection("F1"), nullptr);
  EXPECT_EQ(SectionFlyweightFactory::Instance()->GetSection("F2"), nullptr);
  EXPECT_NE(SectionFlyweightFactory::Instance()->GetSection("F3"), nullptr);
  EXPECT_TRUE(Noticed("FiberSection F1: the fiber range is wider than 100000!"));
  EXPECT_TRUE(Noticed("FiberSection F2: the fiber range is wider than 100000!"));
  EXPECT_TRUE(reader->Session().readWithLosses);
}

// A command line keeps its first 1999 characters; words cut off are a loss
// the reading reports, blanks and commas cut off are not.
TEST_F(ReadBoundsTest, ALineCutAfter1999CharactersIsALossOnlyWhenWordsAreCut) {
  const std::string padded = "GUI_LoadCase  DL" + std::string(1990, ' ') + ", ,\n";
  EXPECT_EQ(ReadBody(padded), ReadStatus::kComplete);
  EXPECT_FALSE(reader->Session().readWithLosses);

  std::string names = "GUI_LoadCase";
  for (int k = 0; names.size() < 2100; ++k) names += "  LC" + std::to_string(k);
  EXPECT_EQ(ReadBody(names + "\n"), ReadStatus::kComplete);
  EXPECT_TRUE(reader->Session().readWithLosses);
  const auto& lost = reader->Session().lostKinds;
  EXPECT_EQ(lost.count("the ends of lines longer than 1999 characters"), 1u);
}

// A bracketed word gives a load case a name with a blank, which a save
// would write as two words: a loss the reading reports.
TEST_F(ReadBoundsTest, ALoadCaseNameThatASaveWouldSplitIsALoss) {
  EXPECT_EQ(ReadBody("GUI_LoadCase  DL  <ground motion>\n"), ReadStatus::kComplete);
  EXPECT_EQ(reader->Session().lostKinds.count("load cases whose name cannot be written back"), 1u);
}

TEST_F(ReadBoundsTest, ALoadCaseNameOfACombinationThatASaveWouldSplitIsALoss) {
  EXPECT_EQ(ReadBody("GUI_Analysis  Gravity  G1  DL  1  <wind x>  0.5\n"), ReadStatus::kComplete);
  EXPECT_EQ(reader->Session().lostKinds.count("load cases whose name cannot be written back"), 1u);
}

TEST_F(ReadBoundsTest, ADegreeOfFreedomLinkThatASaveWouldSplitIsALoss) {
  EXPECT_EQ(ReadBody("Node  N1  0  0  0\nNode  N2  0  3  0\nDOF  N2  <N 1>  0  0  0  0  0\n"), ReadStatus::kComplete);
  EXPECT_EQ(reader->Session().lostKinds.count("degree-of-freedom links whose name cannot be written back"), 1u);
}

// Names of an analysis that a save would split: its tag, and a pushover's
// monitor node and direction.
TEST_F(ReadBoundsTest, AnAnalysisNameThatASaveWouldSplitIsALoss) {
  struct Case {
    const char* line;
    const char* lost;
  };
  const Case cases[] = {
      {"GUI_Analysis  Gravity  <G 1>  DL  1\n", "analyses whose name cannot be written back"},
      {"GUI_Analysis  Pushover  P1  DL  1  0.1  10  <N 3>  UX\n",
       "analysis monitor nodes whose name cannot be written back"},
      {"GUI_Analysis  Pushover  P1  DL  1  0.1  10  N3  <U X>\n",
       "analysis monitor directions whose name cannot be written back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ReadBody(std::string("GUI_LoadCase  DL\n") + c.line), ReadStatus::kComplete);
    EXPECT_EQ(reader->Session().lostKinds.count(c.lost), 1u);
  }
  EXPECT_EQ(ReadBody("GUI_LoadCase  DL\nGUI_Analysis  Pushover  P1  DL  1  0.1  10  N3  UX\n"),
            ReadStatus::kComplete);
  EXPECT_FALSE(reader->Session().readWithLosses);
}

// Texts the model writes as one word, from a bracketed word that a save
// would write as two or as none.
TEST_F(ReadBoundsTest, ANameOrAxisThatASaveWouldSplitOrDropIsALoss) {
  struct Case {
    const char* lines;
    const char* lost;
  };
  const Case cases[] = {
      {"GUI_INCLINED_PLANE  <P 1>  1  0  -1  0  0  10  0  10  0  10\n",
       "inclined plane names that cannot be written back"},
      {"GUI_BUILDING_PROPERTIES  3.8  120  <2 F>\n", "building property names that cannot be written back"},
      {"GUI_BUILDING_PROPERTIES  3.8  120  <>\n", "building property names that cannot be written back"},
      {"Node N1 0 0 0\nNode N2 0 3 0\nMaterial Elastic M1 2e6 0.3\n"
       "Element  Joint  J1  N1  N2  M1  100  <1 2>  0  0  0\n",
       "joint axes that cannot be written back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    EXPECT_EQ(ReadBody(c.lines), ReadStatus::kComplete);
    EXPECT_EQ(reader->Session().lostKinds.count(c.lost), 1u);
  }
  EXPECT_EQ(ReadBody("GUI_INCLINED_PLANE  P1  1  0  -1  0  0  10  0  10  0  10\n"
                     "GUI_BUILDING_PROPERTIES  3.8  120  2F\nGUI_BUILDING_PROPERTIES  7.6  100\n"),
            ReadStatus::kComplete);
  EXPECT_FALSE(reader->Session().readWithLosses);
}

// Any bracketed word that a save would not write back as one word is a
// loss, on any line; the ground motion records of a dynamic analysis, which
// a save writes in brackets, are not, unless they open with "<".
TEST_F(ReadBoundsTest, ABracketedWordThatASaveWouldNotWriteBackIsALoss) {
  const char* lost = "bracketed words (<...>) that a save would not write back as they were read";
  struct Case {
    const char* line;
    bool loss;
  };
  const Case cases[] = {
      {"GUI_ForceGp  <F 1>\n", true},
      {"GUI_ForceGp  <>\n", true},
      {"GUI_ForceGp  <<F1>\n", true},
      {"GUI_ForceGp  <F1>\n", false},
      {"GUI_ForceGp  a<b  c>d\n", false},
      {"GUI_Analysis  Dynamic  Newmark  D1  <el centro.txt>  0.01  9.81  1  none 0 0 0 none 0 0 0  0.01  100  0  0.25  "
       "0.5  ON\n",
       false},
      {"LoadPattern  GroundAccel  D1_XGndMot  </data/el centro.txt>  0.01  9.81\n", false},
      {"GUI_Analysis  Dynamic  Newmark  D1  <<el.txt>  0.01  9.81  1  none 0 0 0 none 0 0 0  0.01  100  0  0.25  "
       "0.5  ON\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ReadBody(c.line);
    EXPECT_EQ(reader->Session().lostKinds.count(lost), c.loss ? 1u : 0u);
  }
}

// "0" is a load case name a save keeps, in the case list and in a
// combination.
TEST_F(ReadBoundsTest, ALoadCaseNamedZeroIsNoLoss) {
  EXPECT_EQ(ReadBody("GUI_Analysis  Gravity  G1  0  1.0  DL  1\nGUI_LoadCase  DL  0\n"), ReadStatus::kComplete);
  EXPECT_FALSE(reader->Session().readWithLosses);
}

TEST_F(ReadBoundsTest, TheFiberSectionsOfOneFileHoldAtMost200000Fibers) {
  // Each range is allowed on its own; together they pass the bound.
  EXPECT_EQ(ReadBody("Section FiberSection F1 0 1 100000\n"
                     "Section FiberSection F2 0 1 99999\n"
                     "Section FiberSection F3 0 1 2\n"
                     "Section FiberSection F4 0 1 1\n"
                     "Section FiberSection F5 0 5 4\n"),
            ReadStatus::kComplete);
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  EXPECT_NE(sections->GetSection("F1"), nullptr);
  EXPECT_NE(sections->GetSection("F2"), nullptr);
  EXPECT_EQ(sections->GetSection("F3"), nullptr);
  EXPECT_NE(sections->GetSection("F4"), nullptr);  // the last one fits exactly
  EXPECT_NE(sections->GetSection("F5"), nullptr);  // an empty range costs nothing
  EXPECT_TRUE(Noticed("FiberSection F3: the fiber sections hold more than 200000 fibers!"));
  EXPECT_TRUE(reader->Session().lostKinds.count("fiber sections beyond 200000 fibers in all"));
}

// Inputs that once crashed, hung or filled the memory of a reader, and the
// seed inputs of the fuzz target: each is read through the reader that Open
// uses and must come back opened.
TEST_F(ReadBoundsTest, EveryFuzzRegressionAndSeedInputReads) {
  ProjectFileReader projectReader;
  ModelFileReader* previous = ModelFileIO::InstallProjectReader(&projectReader);
  std::vector<fs::path> inputs;
  const fs::path root = fs::path(KELMIR_CORE_TEST_DIR);
  const fs::path sources[] = {root / "files" / "data" / "fuzz",
                              root.parent_path().parent_path() / "fuzz" / "corpus" / "project"};
  for (const fs::path& source : sources)
    for (const auto& entry : fs::directory_iterator(source)) inputs.push_back(entry.path());
  ASSERT_GE(inputs.size(), 10u);
  // Only inputs: reading and saving them happens in copies, so that no echo
  // log, backup copy or temporary file of a save lands beside them.
  for (const fs::path& input : inputs) {
    const std::string name = input.filename().string();
    for (const std::string end : {"_echo", "_COPY", FileReplacement::kTemporarySuffix})
      EXPECT_FALSE(name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
          << input;
  }
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    const std::string copy = (folder / "model.ipt").string();
    fs::copy_file(input, copy, fs::copy_options::overwrite_existing);
    const ModelReadOutcome outcome = ModelFileIO::ProjectReader()->Read(copy);
    EXPECT_TRUE(outcome.opened);
    RestoreStartupState();
  }
  ModelFileIO::InstallProjectReader(previous);
}

TEST_F(ReadBoundsTest, TheOutcomeCarriesTheSessionOfTheRead) {
  path = WriteFile("VORTAN\nA title\nkN\ncm\nControlData GeometricNL 2\n"
                   "Output OutFlag 3 4 5 6 7 8 9\nSTOP\n");
  const ModelReadOutcome outcome = ProjectFileReader().Read(path);
  EXPECT_TRUE(outcome.opened);
  const SessionState& state = ModelSession::Instance()->state;
  EXPECT_EQ(state.title, "A title");
  EXPECT_EQ(state.forceUnitWord, "kN");
  EXPECT_EQ(state.lengthUnitWord, "cm");
  EXPECT_EQ(state.geometricNL, 2);
  // The record's order: node, element and envelope intervals, node and
  // element codes, energy- and force-group intervals.
  const OutputSettings& out = *OutputSettings::Instance();
  EXPECT_EQ(out.nodeInterval, 3);
  EXPECT_EQ(out.elementInterval, 4);
  EXPECT_EQ(out.envelopeInterval, 5);
  EXPECT_EQ(out.nodeCode, 6);
  EXPECT_EQ(out.elementCode, 7);
  EXPECT_EQ(out.energyGroupInterval, 8);
  EXPECT_EQ(out.forceGroupInterval, 9);
  EXPECT_TRUE(out.solverOutputOn);
  EXPECT_TRUE(outcome.complete);
  EXPECT_FALSE(ProjectFileReader().Read((folder / "absent.ipt").string()).opened);
}
