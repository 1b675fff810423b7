#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ReaderTestSupport.h"
#include "support/RoundTripTool.h"
#include "support/TestFiles.h"
#include "editing/ProjectFiles.h"
#include "files/ModelSession.h"
#include "files/ProjectFileReader.h"
#include "files/ProjectFileWriter.h"
#include "files/Sap2000FileReader.h"

namespace fs = std::filesystem;

namespace {

// An imported SAP2000 model saved as a project, read back and saved again,
// through the readers and the writer that Open and Save use.
class SapImportRoundTripTest : public ReaderTest {
 protected:
  // Saves as Save does (temporary file, then renamed) and gives the bytes.
  std::string Save(const std::string &name) {
    const fs::path target = folder / name;
    std::string error;
    EXPECT_TRUE(WriteProjectFile(target.string(), *ProjectFileWriter::Instance(), error)) << error;
    return Slurp(target);
  }
  // Opens as Open does; `complete` is whether the read should count as
  // complete.
  void Open(const std::string &name, bool complete = true) {
    RestoreStartupState();
    const ModelReadOutcome outcome = ProjectFileReader::Instance()->Read((folder / name).string());
    ASSERT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.complete, complete) << name;
  }
  static bool HasLine(const std::string &text, const std::string &whole) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (line == whole) return true;
    return false;
  }
};

TEST_F(SapImportRoundTripTest, AnImportSavedReadAndSavedAgainKeepsItsBytesAndEveryObject) {
  Sap2000FileReader importer;
  const ModelReadOutcome imported = importer.Read((fs::path(KELMIR_FILES_TEST_DATA) / "two_bay_frame.s2k").string());
  ASSERT_TRUE(imported.opened);
  // Its constraint, shell-section and load blocks are not brought in: the
  // import says so and counts as incomplete.
  EXPECT_FALSE(imported.complete);
  ASSERT_EQ(user.Notices().size(), 1u);
  user.Reset();
  const std::string first = Save("first.ipt");

  Open("first.ipt");
  const std::string second = Save("second.ipt");
  Open("second.ipt");
  const std::string third = Save("third.ipt");
  EXPECT_EQ(second, third);
  // The first save keeps the import's order of sections (G1 before the
  // shaped ones); reading restores shaped sections before general ones, so
  // only from the second save on are the bytes fixed.
  EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();

  // Every joint, restraint, mass, frame (with section, zone and angle),
  // material and section of the import, in each of the three files.
  const char *const lines[] = {
      "Node  1 0 0 0",
      "Node  2 0 4 0",
      "Node  3 6 4 0",
      "Node  4 6 0 0",
      "Node  5 0 4 5",
      "Node  6 6 4 5",
      "DOF  1 -1 -1 -1 -1 -1 -1 ",
      "DOF  4 -1 -1 -1 0 0 0 ",
      "Mass  3 2 0 3 0 0 0 ",
      "Element  BeamColumn   7 1 2 W1 7_REZ  0 0  0 0 0  0  30   ",
      "Element  BeamColumn   8 2 3 G1 0 0 0  0 0 0  0  0   ",
      "Element  BeamColumn   9 4 3 P1 9_REZ  0 0  0 0 0  0  0   ",
      "Element  BeamColumn   10 1 3 W1 0 0 0  0 0 0  0  0   ",
      "GUI_AREA  AREA_4  30  2  3  6  5  ",
      "Material  Bilinear STEEL 29000 0.02 36 36 0.3 ",
      "Material  Elastic CONC 25000 0.2 ",
      "Section BCSection G1 STEEL 0 0.1 0.02 0.03 0.01 0.004 0.005 0.05 0.06 ",
      "GUI_Section I_SHAPE_SECTION W1 STEEL STEEL STEEL STEEL STEEL STEEL "
      "STEEL STEEL STEEL 0 0.3 0.2 0.012 "
      "0.008 0.2 0.012 ",
      "GUI_Section PIPE_SECTION P1 STEEL STEEL STEEL STEEL STEEL STEEL STEEL "
      "STEEL STEEL 0 0.3 0.01",
      "RigidEndZone  7_REZ  0  0  0.5  0  0  0",
      "RigidEndZone  9_REZ  0  0  0  0.4  0  0",
      "InteractionSurface  Steel  SCOL  1  0.15  -1  0.15  1  0.4  -1  0.4  2  "
      "2",
  };
  for (const std::string *saved : {&first, &second, &third}) {
    EXPECT_EQ(saved->rfind("VORTAN\nSAP7XX\nkN\nm\nControlData    GeometricNL  1\n", 0), 0u);
    for (const char *line : lines) EXPECT_TRUE(HasLine(*saved, line)) << line;
  }
  // Nothing beyond them: six joints, four frames.
  auto count = [&](const std::string &start) {
    int n = 0;
    std::istringstream in(third);
    for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0;
    return n;
  };
  EXPECT_EQ(count("Node  "), 6);
  EXPECT_EQ(count("Element  "), 4);
  EXPECT_EQ(count("Material  "), 2);
}

