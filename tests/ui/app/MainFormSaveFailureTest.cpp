/*
 * Checks what the main window keeps when a save fails while the new file is being put in place of
 * the old one. Each test first makes a small project through the new-file action and the grid
 * dialog, then installs a RenameFails object as the program's FileSystem and saves. One test
 * compares the file, caption, paths, loss mark and history with their state before the failure;
 * the other swaps in the real QtUserPort to see which windows are up when the notice appears. The
 * fixture takes the failing file system out again afterwards.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QProgressDialog>

#include <filesystem>
#include <string>


#include "app/QtUserPort.h"
#include "files/ModelSession.h"
#include "dialogs/TGridForm.h"
#include "editing/FileSystem.h"
#include "model/AbsCommand.h"
#include "model/CommandHistoryCenter.h"
#include "support/RenameFails.h"
#include "support/TestFiles.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"

namespace fs = std::filesystem;

namespace {

// A command without effect, there only to give the history one entry, so that a history emptied by
// the failed save would show as a size of 0.
class NoEdit : public AbsCommand {
 public:
  void Execute() override {}
  void Unexecute() override {}
};

class MainFormSaveFailureTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    dir = MakeTempFolder("kelmir_ui_save");
    ModelFileIO::InstallWriter(&writer);
  }
  void TearDown() override {
    // The failing file system is a local of the test body and is already destroyed here, so the
    // installed pointer must go before anything else uses it.
    FileSystem::Install(nullptr);
    RemoveTempFolder(dir);
    MainFormFixture::TearDown();
  }

  fs::path dir;
  FakeModelWriter writer;
};

}  // namespace

TEST_F(MainFormSaveFailureTest, AFailedReplacementKeepsFileCaptionPathStemMarkAndHistory) {
  title = "Frame";
  form->NewFileSpeedButtonClick();
  TGridForm* grid = form->findChild<TGridForm*>();
  ASSERT_NE(grid, nullptr);
  grid->GridOnlyCheckBox->setChecked(true);
  ASSERT_TRUE(grid->BitBtn2Click());
  saveName = QString::fromStdString((dir / "frame.ipt").string());
  ASSERT_TRUE(form->DataSaveExecute());
  const std::string saved = Slurp(dir / "frame.ipt");
  const QString caption = form->windowTitle();

  // The loss mark and the history entry are set after the good save above, so what the loop finds
  // of them later depends on the failed saves alone.
  ModelSession::Instance()->state.readWithLosses = true;
  CommandHistoryCenter::Instance()->AddCommand(new NoEdit);
  RenameFails failing;
  FileSystem::Install(&failing);
  // Save goes to the project's own path and leaves saveName unused, so its notice names frame.ipt;
  // Save as takes saveName, so its notice names other.ipt.
  for (const bool saveAs : {false, true}) {
    SCOPED_TRACE(saveAs ? "Save as" : "Save");
    user.Reset();
    user.ScriptAnswers({true});  // "read incompletely": save anyway
    saveName = QString::fromStdString((dir / "other.ipt").string());
    EXPECT_FALSE(saveAs ? form->DataSaveExecute() : form->SpeedButton27Click());
    ASSERT_EQ(user.Notices().size(), 1u);
    EXPECT_EQ(user.Notices()[0], "The project was not saved. Cannot replace the file " +
                                     (dir / (saveAs ? "other.ipt" : "frame.ipt")).string());
    EXPECT_EQ(Slurp(dir / "frame.ipt"), saved);
    EXPECT_FALSE(fs::exists(dir / "other.ipt"));
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_EQ(form->session.projectPath, (dir / "frame.ipt").string());
    EXPECT_EQ(form->session.resultStem, (dir / "frame").string());
    EXPECT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
    EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
  }
}

TEST_F(MainFormSaveFailureTest, AFailedSaveAsEndsItsProgressBeforeTheNotice) {
  title = "Frame";
  form->NewFileSpeedButtonClick();
  TGridForm* grid = form->findChild<TGridForm*>();
  ASSERT_NE(grid, nullptr);
  grid->GridOnlyCheckBox->setChecked(true);
  ASSERT_TRUE(grid->BitBtn2Click());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

  // The program's own message boxes and progress window.
  QtUserPort port(form.get());
  UserPort::Install(&port);
  RenameFails failing;
  FileSystem::Install(&failing);
  saveName = QString::fromStdString((dir / "other.ipt").string());
  QString notice;
  bool progressShownWithNotice = false;
  const int boxes = WithMessageBoxes([&] { form->DataSave->trigger(); },
                                     [&](QMessageBox* box) {
                                       notice = box->text();
                                       // Visibility is sampled while the box is still open,
                                       // because once the box is answered a progress window left
                                       // behind could no longer be caught overlapping it.
                                       for (QProgressDialog* p : form->findChildren<QProgressDialog*>())
                                         progressShownWithNotice |= p->isVisible();
                                       box->button(QMessageBox::Ok)->click();
                                     });
  // The port is a local of this test, so the fixture's scripted user goes back in before the port
  // is destroyed.
  UserPort::Install(&user);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(notice.toStdString(),
            "The project was not saved. Cannot replace the file " + (dir / "other.ipt").string());
  EXPECT_FALSE(progressShownWithNotice);
  EXPECT_FALSE(fs::exists(dir / "other.ipt"));
}
