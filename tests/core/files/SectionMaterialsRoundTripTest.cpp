// Every section kind keeps the material it was given, through the SAP2000
// import, the save and the reopen (kelmir-roundtrip, as Open and Save do
// them): each solver line names it. And the kinds without a page of the
// section dialog (the double channel, the fiber section's rectangle) are
// named on import and on Open when they are no shape, and kept as the file
// gives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ReaderTestSupport.h"
#include "files/ModelSession.h"
#include "files/ReadVORTAN.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/RoundTripTool.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> WordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The material words of each solver "Section" line of `text`, by tag: one
// for "BCSection", five for "BCSection02", nine for "BCSection03".
std::map<std::string, std::vector<std::string>> SolverMaterials(const std::string& text) {
  std::map<std::string, std::vector<std::string>> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = WordsOf(line);
    if (w.size() < 3 || w[0] != "Section") continue;
    const std::size_t count = w[1] == "BCSection" ? 1 : w[1] == "BCSection02" ? 5 : w[1] == "BCSection03" ? 9 : 0;
    if (w.size() < 3 + count) continue;
    found[w[2]] = std::vector<std::string>(w.begin() + 3, w.begin() + 3 + static_cast<long>(count));
  }
  return found;
}

// The kind words of the "GUI_Section" and "Section" lines of `text`.
std::set<std::string> KindWords(const std::string& text) {
  std::set<std::string> kinds;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = WordsOf(line);
    if (w.size() > 1 && (w[0] == "GUI_Section" || w[0] == "Section")) kinds.insert(w[1]);
  }
  return kinds;
}

class SectionMaterialsRoundTripTest : public RoundTripToolTest {
 protected:
  SectionMaterialsRoundTripTest() : RoundTripToolTest("kelmir_section_materials") {}

  // `in` opened and saved as first.ipt, which is opened and saved as
  // second.ipt, and that again as third.ipt: the three files.
  std::vector<std::string> ThreeSaves(const std::string& in) {
    std::vector<std::string> saved;
    std::string from = in;
    for (const char* next : {"first.ipt", "second.ipt", "third.ipt"}) {
      RoundTrip(from, next);
      saved.push_back(Slurp(dir / next));
      from = next;
    }
    return saved;
  }
};

// One frame section of every shape word the import knows, and a general
// section, all of steel.
const char* const kEveryShape =
    "SYSTEM\n  LENGTH=M  FORCE=KN\n"
    "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=4\n"
    "MATERIAL\n  NAME=STEEL  IDES=S\n    T=0  E=29000  U=.3  A=6.5E-06  FY=36\n"
    "FRAME SECTION\n"
    "  NAME=I1  MAT=STEEL  SH=I  T=0.3,0.2,0.012,0.008,0.2,0.012\n"
    "  NAME=B1  MAT=STEEL  SH=B  T=0.4,0.2,0.01,0.01\n"
    "  NAME=P1  MAT=STEEL  SH=P  T=0.3,0.01\n"
    "  NAME=O1  MAT=STEEL  SH=P  T=0.3\n"
    "  NAME=L1  MAT=STEEL  SH=L  T=0.1,0.1,0.01,0.01\n"
    "  NAME=R1  MAT=STEEL  SH=R  T=0.5,0.3\n"
    "  NAME=C1  MAT=STEEL  SH=C  T=0.2,0.08,0.01,0.008\n"
    "  NAME=T1  MAT=STEEL  SH=T  T=0.3,0.2,0.01,0.01\n"
    "  NAME=S1  MAT=STEEL  SH=2C  T=.2,.16,.01,.008,.02\n"
    "  NAME=G1  MAT=STEEL  A=0.1  J=0.01  I=0.02,0.03  AS=0.05,0.06  S=0.004,0.005\n"
    "FRAME\n  1  J=1,2  SEC=I1  NSEG=1  ANG=0\n"
    "END\n";