// A joint label used twice makes two nodes of that name, as a project file
// may hold; the restraint and the mass of the label go to both, as the
// project reader gives them to both, so the save reads back to itself.
TEST_F(SapImportRoundTripTest, AJointLabelUsedTwiceKeepsItsRestraintAndMassThroughSaveAndReadBack) {
  std::ifstream in(fs::path(KELMIR_FILES_TEST_DATA) / "two_bay_frame.s2k", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string sixth = "  6  X=6  Y=-5  Z=4\r\n";
  ASSERT_NE(text.find(sixth), std::string::npos);
  text.insert(text.find(sixth) + sixth.size(), "  1  X=9  Y=9  Z=9\r\n  3  X=1  Y=2  Z=3\r\n");
  const fs::path file = folder / "repeated.s2k";
  std::ofstream(file, std::ios::binary) << text;

  Sap2000FileReader importer;
  const ModelReadOutcome imported = importer.Read(file.string());
  ASSERT_TRUE(imported.opened);
  // The import tells each label given again at another place, with its line.
  std::string told;
  for (const std::string &notice : user.Notices()) told += notice + "\n";
  EXPECT_NE(told.find("2 joint labels are given again at other places (both joints of each are kept): 1 (line "),
            std::string::npos)
      << told;
  EXPECT_NE(told.find(", 3 (line "), std::string::npos) << told;
  const std::string first = Save("first.ipt");
  for (const char *line : {"Node  1 9 9 -9", "Node  3 1 3 -2", "Mass  3 2 0 3 0 0 0 "})
    EXPECT_TRUE(HasLine(first, line)) << line;
  auto count = [](const std::string &saved, const std::string &whole) {
    int n = 0;
    std::istringstream lines(saved);
    for (std::string line; std::getline(lines, line);) n += line == whole;
    return n;
  };
  EXPECT_EQ(count(first, "DOF  1 -1 -1 -1 -1 -1 -1 "), 2);
  EXPECT_EQ(count(first, "Mass  3 2 0 3 0 0 0 "), 2);

  // The project keeps both nodes of each label, and its Open names them.
  user.Reset();
  Open("first.ipt", false);
  std::string notices;
  for (const std::string &notice : user.Notices()) notices += notice + "\n";
  EXPECT_NE(notices.find("2 records given twice with other data (both of each are kept):\n  Node 1, line "),
            std::string::npos)
      << notices;
  EXPECT_NE(notices.find("\n  Node 3, line "), std::string::npos) << notices;
  const std::string second = Save("second.ipt");
  EXPECT_EQ(count(second, "DOF  1 -1 -1 -1 -1 -1 -1 "), 2);
  Open("second.ipt", false);
  EXPECT_EQ(Save("third.ipt"), second);
}

// A joint label given again at the same place also makes two nodes at one
// place: the import tells it with its line, as Open tells the two alike
// Node lines of its save (which it reads once), so that neither is taken
// for a whole model.
TEST_F(SapImportRoundTripTest, AJointLabelGivenAgainAtTheSamePlaceIsTold) {
  std::ifstream in(fs::path(KELMIR_FILES_TEST_DATA) / "two_bay_frame.s2k", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string sixth = "  6  X=6  Y=-5  Z=4\r\n";
  ASSERT_NE(text.find(sixth), std::string::npos);
  text.insert(text.find(sixth) + sixth.size(), sixth);
  const fs::path file = folder / "alike.s2k";
  std::ofstream(file, std::ios::binary) << text;

  Sap2000FileReader importer;
  ASSERT_TRUE(importer.Read(file.string()).opened);
  std::string told;
  for (const std::string &notice : user.Notices()) told += notice + "\n";
  EXPECT_NE(told.find("1 joint label is given again at the same place (both joints are kept): 6 (line "),
            std::string::npos)
      << told;
  EXPECT_EQ(told.find("at another place"), std::string::npos) << told;

  Save("alike.ipt");
  user.Reset();
  Open("alike.ipt", false);
  std::string notices;
  for (const std::string &notice : user.Notices()) notices += notice + "\n";
  EXPECT_NE(notices.find("record given twice with the same data (kept once):\n  Node 6, line "), std::string::npos)
      << notices;
}


// ---- through kelmir-roundtrip, as Open and Save do -------------------------------

// The lines of `text` that begin with `start`.
std::vector<std::string> LinesStarting(const std::string &text, const std::string &start) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(start, 0) == 0) found.push_back(line);
  return found;
}

