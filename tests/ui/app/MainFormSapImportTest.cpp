#include <gtest/gtest.h>

#include <filesystem>

#include "files/ModelSession.h"
#include "files/Sap2000FileReader.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

// The hand-written SAP2000 fixture of the core tests.
fs::path SapFixture() { return fs::path(KELMIR_FILES_TEST_DATA) / "two_bay_frame.s2k"; }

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
  EXPECT_FALSE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  EXPECT_TRUE(user.Notices().empty());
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
            std::vector<std::string>{"Some records of this file were not read into the model or are not kept when it "
                                     "is saved:\n1 line of the file was skipped:\n  line 29 (FRAME SECTION): NAME=P1\n"
                                     "1 frame is left without a section: 9"});
  EXPECT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
}

}  // namespace
