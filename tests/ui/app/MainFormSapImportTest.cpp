#include <gtest/gtest.h>

#include <filesystem>

#include "files/ModelSession.h"
#include "files/Sap2000FileReader.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

// The hand-written SAP2000 fixture of the core tests.
fs::path SapFixture() { return fs::path(KELMIR_FILES_TEST_DATA) / "two_bay_frame.s2k"; }

const char* const kReportHead =
    "Some records of this file were not read into the model or are not kept when it is saved:";
// What the report says of the fixture's blocks the import takes nothing from.
const char* const kFixtureBlocks =
    "\n5 lines in 3 blocks that the import recognises but brings nothing in from:"
    "\n  CONSTRAINT (1 line): constraints DIAPH1\n  SHELL SECTION (1 line): shell sections SSEC1"
    "\n  LOAD (3 lines): load cases DEAD"
    "\nDefine them again in the program: the rigid diaphragms with Define > Define Constraints (Rigid "
    "Diaphragms), and their nodes with Assign Constraint (Rigid Diaphragm) on the pop-up menu of the plane view of "
    "their story; the load cases with Define > Define Static Load Cases, the joint loads with Assign > Assign Node "
    "> Assign Nodal Loads."
    "\nShell sections have no counterpart in the program: the shells come in as AREAs, which carry loads and take "
    "no section.";

class MainFormSapImportTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    dir = MakeTempFolder("kelmir_sap_ui");
    fs::copy_file(SapFixture(), dir / "frame.s2k");
    ModelFileIO::InstallSap2000Reader(&importer);
    ModelFileIO::InstallWriter(&writer);
  }
  void TearDown() override {
    RemoveTempFolder(dir);
    MainFormFixture::TearDown();
  }

  fs::path dir;
  Sap2000FileReader importer;
  FakeModelWriter writer;
};

TEST_F(MainFormSapImportTest, OpenImportsTheFileAndSavingNeverWritesOverIt) {
  const std::string s2k = (dir / "frame.s2k").string();
  const std::string original = Slurp(s2k);
  openName = QString::fromStdString(s2k);
  form->DataReadExecute();

  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 6u);
  EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 4u);
  EXPECT_EQ(ElementDB::Instance()->areas.size(), 1u);
  EXPECT_EQ(ModelSession::Instance()->state.title, "SAP7XX");
  EXPECT_EQ(form->session.importedFrom, s2k);
  // Its constraint, shell-section and load blocks are not brought in, and
  // the one report says so.
  EXPECT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{std::string(kReportHead) + kFixtureBlocks});
  ASSERT_TRUE(form->PlaneView);
  ASSERT_TRUE(form->View3D);

  // Save asks for a name; even the imported file's own name gets ".ipt".
  saveName = QString::fromStdString(s2k);
  EXPECT_TRUE(form->SpeedButton27Click());
  EXPECT_EQ(writer.calls, 1);
  EXPECT_TRUE(fs::exists(s2k + ".ipt"));
  EXPECT_EQ(Slurp(s2k), original);
  // Later saves go to the project.
  EXPECT_TRUE(form->SpeedButton27Click());
  EXPECT_EQ(writer.calls, 2);
  EXPECT_EQ(Slurp(s2k), original);
}


// File > Open of a SAP2000 file that loses a section: the one report says
// which lines were skipped (file line, block, first word) and which frames
// are left without a section; the model is marked as read with losses.
TEST_F(MainFormSapImportTest, OpenReportsTheSkippedLinesAndTheFramesLeftWithoutASection) {
  std::string text = Slurp(dir / "frame.s2k");
  // P1 gets a third dimension word: a pipe line of six words makes no section.
  const std::string pipe = "NAME=P1  MAT=STEEL  SH=P  T=0.3,0.01";
  ASSERT_NE(text.find(pipe), std::string::npos);
  text.insert(text.find(pipe) + pipe.size(), ",0.02");
  Spit(dir / "lost.s2k", text);

  openName = QString::fromStdString((dir / "lost.s2k").string());
  form->DataRead->trigger();

  EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 4u);
  EXPECT_EQ(ElementDB::Instance()->FindLineElement("9")->GetSection(), nullptr);
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{std::string(kReportHead) +
                                     "\n1 line of the file was skipped:\n  line 29 (FRAME SECTION): NAME=P1: a line "
                                     "of SH=P has 4 or 10 words (a circle) or 5 or 11 (a pipe), and this one has 6" +
                                     kFixtureBlocks + "\n1 frame is left without a section: 9"});
  EXPECT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
}