// A SAP2000 model whose frame sections have shapes and, but for one, their
// own properties, which the solver must get on every save.
const char *const kOwnProperties =
    "SYSTEM\n  LENGTH=M  FORCE=KN\n"
    "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=4\n  3  X=6  Y=0  Z=4\n"
    "MATERIAL\n  NAME=STEEL  IDES=S\n    T=0  E=29000  U=.3  A=6.5E-06  FY=36\n"
    "FRAME SECTION\n"
    "  NAME=W2  MAT=STEEL  SH=I  T=0.3,0.2,0.012,0.008,0.2,0.012  A=0.0123  J=2E-06\n"
    "  NAME=B1  MAT=STEEL  SH=B  T=0.4,0.2,0.01,0.01  A=0.0123456789  I=1.5E-04,2.5E-05  AS=0.004,0.005\n"
    "  NAME=R1  MAT=STEEL  SH=R  T=0.5,0.3\n"
    "FRAME\n  1  J=1,2  SEC=W2  NSEG=1  ANG=0\n  2  J=2,3  SEC=B1  NSEG=1  ANG=0\n"
    "  3  J=1,3  SEC=R1  NSEG=1  ANG=0\n"
    "END\n";

TEST(SapImportThroughTheToolTest, AShapedSectionWithItsOwnPropertiesGivesTheSolverTheSameLineAfterReopening) {
  TempFolder dir("kelmir_sap_tool");
  Spit(dir / "model.s2k", kOwnProperties);
  ChildOutcome run = RunRoundTripTool(dir, "model.s2k", "first.ipt");
  ASSERT_EQ(run.exitCode, 0) << run.text;
  EXPECT_EQ(run.text, "");
  const std::string first = Slurp(dir / "first.ipt");
  // The file's values, the others as the shape gives them (Iz of W2, J and
  // the section moduli of B1, whose line gives its moments of inertia only).
  const std::vector<std::string> solver = {
      "Section  BCSection03 W2 STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL 0 0.0123 0.000113607 "
      "1.60118e-05 2e-06 0.000757379 0.000160118 0.0024 0.004 ",
      "Section  BCSection03 B1 STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL 0 0.0123457 0.00015 2.5e-05 "
      "0.000189338 0.00121793 0.000819867 0.004 0.005 ",
  };
  ASSERT_EQ(LinesStarting(first, "Section  BCSection03 W2 "), std::vector<std::string>{solver[0]});
  ASSERT_EQ(LinesStarting(first, "Section  BCSection03 B1 "), std::vector<std::string>{solver[1]});

  // Reopened and saved, twice: the same solver lines, without a word.
  for (const char *next : {"second.ipt", "third.ipt"}) {
    const std::string from = std::string(next) == "second.ipt" ? "first.ipt" : "second.ipt";
    run = RunRoundTripTool(dir, from, next);
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_EQ(run.text, "");
    const std::string saved = Slurp(dir / next);
    EXPECT_EQ(LinesStarting(saved, "Section  BCSection03 W2 "), std::vector<std::string>{solver[0]}) << next;
    EXPECT_EQ(LinesStarting(saved, "Section  BCSection03 B1 "), std::vector<std::string>{solver[1]}) << next;
  }
  EXPECT_EQ(Slurp(dir / "second.ipt"), Slurp(dir / "third.ipt"));
  // Kept beside the dimensions in a line the solver does not read; the
  // section without properties of its own has none.
  EXPECT_EQ(LinesStarting(first, "GUI_SECTION_PROPERTY "),
            (std::vector<std::string>{"GUI_SECTION_PROPERTY W2 0.0123 0.000113607 1.60118e-05 2e-06 0.000757379 "
                                      "0.000160118 0.0024 0.004 ",
                                      "GUI_SECTION_PROPERTY B1 0.0123457 0.00015 2.5e-05 0.000189338 0.00121793 "
                                      "0.000819867 0.004 0.005 "}));
  EXPECT_TRUE(LinesStarting(first, "GUI_SECTION_PROPERTY R1").empty());

  // A project written without that line reads as before: the properties
  // come from the dimensions.
  std::string older;
  std::istringstream lines(first);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("GUI_SECTION_PROPERTY ", 0) != 0) older += line + "\n";
  Spit(dir / "older.ipt", older);
  run = RunRoundTripTool(dir, "older.ipt", "older_saved.ipt");
  ASSERT_EQ(run.exitCode, 0) << run.text;
  EXPECT_EQ(run.text, "");
  const std::vector<std::string> computed = LinesStarting(Slurp(dir / "older_saved.ipt"), "Section  BCSection03 W2 ");
  ASSERT_EQ(computed.size(), 1u);
  EXPECT_EQ(computed[0].find(" 0.0123 "), std::string::npos) << computed[0];
  EXPECT_NE(computed[0].find(" 0.007008 "), std::string::npos) << computed[0];
}