TEST_F(SectionMaterialsRoundTripTest, EveryShapeWordOfTheImportKeepsItsMaterialOnEverySolverLine) {
  Spit(dir / "model.s2k", kEveryShape);
  const std::vector<std::string> saves = ThreeSaves("model.s2k");
  const struct {
    const char* tag;
    const char* shape;
    std::size_t slots;  // material words of its solver line
  } rows[] = {
      {"I1", "I", 9}, {"B1", "B", 9}, {"P1", "P (pipe)", 9}, {"O1", "P (circle)", 9}, {"L1", "L", 9},
      {"R1", "R", 9}, {"C1", "C", 9}, {"T1", "T", 9},        {"S1", "2C", 1},         {"G1", "general", 1},
  };
  for (std::size_t k = 0; k < saves.size(); ++k) {
    SCOPED_TRACE("save " + std::to_string(k + 1));
    const auto materials = SolverMaterials(saves[k]);
    EXPECT_EQ(materials.size(), std::size(rows));
    for (const auto& row : rows) {
      SCOPED_TRACE(row.shape);
      const auto found = materials.find(row.tag);
      ASSERT_NE(found, materials.end());
      EXPECT_EQ(found->second, std::vector<std::string>(row.slots, "STEEL"));
    }
    // The double channel's own record names it too, for the reopen.
    EXPECT_NE(saves[k].find("GUI_Section DbChannelSection S1 STEEL 0 0.2 0.16 0.01 0.008 0.02\n"), std::string::npos);
  }
}

// Every kind a project file holds (the reader's own list of kinds): each
// solver line names the materials the file gave, after every save and
// reopen.
TEST_F(SectionMaterialsRoundTripTest, EverySectionKindAProjectHoldsKeepsItsMaterials) {
  std::string everyRecord = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record.ipt");
  const std::string channel = "GUI_Section  DbChannelSection  DC1  s1  0  0.2  0.08  0.01  0.008  0.02\n";
  ASSERT_NE(everyRecord.find(channel), std::string::npos);
  everyRecord.insert(everyRecord.find(channel) + channel.size(),
                     "GUI_Section  FIBER_SECTION  F1  s1 s1 s1 s1 s1 s1 s1 s1 s1  0  100  100\n");
  Spit(dir / "every_record.ipt", everyRecord);
  fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / "rc_every_kind_saved.ipt", dir / "rc.ipt");

  std::set<std::string> kinds;
  for (const char* file : {"every_record.ipt", "rc.ipt"}) {
    SCOPED_TRACE(file);
    const std::string given = Slurp(dir / file);
    for (const std::string& kind : KindWords(given)) kinds.insert(kind);
    const std::vector<std::string> saves = ThreeSaves(file);
    const auto first = SolverMaterials(saves[0]);
    EXPECT_GE(first.size(), 7u);
    for (const auto& [tag, words] : first) {
      SCOPED_TRACE(tag);
      ASSERT_FALSE(words.empty());
      for (const std::string& word : words) EXPECT_NE(word, "0");
      // The fixtures name one material per section but for the concrete
      // kinds, whose hinge materials are their own.
      if (std::string(file) == "every_record.ipt") {
        EXPECT_EQ(words, std::vector<std::string>(words.size(), tag == "R1" ? "M1" : "s1"));
      }
    }
    EXPECT_EQ(SolverMaterials(saves[1]), first);
    EXPECT_EQ(SolverMaterials(saves[2]), first);
  }
  // The fixtures hold every kind the reader makes but the solver's fiber
  // record, which names no material (its fibers name theirs).
  for (const std::string& kind : ReadVORTAN::SectionKindWords())
    if (kind != "FiberSection") EXPECT_EQ(kinds.count(kind), 1u) << kind;
}

