#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "files/ModelSession.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "evaluation/RCColumnSection.h"

namespace {

// A reinforced-concrete rectangle up to its dimensions.
constexpr const char* kConcrete =
    "Material  Elastic  M  1  0\nGUI_Section RC_RECTANGULAR_SECTION RC1 RC1_Mat_Mz_i RC1_Mat_Mz_j RC1_Mat_My_i "
    "RC1_Mat_My_j RC1_Mat_Vy_i RC1_Mat_Vy_j RC1_Mat_Vz_i RC1_Mat_Vz_j RC1_Mat_P_T 0 ";

class ReadNumberWordsTest : public ReaderTest {
 protected:
  // The one lost kind that names words that are not numbers, or empty.
  std::string NumberWords() const {
    for (const std::string& kind : reader->Session().lostKinds)
      if (kind.find("not a number") != std::string::npos || kind.find("not numbers") != std::string::npos)
        return kind;
    return {};
  }
};

// Each kind of record names itself by its leading words, so that the user
// finds the line: the keyword and the names before the first number.
TEST_F(ReadNumberWordsTest, AWordIsNamedWithTheRecordItStandsIn) {
  const std::string nodes = "Node  N1  0  0  0\nNode  N2  6  0  0\n";
  struct Case {
    std::string line;
    std::string named;
  } cases[] = {
      {"Node  N4  6  abc  0\n", "Node N4: \"abc\""},
      {"Material  Elastic  M1  2e8z  0.3\n", "Material Elastic M1: \"2e8z\""},
      {"GUI_GRID  XDIR  0  six\n", "GUI_GRID XDIR: \"six\""},
      {"Mass  N1  1  1  NaN  0  0  0\n", "Mass N1: \"NaN\""},
      {"Spring  N2  1e3  0  0  0  0  0  Kuxuy  -inf\n", "Spring N2: \"-inf\""},
      {"GUI_Analysis  Gravity  G1  DL  l.2  ON\nGUI_LoadCase  DL\n", "GUI_Analysis Gravity G1 DL: \"l.2\""},
      {"Element  BeamColumn  E1  N1  N2  Undefined!  0  0x1  0  0  0  0  0  0\n",
       "Element BeamColumn E1 N1: \"0x1\""},
      {"GUI_LoadCase  DL\nGUI_LoadPattern  NodalLoad  DL  N2  1O  0  0  0  0  0\n",
       "GUI_LoadPattern NodalLoad DL N2: \"1O\""},
      // The reinforced-concrete kinds read their lines from copies of the
      // words: the word is still named at its place in the file.
      {std::string(kConcrete) + "0.5 0.5 inf 4200 2800 4 3 10 2 1 NONE\n",
       "GUI_Section RC_RECTANGULAR_SECTION RC1 RC1_Mat_Mz_i: \"inf\""},
      {std::string(kConcrete) + "0.5 0.5 280 4200 2800 4 3 10 2.5x 1 NONE\n",
       "GUI_Section RC_RECTANGULAR_SECTION RC1 RC1_Mat_Mz_i: \"2.5x\""},
      {std::string(kConcrete) + "0.5 0.5 280 4200 2800 4 3 10 2 1 NONE\nGUI_REBAR  RC1  5O  5  #5  4200\n",
       "GUI_REBAR RC1: \"5O\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RestoreStartupState();
    ReadBody(nodes + c.line);
    EXPECT_EQ(NumberWords(), "1 word that is not a number (read as the number they begin with, or as 0):\n  " + c.named);
    EXPECT_TRUE(reader->Session().readWithLosses);
  }
}

// Words read as they always were; a zero with an exponent below a
// double's range, one with a sign or without a leading digit, and a real
// number in a whole-number field are numbers. A field that is missing names
// nothing.
TEST_F(ReadNumberWordsTest, PlainNumbersAndMissingFieldsNameNothing) {
  ReadBody(
      "Node  N1  0e-400  -0  +.5\n"
      "Node  N2  6.  0\n"
      "Mass  N1  1\n"
      "Material  Hardening  H1  1  2  3  4  5  4  5  1  10.0  1  0  10\n");
  EXPECT_EQ(NumberWords(), "");
  EXPECT_FALSE(reader->Session().readWithLosses) << *reader->Session().lostKinds.begin();
  const Node* n1 = NodeDB::Instance()->FindNode("N1");
  ASSERT_NE(n1, nullptr);
  EXPECT_FLOAT_EQ(n1->X(), 0.0f);
  EXPECT_FLOAT_EQ(n1->Z(), 0.5f);
}

// A concrete strength that is no number, or one too large or too small for
// the float a section keeps, is 0, and named, as every reader keeps such
// words: never an infinity that the hinge materials computed from it would
// turn into "nan" in the saved file.
TEST_F(ReadNumberWordsTest, AConcreteSectionKeepsNoInfinityFromItsLine) {
  struct Case {
    const char* strength;
    float kept;
    const char* lost;
  } cases[] = {
      {"inf", 0.0f, "not a number"},
      {"-nan", 0.0f, "not a number"},
      {"2.8e2O", 280.0f, "not a number"},
      {"1e39", 0.0f, "1 number too large to keep (read as 0):\n  GUI_Section RC_RECTANGULAR_SECTION RC1 RC1_Mat_Mz_i: \"1e39\""},
      {"1e999", 0.0f, "1 number too large to keep (read as 0):\n  GUI_Section RC_RECTANGULAR_SECTION RC1 RC1_Mat_Mz_i: \"1e999\""},
      {"1e-999", 0.0f, "1 number too small to keep (read as 0):\n  GUI_Section RC_RECTANGULAR_SECTION RC1 RC1_Mat_Mz_i: \"1e-999\""},
      {"1e-50", 0.0f, "1 number too small to keep (read as 0):\n  GUI_Section RC_RECTANGULAR_SECTION RC1 RC1_Mat_Mz_i: \"1e-50\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strength);
    RestoreStartupState();
    ReadBody(std::string(kConcrete) + "0.5 0.5 " + c.strength + " 4200 2800 4 3 10 2 1 NONE\n");
    const auto* section = dynamic_cast<const RCColumnSection*>(SectionFlyweightFactory::Instance()->GetSection("RC1"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->fcp, c.kept);
    EXPECT_TRUE(std::isfinite(section->E_c));
    bool named = false;
    for (const std::string& kind : reader->Session().lostKinds) named = named || kind.find(c.lost ? c.lost : "\n") != std::string::npos;
    EXPECT_EQ(named, c.lost != nullptr);
    EXPECT_EQ(reader->Session().readWithLosses, c.lost != nullptr);
  }
}

}  // namespace
