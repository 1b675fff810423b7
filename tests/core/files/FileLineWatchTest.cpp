#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "editing/ProjectSession.h"
#include "files/FileLineWatch.h"
#include "files/ModelSession.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "support/InstalledProjectFileIO.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

// `count` words W0 W1 … separated by `gap`.
std::string WordsLine(int count, const std::string& gap = " ") {
  std::string line;
  for (int k = 0; k < count; ++k) line += (k ? gap : "") + "W" + std::to_string(k);
  return line;
}

// `count` words of two letters, one blank apart.
std::string ShortWords(int count) {
  std::string line = "Wx";
  for (int k = 1; k < count; ++k) line += " Wx";
  return line;
}

std::string Padded(std::size_t length) {
  std::string line = "Node  N1  0  0  0";
  line.resize(length, ' ');
  line.back() = 'X';
  return line;
}

struct Watched {
  std::string passed;
  std::vector<std::string> named;
  std::size_t count = 0;
};

Watched Watch(const std::string& text) {
  std::ostringstream out;
  FileLineWatch watch(out.rdbuf());
  std::ostream watched(&watch);
  watched << text;
  EXPECT_TRUE(watch.Finish());
  return {out.str(), watch.NamedLines(), watch.OverlongCount()};
}

}  // namespace

// Lines are judged as a reader takes them: by their characters and by their
// words as the reader splits them (a bracketed word with blanks is one).
TEST(FileLineWatchTest, LinesBeyondWhatAReaderTakesWholeAreNamedByTheirFirstWords) {
  struct Case {
    const char* name;
    std::string line;
    bool overlong;
  };
  std::string bracketed;
  for (int k = 0; k < 300; ++k) bracketed += "<a b> ";
  const Case cases[] = {
      {"1999 characters", Padded(1999), false},
      {"2000 characters", Padded(2000), true},
      {"500 words", ShortWords(500), false},
      {"501 words", ShortWords(501), true},
      {"300 bracketed words of two parts", "GUI_Recs " + bracketed, false},
      {"one word of 5000 characters", std::string(5000, 'Q'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = "VORTAN\ntitle\n" + c.line + "\nSTOP\n";
    const Watched w = Watch(text);
    EXPECT_EQ(w.passed, text);
    EXPECT_EQ(w.count, c.overlong ? 1u : 0u);
    if (c.overlong) {
      ASSERT_EQ(w.named.size(), 1u);
      EXPECT_EQ(w.named[0].substr(0, 4), c.line.substr(0, 4));
    }
  }
}

// The first word and the title are not command lines; a last line without
// its end is still judged; every such line is named (a box names the
// first ten, its details all).
TEST(FileLineWatchTest, TheHeaderIsNotWatchedTheLastLineIsAndEveryLongLineIsNamed) {
  std::string text = std::string(3000, 'V') + "\n" + std::string(3000, 'T') + "\n";
  for (int k = 0; k < 12; ++k) text += "GUI_ForceGp  G" + std::to_string(k) + "  " + WordsLine(600) + "\n";
  text += "Constraint  Diaphragm  D9  " + WordsLine(700, "  ");
  const Watched w = Watch(text);
  EXPECT_EQ(w.passed, text);
  EXPECT_EQ(w.count, 13u);
  ASSERT_EQ(w.named.size(), 13u);
  EXPECT_EQ(w.named[0], "GUI_ForceGp G0 W0");
  EXPECT_EQ(w.named[9], "GUI_ForceGp G9 W0");
  EXPECT_EQ(w.named[12], "Constraint Diaphragm D9");
}

class SaveOverlongLinesTest : public ModelFixture {
 protected:
  InstalledProjectFileIO projectFiles;
  TempFolder dir{"kelmir_overlong"};
  ProjectSession session;
};

// A floor diaphragm of 500 nodes needs some 2400 characters: the save puts
// it on lines Open reads whole, each beginning with the master, and says
// nothing; the reopened diaphragm has every node, the master first. A
// record that cannot go on several lines (a gravity analysis of 300 load
// cases is one line of some 2700 characters) is written whole, and the
// save says so; opening the file reports the cut line.
TEST_F(SaveOverlongLinesTest, ASaveTellsOfALineThatOpeningTheFileWouldCut) {
  NodeDB* nodes = NodeDB::Instance();
  ConstraintDB* constraints = ConstraintDB::Instance();
  std::string text = "VORTAN\nfloor\nkN\nm\n";
  for (int k = 1; k <= 500; ++k) text += "Node  N" + std::to_string(k) + "  " + std::to_string(k % 25) + "  " + std::to_string(k / 25) + "  3\n";
  const std::string file = dir.Write("floor.ipt", text + "STOP\n");
  ModelFileIO::ProjectReader()->Read(file);
  ASSERT_NE(nodes->FindNode("N500"), nullptr);
  ASSERT_TRUE(SaveProjectFile(file, session));
  EXPECT_TRUE(user.Notices().empty());

  Constraint* floor = constraints->FindConstraint("FLOOR1");
  for (int k = 1; k <= 500; ++k) nodes->FindNode("N" + std::to_string(k))->SetConstraint(floor);
  constraints->AddConstraint(floor);
  ASSERT_TRUE(SaveProjectFile(file, session));
  EXPECT_TRUE(user.Notices().empty());
  const std::string saved = Slurp(file);
  EXPECT_NE(saved.find("\nConstraint  Diaphragm  FLOOR1  N1  N2  "), std::string::npos);
  EXPECT_NE(saved.find("\nConstraint  Diaphragm  FLOOR1  N1  N"), saved.rfind("\nConstraint  Diaphragm  FLOOR1  N1  N"));
  session.ResetModel();
  ModelFileIO::ProjectReader()->Read(file);
  EXPECT_TRUE(ModelSession::Instance()->state.lostKinds.empty());
  floor = constraints->FindConstraint("FLOOR1");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->MemberCount(), 500);
  EXPECT_EQ(floor->Members().Front()->Name(), "N1");

  // The analysis made as the Analysis Setting window makes it.
  session.ResetModel();
  user.Reset();
  const std::string loaded = dir.Write("loaded.ipt", text + "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\nSTOP\n");
  ModelFileIO::ProjectReader()->Read(loaded);
  auto* gravity = new OneStepNLSAnalysisCommand();
  gravity->SetTag("G1");
  for (int k = 1; k <= 300; ++k) {
    LoadCaseFactory::Instance()->GetLoadCase("CASE" + std::to_string(k));
    gravity->caseFactors["CASE" + std::to_string(k)] = 1.0f;
  }
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  ASSERT_TRUE(SaveProjectFile(loaded, session));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(user.Notices()[0],
            "The project was saved, but some of its lines are longer than a model file's line may be (1999 "
            "characters or 500 words). Opening the file will cut them:\nGUI_Analysis Gravity G1");
  session.ResetModel();
  ModelFileIO::ProjectReader()->Read(loaded);
  EXPECT_EQ(ModelSession::Instance()->state.lostKinds.count("the ends of lines longer than 1999 characters"), 1u);
}