// A double channel whose flanges overlap, tf 0.12 in a depth of 0.2:
// named on import and on Open, kept as written.
TEST_F(SectionMaterialsRoundTripTest, ADoubleChannelOfNoShapeIsNamedOnImportAndOnOpenAndKept) {
  std::string text = kEveryShape;
  const std::string good = "  NAME=S1  MAT=STEEL  SH=2C  T=.2,.16,.01,.008,.02\n";
  text.insert(text.find(good) + good.size(),
              "  NAME=S2  MAT=STEEL  SH=2C  T=.2,.16,.12,.008,.02\n"
              "  NAME=S3  MAT=STEEL  SH=2C  T=.2,.16,.01,-.008,.02\n");
  Spit(dir / "model.s2k", text);
  const std::string kFaults =
      "2 sections the solver cannot use (kept as the file gives them; mend them in Define Frame Sections):\n"
      "  S2: the Flange Thickness (tf) \"0.12\" is more than half the Outside Depth (t3) \"0.2\".\n"
      "  S3: the Web Thickness (tw) \"-0.008\" is not above 0.";
  const std::string imported = RoundTrip("model.s2k", "first.ipt");
  EXPECT_NE(imported.find(kFaults), std::string::npos) << imported;
  const std::string opened = RoundTrip("first.ipt", "second.ipt");
  EXPECT_NE(opened.find("kelmir-roundtrip: " + kFaults), std::string::npos) << opened;
  for (const char* name : {"first.ipt", "second.ipt"}) {
    const std::string saved = Slurp(dir / name);
    EXPECT_NE(saved.find("GUI_Section DbChannelSection S2 STEEL 0 0.2 0.16 0.12 0.008 0.02\n"), std::string::npos)
        << name;
    EXPECT_NE(saved.find("GUI_Section DbChannelSection S3 STEEL 0 0.2 0.16 0.01 -0.008 0.02\n"), std::string::npos)
        << name;
  }
}

class KindsWithoutAPageOpenTest : public ReaderTest {};

TEST_F(KindsWithoutAPageOpenTest, TheOpenReportNamesThemWhenTheyAreNoShape) {
  const std::string kOne =
      "1 section the solver cannot use (kept as the file gives it; mend it in Define Frame Sections):\n";
  const struct {
    const char* name;
    std::string lines;
    std::string report;
  } cases[] = {
      {"a double channel whose flanges overlap",
       "GUI_Section  DbChannelSection  DC1  M1  0  0.2  0.16  0.12  0.008  0.02\n",
       kOne + "  DC1: the Flange Thickness (tf) \"0.12\" is more than half the Outside Depth (t3) \"0.2\"."},
      {"a double channel of channels back to back",
       "GUI_Section  DbChannelSection  DC1  M1  0  0.2  0.16  0.01  0.008  0\n", ""},
      {"a double channel whose flanges fill its depth",
       "GUI_Section  DbChannelSection  DC1  M1  0  0.2  0.16  0.1  0.008  0.02\n", ""},
      {"a double channel whose webs overlap the gap",
       "GUI_Section  DbChannelSection  DC1  M1  0  0.2  0.16  0.01  0.008  0.15\n",
       kOne + "  DC1: the Web Thickness (tw) \"0.008\" is more than the width of each channel: half the Outside "
              "Width (t2) \"0.16\" less the Gap between the Webs (dis) \"0.15\"."},
      {"a fiber section's rectangle of negative width",
       "GUI_Section  FIBER_SECTION  F1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  100  -100\n",
       kOne + "  F1: the Width (t2) \"-100\" is not above 0."},
      {"a fiber section's rectangle", "GUI_Section  FIBER_SECTION  F1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  100  100\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreStartupState();
    user.Reset();
    ReadBody("Material  Elastic  M1  2e8  0.3\n" + c.lines);
    std::string report;
    for (const std::string& n : user.Notices()) report += n;
    EXPECT_NE(report.find(c.report), std::string::npos) << "[" << report << "]";
    if (c.report.empty()) EXPECT_EQ(report.find("cannot use"), std::string::npos) << report;
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Count(), 1);
  }
}

}  // namespace
