// An element load that is zero throughout, read from a project file and
// saved twice with kelmir-roundtrip (Open then Save): the first save is
// already what the second writes, and no solver record names a load that no
// "ElementLoad" line defines.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RoundTripTool.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// A beam-column E17 with the loads `loads` ("GUI_ElementLoad" lines) in the
// case DL of an enabled gravity analysis.
std::string Project(const std::string& loads) {
  return "VORTAN\n"
         "Zero loads\n"
         "kN\n"
         "m\n"
         "GUI_Analysis  Gravity  G1  DL  1  ON\n"
         "GUI_LoadCase  DL  LL\n"
         "Node  N1  0  0  0\n"
         "Node  N2  6  0  0\n"
         "DOF  N1  -1 -1 -1 -1 -1 -1\n"
         "Material  Elastic  M1  2e8  0.3\n"
         "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
         "Element  BeamColumn  E17  N1  N2  R1  0  0  0  0  0  0  0  0\n" +
         loads + "STOP\n";
}

// Every name an "ElemLoadCase" line lists that no "ElementLoad  FEF" line
// defines.
std::set<std::string> DanglingNames(const std::string& saved) {
  std::set<std::string> listed, defined;
  std::istringstream lines(saved);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string keyword, second, name;
    words >> keyword;
    if (keyword == "ElemLoadCase") {
      words >> second;  // the element-load case
      while (words >> name) {
        listed.insert(name);
        words >> name;  // its factor
      }
    } else if (keyword == "ElementLoad") {
      words >> second >> name;
      defined.insert(name);
    }
  }
  std::set<std::string> dangling;
  for (const std::string& name : listed)
    if (!defined.count(name)) dangling.insert(name);
  return dangling;
}

// The heads of "GUI_ElementLoad" lines of E17 in DL, each waiting for its
// values.
const std::string uniform = "GUI_ElementLoad FEF DL  E17   UniformElementLoad GRAVITY ";
const std::string point = "GUI_ElementLoad FEF DL  E17    PointElementLoad  LOAD_DIR_GY ";
const std::string user = "GUI_ElementLoad FEF DL  E17    User_Define_FEF  USER_DEFINED_IN_LOCAL ";

class ZeroElementLoadSaveTest : public RoundTripToolTest {
 protected:
  ZeroElementLoadSaveTest() : RoundTripToolTest("kelmir_zero_load") {}

  // The project with `loads` opened and saved, then that file opened and
  // saved again, which must write the same: the first save.
  std::string SavedTwice(const std::string& loads) {
    Spit(dir / "model.ipt", Project(loads));
    EXPECT_EQ(RoundTrip("model.ipt", "first.ipt"), "");
    EXPECT_EQ(RoundTrip("first.ipt", "second.ipt"), "");
    std::string first = Slurp(dir / "first.ipt");
    EXPECT_EQ(first, Slurp(dir / "second.ipt"));
    return first;
  }
};

TEST_F(ZeroElementLoadSaveTest, TheFirstSaveIsWhatTheSecondWritesAndNamesNoMissingLoad) {
  struct Case {
    const char* what;
    std::string loads;
    bool keepsRecords;  // a non-zero load of DL stays
  } cases[] = {
      {"uniform 0", uniform + "0\n", false},
      {"uniform -0.0", uniform + "-0.0\n", false},
      {"point 0 at a third", point + "0  0.333\n", false},
      {"user forces all 0", user + "0  0  0  0  0  0  0  0  0  0  0  0\n", false},
      {"zero part beside a non-zero one", uniform + "0\n" + point + "-5  0.5\n", true},
      {"zero load of a case no analysis runs", "GUI_ElementLoad FEF LL  E17   UniformElementLoad GRAVITY 0\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string first = SavedTwice(c.loads);
    EXPECT_TRUE(DanglingNames(first).empty()) << first;
    if (c.keepsRecords) {
      EXPECT_NE(first.find("E17_ElemCase 1"), std::string::npos) << first;
      EXPECT_NE(first.find("ElementLoad  FEF  E17_DL  0  "), std::string::npos) << first;
      EXPECT_NE(first.find("PointElementLoad"), std::string::npos) << first;
      EXPECT_EQ(first.find("UniformElementLoad"), std::string::npos) << first;
    } else {
      EXPECT_EQ(first.find("ElemCase"), std::string::npos) << first;
      EXPECT_EQ(first.find("GUI_ElementLoad"), std::string::npos) << first;
    }
  }
}

// Loads of one element and one case that cancel one another (2.5 and -2.5
// of gravity): each is a load the user entered and keeps its line from the
// first save on; together they give the solver nothing, so no solver record
// names them.
TEST_F(ZeroElementLoadSaveTest, LoadsThatCancelKeepEveryLineTheUserEntered) {
  struct Case {
    const char* what;
    std::string loads;
    std::vector<std::string> lines;  // the saved "GUI_ElementLoad" tails
  } cases[] = {
      {"uniform 2.5 and -2.5", uniform + "2.5\n" + uniform + "-2.5\n",
       {" UniformElementLoad GRAVITY 2.5\n", " UniformElementLoad GRAVITY -2.5\n"}},
      {"point loads at one place", point + "4  0.5\n" + point + "-4  0.5\n",
       {"  PointElementLoad  LOAD_DIR_GY 4  0.5\n", "  PointElementLoad  LOAD_DIR_GY -4  0.5\n"}},
      {"typed end forces", user + "0  7  0  0  0  0  0  -7  0  0  0  0\n" + user + "0  -7  0  0  0  0  0  7  0  0  0  0\n",
       {"USER_DEFINED_IN_LOCAL 0  7  0  0  0  0  0  -7  ", "USER_DEFINED_IN_LOCAL 0  -7  0  0  0  0  0  7  "}},
      {"a zero part beside two that cancel", uniform + "2.5\n" + uniform + "0\n" + uniform + "-2.5\n",
       {" UniformElementLoad GRAVITY 2.5\n", " UniformElementLoad GRAVITY -2.5\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string first = SavedTwice(c.loads);
    std::size_t records = 0;
    for (std::size_t at = first.find("GUI_ElementLoad"); at != std::string::npos;
         at = first.find("GUI_ElementLoad", at + 1))
      ++records;
    EXPECT_EQ(records, c.lines.size()) << first;
    for (const std::string& line : c.lines) EXPECT_NE(first.find(line), std::string::npos) << line << first;
    EXPECT_EQ(first.find("ElemCase"), std::string::npos) << first;
    EXPECT_TRUE(DanglingNames(first).empty()) << first;
  }
}

}  // namespace