// Lines ended by LF, CR LF or several carriage returns before the LF import
// as the same model.
TEST(SapImportThroughTheToolTest, EveryTrailingCarriageReturnIsTakenOff) {
  TempFolder dir("kelmir_sap_tool");
  const std::string text = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "two_bay_frame.s2k");
  auto withEnds = [&](const std::string &end) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      while (!line.empty() && line.back() == '\r') line.pop_back();
      out += line + end;
    }
    return out;
  };
  std::string expected;
  std::string said;
  for (const char *end : {"\n", "\r\n", "\r\r\n", "\r\r\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(end)));
    Spit(dir / "model.s2k", withEnds(end));
    const ChildOutcome run = RunRoundTripTool(dir, "model.s2k", "model.ipt");
    ASSERT_EQ(run.exitCode, 0) << run.text;
    // The same report each time: the blocks the import takes nothing from,
    // and nothing skipped.
    EXPECT_NE(run.text.find("5 lines in 3 blocks that the import recognises"), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find("skipped"), std::string::npos) << run.text;
    if (said.empty()) said = run.text;
    EXPECT_EQ(run.text, said);
    const std::string saved = Slurp(dir / "model.ipt");
    EXPECT_EQ(LinesStarting(saved, "Node  ").size(), 6u);
    if (expected.empty()) expected = saved;
    EXPECT_EQ(saved, expected);
  }
}

}  // namespace
