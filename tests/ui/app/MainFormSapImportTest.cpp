#include <gtest/gtest.h>

#include <filesystem>

#include "files/ModelSession.h"
#include "files/Sap2000FileReader.h"
#include "model/ElementDB.h"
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

}  // namespace
