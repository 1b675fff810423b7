/*
 * Runs the model-file reader over short texts and checks what surrounds the records: the step
 * order, the status returned, the notices, the progress calls, the echo log and the session. The
 * fixture writes each text to a temporary folder, and a new reader reads it from there. What is
 * read lands in shared singletons such as the node registry and the session holder, so a second
 * read within one test first needs the startup state restored. The echo is read back from a file
 * beside the model, named with "_echo" at its end.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "files/ModelSession.h"
#include "properties/OutputSettings.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "properties/EnergyGpDB.h"
#include "properties/MaterialFlyweightFactory.h"

using ReadFrameTest = ReaderTest;

// The whole list is compared, so adding, dropping or moving a step means changing it here too.
// ReadSection and ReadGridDB each stand twice in a row as separate steps.
TEST(ReadVORTANSteps, RunInTheFixedOrderUnderTheirNames) {
  std::vector<std::string> names;
  for (const ReadVORTAN::Step& step : ReadVORTAN::StepTable()) names.push_back(step.name);
  const std::vector<std::string> expected = {
      "SetCommandIndex",       "ReadUnit",          "ReadGeometricNL",          "ReadEnergyGpDB",
      "ReadForceGpDB",         "ReadInteractionSurface", "ReadRigidEndZone",   "ReadMaterial",
      "ReadFiber",             "ReadSection",       "ReadSection",              "ReadNodeDB",
      "ReadNodeLoadDB",        "ReadGridDB",        "ReadGridDB",               "ReadNodalLoad",
      "ReadNodalMass",         "ReadNodalLinearSpring", "ResetWorkingDB",      "ReadElementDB",
      "ReadConstraintDB",      "ReadAnalysis",      "ReadOutputSettingCommand", "ReadNodalAbsRespCommand",
      "ReadNodalRelRespCommand", "ReadFEF",         "Read_RESPONSE_HISTORY",    "Read_GUI_AREA",
      "Read_GUI_AREA_LOAD"};
  EXPECT_EQ(names, expected);
}

// The reader is made by hand because ReadText would first create the file. A failed open returns
// before the echo log is created and before progress begins.
TEST_F(ReadFrameTest, AFileThatCannotBeOpenedIsReportedAndNothingIsRead) {
  reader = std::make_unique<ReadVORTAN>();
  const std::string missing = (folder / "missing.ipt").string();
  EXPECT_EQ(reader->Read(missing), ReadStatus::kNotOpened);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Cannot open file sample "});
  EXPECT_FALSE(std::filesystem::exists(missing + "_echo"));
  EXPECT_EQ(user.progressBegun, 0);
}

// The "x" stands where GeometricNL needs a number. The three records below it are well formed, so
// their empty registries show that the later steps did not run.
TEST_F(ReadFrameTest, AFailedStepIsNamedAndTheStepsAfterItAreSkipped) {
  const ReadStatus status = ReadBody(
      "ControlData GeometricNL x\n"
      "GUI_EnergyGp EG1\n"
      "Material Elastic M1 2e6 0.3\n"
      "Node N1 0 0 0\n");
  EXPECT_EQ(status, ReadStatus::kIncomplete);
  EXPECT_TRUE(reader->Session().readIncompletely);
  // Noticed compares whole notices, so the step's bare name must be a notice of its own.
  EXPECT_TRUE(Noticed("ReadGeometricNL"));
  // ReadUnit runs before the failing step, and what it set is not rolled back.
  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "kgf");
  EXPECT_TRUE(EnergyGpDB::Instance()->IsEmpty());
  EXPECT_TRUE(MaterialFlyweightFactory::Instance()->IsEmpty());
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
  // The echo log is closed with what was written before the failure.
  EXPECT_NE(Echo().find("[3]ReadUnit()"), std::string::npos);
  EXPECT_EQ(Echo().find("[4]ReadGeometricNL()"), std::string::npos);
  // Progress that was begun is ended on failure too.
  EXPECT_EQ(user.progressEnded, 1);
}

TEST_F(ReadFrameTest, ProgressEndsFullAndNeverPassesAHundred) {
  ASSERT_EQ(ReadBody("Node N1 0 0 0\n"), ReadStatus::kComplete);
  EXPECT_EQ(user.progressBegun, 1);
  EXPECT_EQ(user.progressEnded, 1);
  // The first 22 calls already reach 100 (index 21), so the extra one for the node step has to be
  // held there.
  ASSERT_EQ(user.progressSteps.size(), 23u);  // with the node step
  EXPECT_EQ(user.progressSteps.front(), 4);
  EXPECT_EQ(user.progressSteps[21], 100);
  EXPECT_EQ(user.progressSteps.back(), 100);
  for (int p : user.progressSteps) EXPECT_LE(p, 100);

  // Both the recorded calls and the model are cleared, so that the counts below belong to the
  // second read alone.
  user.Reset();
  RestoreStartupState();
  ReadBody("");
  EXPECT_EQ(user.progressSteps.size(), 22u);  // no node line: the node step does not count
  EXPECT_EQ(user.lastProgress, 100);
}

// Command words are counted in upper case, so "node" and "Node" give [NODE] = 2. The total is 1 +
// 1 + 1 + 2 + 1 = 6: the unit lines and STOP count, the VORTAN line and the title do not.
// SetElementCommandIndex takes number 2 in the echo without being in the step table, so ReadUnit,
// second there, is [3] here.
TEST_F(ReadFrameTest, TheEchoLogStartsWithTheIndexBlocks) {
  ReadBody("node N1 0 0 0\nNode N2 1 0 0\nElement Truss E1 N1 N2 M 1 0 0 0 0 0 0\n");
  const std::string expected =
      "========================================\n"
      "[1]SetCommandIndex()\n"
      "----------------------------------------\n"
      "  a.UpperCase()\n"
      "  b.First String\n"
      "    [ELEMENT] = 1\n"
      "    [KGF] = 1\n"
      "    [M] = 1\n"
      "    [NODE] = 2\n"
      "    [STOP] = 1\n"
      "   The Num. of COMMAND = 6\n"
      "========================================\n"
      "\n\n\n"
      "========================================\n"
      "[2]SetElementCommandIndex()\n"
      "----------------------------------------\n"
      "  a.UpperCase()\n"
      "  b.Get COMMANDs of [ELEMENT]\n"
      "    [TRUSS] = 1\n"
      "   The Num. of [ELEMENT] = 1\n"
      "  c.Get COMMANDs of [GUI_ELEMENT]\n"
      "   The Num. of [GUI_ELEMENT] = 0\n"
      "========================================\n"
      "\n\n\n"
      "========================================\n"
      "[3]ReadUnit()\n"
      "----------------------------------------\n"
      "  a.FORCE UNIT: kgf\n"
      "  b.LENGTH UNIT: m\n"
      "========================================\n"
      "\n\n\n"
      "========================================\n"
      "[4]ReadGeometricNL()\n"
      "----------------------------------------\n"
      "  a.GeometricNL: 1\n"
      "    code 0 = Without Geometric Matrix\n"
      "    code 1 = Consider only after every Analysis\n"
      "    code 2 = Update before each analysis step\n"
      "========================================\n"
      "========================================\n"
      "[5]ReadEnergyGpDB()\n";
  // Only the beginning is compared, to the letter; later blocks may change without failing this
  // test.
  EXPECT_EQ(Echo().substr(0, expected.size()), expected);
}

// Four lines of two unkept kinds give one notice that names both kinds. Losses of this sort set
// readWithLosses and leave readIncompletely unset.
TEST_F(ReadFrameTest, RecordsThatAreNotKeptAreNamedOnceAfterReading) {
  ReadBody(
      "FIBER a 1 0.5 0.5 2.0 s1\n"
      "FIBER a 2 -0.5 0.5 2.0 s1\n"
      "Material Concrete01 C1 1 2 3\n"
      "Material Concrete01 C2 1 2 3\n");
  EXPECT_TRUE(reader->Session().readWithLosses);
  EXPECT_FALSE(reader->Session().readIncompletely);
  const std::vector<std::string> notices = user.Notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("fibers and fiber sections"), std::string::npos);
  EXPECT_NE(notices[0].find("materials of kinds this program does not keep"), std::string::npos);
}

TEST_F(ReadFrameTest, ACompleteFileHasNoLossesAndSaysNothing) {
  EXPECT_EQ(ReadBody("ControlData    GeometricNL  2\nNode  N1 0 0 0\n"), ReadStatus::kComplete);
  EXPECT_FALSE(reader->Session().readWithLosses);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(reader->Session().geometricNL, 2);
}

// ReadText is used because ReadBody fixes the title and units. The values differ from the startup
// ones (geometricNL 0 against 1, nodeInterval 2 against 1), so a default left in place cannot pass
// for a value read.
TEST_F(ReadFrameTest, TheSessionTakesWhatWasReadAndTheResetRestoresItsDefaults) {
  ReadText("VORTAN\nMy frame\nkN\ncm\nControlData    GeometricNL  0\nGUI_Output  OutFlag  2 2 0 1 1 1 1\nSTOP\n");
  // Reading hands the session to the model's one session holder, and the
  // output settings to their registry.
  ModelSession* session = ModelSession::Instance();
  EXPECT_EQ(session->state.title, "My frame");
  EXPECT_EQ(session->state.geometricNL, 0);
  EXPECT_EQ(session->state.lengthUnitWord, "cm");
  EXPECT_EQ(OutputSettings::Instance()->nodeInterval, 2);
  EXPECT_EQ(OutputSettings::Instance()->nodeCode, 1);
  EXPECT_FALSE(OutputSettings::Instance()->solverOutputOn);
  // The session pointer taken before the reset is used after it, so the reset must restore the
  // holder in place, not replace it.
  RestoreStartupState();
  EXPECT_EQ(session->state.title, "");
  EXPECT_EQ(session->state.geometricNL, 1);
  EXPECT_EQ(OutputSettings::Instance()->nodeInterval, 1);
  EXPECT_TRUE(OutputSettings::Instance()->solverOutputOn);
}
