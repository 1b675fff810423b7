// The main window's Save on a disk that fills up: the file-size limit of
// this process is lowered around the Save (with its signal ignored), so that
// the program's own writers meet a real write error.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "editing/FileReplacement.h"
#include "files/ModelSession.h"
#include "files/ProjectFileWriter.h"
#include "model/AbsCommand.h"
#include "model/CommandHistoryCenter.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

class NoEdit : public AbsCommand {
 public:
  void Execute() override {}
  void Unexecute() override {}
};

class MainFormSaveUnderLimitTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    dir = MakeTempFolder("kelmir_ui_limit");
    ProjectFileWriter::InstallProjectFileIO();
  }
  void TearDown() override {
    RemoveTempFolder(dir);
    MainFormFixture::TearDown();
  }
  // The model as the project writer writes it now.
  std::string ModelText() const {
    std::ostringstream os;
    ProjectFileWriter::Instance()->Write(os, (dir / "frame.ipt").string());
    return os.str();
  }
  bool NoTemporaryFile() const {
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().string().find(FileReplacement::kTemporarySuffix) != std::string::npos) return false;
    return true;
  }

  fs::path dir;
};

}  // namespace

// What every save of the fixture tells before it writes: the elements that
// get no solver line.
const char* const kNoSolverLines =
    "The solver does not get everything the model shows:\n"
    "1 joint without a property set (no solver line): J3\n"
    "1 damper without a damper law (no solver line): E9\n"
    "1 load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; it runs "
    "nodal loads only): A1";

TEST_F(MainFormSaveUnderLimitTest, AFailedSaveKeepsWindowCaptionModelAndHistoryAndSavesOnceThereIsRoom) {
  const std::string text = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record_saved.ipt");
  Spit(dir / "frame.ipt", text);
  Spit(dir / "source.ipt", text);
  openName = QString::fromStdString((dir / "frame.ipt").string());
  form->DataReadExecute();
  ASSERT_TRUE(form->PlaneView && form->View3D);
  CommandHistoryCenter::Instance()->AddCommand(new NoEdit);
  const QString caption = form->windowTitle();
  const std::string model = ModelText();
  user.Reset();

  {
    FileSizeLimit limit(4096);
    EXPECT_FALSE(form->SpeedButton27Click());
  }
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{kNoSolverLines, "The project was not saved. Cannot write the file " +
                                                                          (dir / "frame.ipt").string() + ": File too large"}));
  EXPECT_EQ(Slurp(dir / "frame.ipt"), text);
  EXPECT_TRUE(NoTemporaryFile());
  EXPECT_TRUE(form->PlaneView && form->View3D);
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_EQ(form->session.projectPath, (dir / "frame.ipt").string());
  EXPECT_EQ(ModelText(), model);
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);

  // Save as to a new name: no file appears, and the window keeps its path.
  user.Reset();
  saveName = QString::fromStdString((dir / "other.ipt").string());
  {
    FileSizeLimit limit(0);
    EXPECT_FALSE(form->DataSaveExecute());
  }
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{kNoSolverLines, "The project was not saved. Cannot write the file " +
                                                                          (dir / "other.ipt").string() + ": File too large"}));
  EXPECT_FALSE(fs::exists(dir / "other.ipt"));
  EXPECT_TRUE(NoTemporaryFile());
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_EQ(form->session.projectPath, (dir / "frame.ipt").string());
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);

  // Room again: the same Save writes what the round-trip tool writes for
  // the model.
  user.Reset();
  EXPECT_TRUE(form->SpeedButton27Click());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{kNoSolverLines});
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 0u);
  QProcess tool;
  tool.setWorkingDirectory(QString::fromStdString(dir.string()));
  // Full paths, as the window has them: the analyses resolve their record
  // files against the folder of the file written.
  tool.start(QStringLiteral(KELMIR_ROUNDTRIP_TOOL),
             {QString::fromStdString((dir / "source.ipt").string()), QString::fromStdString((dir / "tool.ipt").string())});
  ASSERT_TRUE(tool.waitForFinished(60000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(Slurp(dir / "frame.ipt"), Slurp(dir / "tool.ipt"));
  EXPECT_TRUE(NoTemporaryFile());
}
