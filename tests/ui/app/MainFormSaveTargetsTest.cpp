// What Save, Save as and Open of the main window refuse to replace, and what
// they tidy or tell: a pipe, a socket or a device at the target (or at the
// end of its links, or as the echo log) stays; a file the user may not
// write stays his owner's; the temporary files of saves killed part way go
// with the next save; a name too long for the backup copy and the echo log
// is told once.
#include <QAction>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "editing/FileReplacement.h"
#include "editing/ProjectFiles.h"
#include "support/AsOtherUser.h"
#include "support/InstalledProjectFileIO.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

class MainFormSaveTargetsTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ModelFileIO::InstallProjectReader(&reader);
    ModelFileIO::InstallWriter(&writer);
  }
  // Opens `name` of the test folder through File > Open.
  void Open(const fs::path& file) {
    openName = QString::fromStdString(file.string());
    form->DataRead->trigger();
  }
  void SaveAs(const fs::path& file) {
    saveName = QString::fromStdString(file.string());
    form->DataSave->trigger();
  }
  std::string NotSaved(const fs::path& file, const std::string& cause) const {
    return "The project was not saved. Cannot replace the file " + file.string() + ": " + cause;
  }

  TempFolder dir{"kelmir_ui_save_targets"};
  FakeModelReader reader;
  FakeModelWriter writer;
};

}  // namespace

TEST_F(MainFormSaveTargetsTest, SaveAsOntoAPipeDirectlyOrThroughALinkIsRefused) {
  Spit(dir / "frame.ipt", "VORTAN\n");
  Open(dir / "frame.ipt");
  ASSERT_TRUE(form->PlaneView);
  ASSERT_EQ(::mkfifo((dir / "pipe.ipt").c_str(), 0644), 0);
  fs::create_symlink("pipe.ipt", dir / "link.ipt");
  for (const char* name : {"pipe.ipt", "link.ipt"}) {
    SCOPED_TRACE(name);
    user.Reset();
    SaveAs(dir / name);
    EXPECT_EQ(user.Notices(), std::vector<std::string>{NotSaved(dir / name, "it is not a regular file")});
    EXPECT_EQ(fs::symlink_status(dir / "pipe.ipt").type(), fs::file_type::fifo);
    EXPECT_EQ(form->session.projectPath, (dir / "frame.ipt").string());
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.ipt"));
  EXPECT_FALSE(HasTemporaryFile(dir));
}

TEST_F(MainFormSaveTargetsTest, AnEchoLogThatIsAPipeStaysAPipeAndOpeningSaysSo) {
  InstalledProjectFileIO io;
  const fs::path file = dir / "plain_frame.ipt";
  fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / "plain_frame.ipt", file);
  ASSERT_EQ(::mkfifo((file.string() + "_echo").c_str(), 0644), 0);
  Open(file);
  ASSERT_TRUE(form->PlaneView);
  const std::string told = "The echo log could not be written: Cannot replace the file " + file.string() +
                           "_echo: it is not a regular file";
  const std::vector<std::string> notices = user.Notices();
  EXPECT_EQ(std::count(notices.begin(), notices.end(), told), 1);
  EXPECT_EQ(fs::symlink_status(file.string() + "_echo").type(), fs::file_type::fifo);
  EXPECT_FALSE(HasTemporaryFile(dir));
}

// Run as the super-user, the test saves as "nobody" a file that the
// super-user owns in a folder anyone may write: the system refuses him the
// file, and Save must not replace it with one of his own.
TEST_F(MainFormSaveTargetsTest, SaveRefusesAFileTheUserMayNotWriteThoughHisFolderLetsHim) {
  fs::permissions(dir, fs::perms::all);
  const fs::path file = dir / "frame.ipt";
  Spit(file, "the owner's\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  Open(file);
  ASSERT_TRUE(form->PlaneView);
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  user.Reset();
  {
    AsOtherUser other;
    if (!other.Active()) GTEST_SKIP() << "only the super-user can act as another user";
    form->Save1->trigger();
  }
  EXPECT_EQ(user.Notices(), std::vector<std::string>{NotSaved(file, "the file is read-only")});
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(Slurp(file), "the owner's\n");
  EXPECT_FALSE(HasTemporaryFile(dir));
  // The owner saves it.
  user.Reset();
  form->Save1->trigger();
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_NE(Slurp(file), "the owner's\n");
}

TEST_F(MainFormSaveTargetsTest, SaveRemovesTheTemporariesOfSavesKilledPartWay) {
  const fs::path file = dir / "frame.ipt";
  Spit(file, "VORTAN\n");
  Open(file);
  ASSERT_TRUE(form->PlaneView);
  const std::string start = FileReplacement::TemporaryNameStart(file.string());
  const fs::path stale1 = dir / (start + "q7Rt2LmZ" + FileReplacement::kTemporarySuffix);
  const fs::path stale2 = dir / (start + "0aB1cD2e" + FileReplacement::kTemporarySuffix);
  Spit(stale1, std::string(100000, 'x'));
  Spit(stale2, "VORTAN\nhalf");
  const fs::path victim = dir / "victim.ipt";
  Spit(victim, "precious\n");
  const fs::path link = dir / (start + "LinkLink" + FileReplacement::kTemporarySuffix);
  fs::create_symlink(victim, link);
  form->Save1->trigger();
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_FALSE(fs::exists(stale1));
  EXPECT_FALSE(fs::exists(stale2));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(victim), "precious\n");
}

// The backup copy and the echo log add five bytes to the name: 250 bytes
// leave room for them, 251 do not, and the opening says so once.
TEST_F(MainFormSaveTargetsTest, AProjectNameWithNoRoomForItsBackupIsToldOnce) {
  InstalledProjectFileIO io;
  const std::string plain = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "plain_frame.ipt");
  for (const std::size_t length : {std::size_t{250}, std::size_t{251}}) {
    SCOPED_TRACE(length);
    const fs::path file = dir / (std::string(length - 4, 'n') + ".ipt");
    Spit(file, plain);
    user.Reset();
    user.ScriptAnswers({true, true, true});
    Open(file);
    ASSERT_TRUE(form->PlaneView);
    std::vector<std::string> told;
    for (const std::string& notice : user.Notices())
      if (notice.find("echo") != std::string::npos || notice.find("_COPY") != std::string::npos)
        told.push_back(notice);
    const bool room = length <= 250;
    if (room)
      EXPECT_TRUE(told.empty());
    else
      EXPECT_EQ(told, std::vector<std::string>{"The name of the file " + file.string() +
                                               " is too long to add \"_COPY\" or \"_echo\" to it: no backup copy "
                                               "and no echo log are written."});
    form->CloseAll->trigger();
    ASSERT_FALSE(form->PlaneView);
    std::error_code ec;
    EXPECT_EQ(fs::exists(file.string() + "_COPY", ec), room);
    EXPECT_EQ(fs::exists(file.string() + "_echo", ec), room);
  }
}