// File > Open of a SAP2000 file with loads and sections given by their
// moments of inertia: the report says that the constraint and load blocks
// were not brought in, with their lines, and names the general section the
// file gives no section moduli for; a shaped section's moduli are those of
// its shape, not its moments of inertia, and the file's own "S=" values are
// kept.
TEST_F(MainFormSapImportTest, OpenNamesTheLoadsItDidNotBringInAndGivesShapedSectionsTheirModuli) {
  const fs::path file = dir / "loads.s2k";
  fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / "frame_with_loads.s2k", file);
  openName = QString::fromStdString(file.string());
  form->DataRead->trigger();

  EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 4u);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{std::string(kReportHead) +
                                                     "\n9 lines in 2 blocks that the import recognises but brings "
                                                     "nothing in from:\n  CONSTRAINT (2 lines): constraints "
                                                     "DIAPH1\n  LOAD (7 lines): load cases DEAD, LIVE"
                                                     "\nDefine them again in the program: the rigid diaphragms "
                                                     "with Define > Define Constraints (Rigid Diaphragms), and their "
                                                     "nodes with Assign Constraint (Rigid Diaphragm) on the pop-up "
                                                     "menu of the plane view of their story; the load cases with "
                                                     "Define > Define Static Load Cases, the joint loads with Assign "
                                                     "> Assign Node > Assign Nodal Loads."
                                                     "\n1 section has no section moduli in the file (S=); they are "
                                                     "saved as 0: G1"});
  EXPECT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());

  using namespace SectionProperty;
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  const SectionProperties& column = sections->GetSection("C50")->Properties;
  EXPECT_EQ(column[Iz], 0.00520833);
  EXPECT_NEAR(column[Sz], 0.5 * 0.5 * 0.5 / 6, 1e-9);  // b h^2 / 6, four times I here
  EXPECT_NEAR(column[Sy], 0.5 * 0.5 * 0.5 / 6, 1e-9);
  const SectionProperties& beam = sections->GetSection("B30")->Properties;
  EXPECT_EQ(beam[Sz], 0.018);
  EXPECT_EQ(beam[Sy], 0.009);
  const SectionProperties& general = sections->GetSection("G1")->Properties;
  EXPECT_EQ(general[Iz], 0.02);
  EXPECT_EQ(general[Sz], 0.0);
}

// File > Open of a SAP2000 file whose frame-section lines after a pipe give
// no "SH=": those that give "A=" and "I=" come in as general sections of
// those values (not a circle whose diameter is a "J=" value), the one
// without properties takes the pipe shape and the report names it, and
// each skipped line says why.
TEST_F(MainFormSapImportTest, OpenReadsSectionLinesWithoutAShapeByTheirPropertiesAndSaysWhatItDid) {
  const fs::path file = dir / "sections.s2k";
  fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / "sections_without_shape.s2k", file);
  openName = QString::fromStdString(file.string());
  form->DataRead->trigger();
  ASSERT_TRUE(form->PlaneView && form->View3D);

  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  for (const char* tag : {"B3050", "B3060"}) {
    SCOPED_TRACE(tag);
    EXPECT_NE(dynamic_cast<BCSectionFlyweight*>(sections->GetSection(tag)), nullptr);
  }
  EXPECT_EQ(sections->GetSection("B3050")->Properties[SectionProperty::J], 0.0028);
  EXPECT_EQ(ElementDB::Instance()->FindLineElement("1")->GetSection(), sections->GetSection("B3050"));
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{
                std::string(kReportHead) +
                "\n2 lines of the file were skipped:"
                "\n  line 16 (FRAME SECTION): NAME=P3: it has no SH=, so it took the shape P of the line before; a "
                "line of SH=P has 4 or 10 words (a circle) or 5 or 11 (a pipe), and this one has 6"
                "\n  line 17 (FRAME SECTION): NAME=P1: a section named P1 came before it, and the first stays"
                "\n1 frame-section line has no SH= and took the shape of the line before it: P2 (SH=P)"});
}

}  // namespace
