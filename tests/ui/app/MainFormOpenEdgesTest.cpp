// File > Open of the main window with what it cannot take: a pipe (which
// would keep the window waiting for a writer), a file bigger than the
// memory, and a disk too full for the backup copy and the echo log. The
// window says what happened and goes on.
#include <QAction>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editing/FileReplacement.h"
#include "editing/ProjectFiles.h"
#include "files/ReadVORTAN.h"
#include "files/Sap2000FileReader.h"
#include "support/FileSizeLimit.h"
#include "support/InstalledProjectFileIO.h"
#include "support/MemoryLimit.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

class MainFormOpenEdgesTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ModelFileIO::InstallSap2000Reader(&importer);
  }
  // Opens `file` through File > Open.
  void Open(const fs::path& file) {
    openName = QString::fromStdString(file.string());
    form->DataRead->trigger();
  }
  bool NoProjectOpen() const {
    return !form->PlaneView && !form->View3D && form->session.projectPath.empty() && form->windowTitle() == "KELMIR";
  }
  int Told(const std::string& text) const {
    const std::vector<std::string> notices = user.Notices();
    return static_cast<int>(std::count(notices.begin(), notices.end(), text));
  }

  InstalledProjectFileIO io;
  Sap2000FileReader importer;
  TempFolder dir{"kelmir_ui_open_edges"};
};

}  // namespace

// A pipe named like a model file is refused at once, as Save refuses one.
// Should the window wait on it all the same, the test writes a model into
// the pipe after ten seconds, which the window would then open.
TEST_F(MainFormOpenEdgesTest, OpenOfAPipeSaysItIsNoRegularFileAndWaitsForNothing) {
  for (const char* name : {"pipe.ipt", "pipe.s2k"}) {
    SCOPED_TRACE(name);
    const fs::path pipe = dir / name;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    user.Reset();
    std::mutex mutex;
    std::condition_variable done;
    bool opened = false;
    std::thread writer([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (done.wait_for(lock, std::chrono::seconds(10), [&] { return opened; })) return;
      // Only a reader that waits lets this open succeed.
      const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) return;
      const std::string model = "VORTAN\nFrom the pipe\nkN\nm\nNode  N1  0  0  0\nSTOP\n";
      (void)!::write(fd, model.data(), model.size());
      ::close(fd);
    });
    Open(pipe);
    {
      std::lock_guard<std::mutex> lock(mutex);
      opened = true;
    }
    done.notify_one();
    writer.join();
    EXPECT_EQ(user.Notices(),
              std::vector<std::string>{"Cannot open the file " + pipe.string() + ": it is not a regular file"});
    EXPECT_TRUE(NoProjectOpen());
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(pipe.string() + "_COPY"));
    EXPECT_FALSE(fs::exists(pipe.string() + "_echo"));
  }
}

// A file bigger than the memory the program may have: the window says the
// file is too big to open, keeps no project and goes on; the next Open of a
// file that fits opens it. (The big files are sparse and their backup copies
// exist already, so that nothing fills the disk.)
TEST_F(MainFormOpenEdgesTest, OpenOfAFileBiggerThanTheMemorySaysSoAndTheWindowGoesOn) {
  if (kSanitizerBuild) GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
  for (const char* name : {"huge.ipt", "huge.s2k"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir / name;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(std::uint64_t{3} << 30)), 0);
    ::close(fd);
    Spit(file.string() + "_COPY", "an earlier copy\n");
    user.Reset();
    {
      AddressSpaceLimit limit(std::uint64_t{1} << 30);
      Open(file);
    }
    EXPECT_EQ(user.Notices(), std::vector<std::string>{"The file " + file.string() +
                                                       " is too big to open: there is not enough memory to read it."});
    EXPECT_TRUE(NoProjectOpen());
    EXPECT_FALSE(fs::exists(file.string() + "_echo"));
    EXPECT_FALSE(HasTemporaryFile(dir));
    fs::remove(file);
  }
  fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / "plain_frame.ipt", dir / "plain_frame.ipt");
  Open(dir / "plain_frame.ipt");
  EXPECT_TRUE(form->PlaneView && form->View3D);
}

// A file the window refuses gets no backup copy: one too big for the
// memory, one too big to read at all and one of another extension. (The big
// files are sparse, and a copy of them would be written in full: a
// file-size limit keeps such a copy from filling the disk, and the window
// would then say that it could not be written.)
TEST_F(MainFormOpenEdgesTest, OpenOfAFileItRefusesMakesNoBackupCopy) {
  if (kSanitizerBuild) GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
  constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;
  const struct {
    const char* name;
    std::uint64_t size;
    std::uint64_t memory;  // 0: no limit
    std::string told;      // after the path
  } cases[] = {
      {"huge.ipt", 3 * kGigabyte, kGigabyte, " is too big to open: there is not enough memory to read it."},
      {"huge.s2k", 3 * kGigabyte, kGigabyte, " is too big to open: there is not enough memory to read it."},
      {"beyond.ipt", 5 * kGigabyte, 0, " is too big to open."},
      {"model.txt", 100, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(c.size)), 0);
    ::close(fd);
    user.Reset();
    {
      FileSizeLimit disk(std::uint64_t{1} << 20);
      std::unique_ptr<AddressSpaceLimit> memory;
      if (c.memory > 0) memory = std::make_unique<AddressSpaceLimit>(c.memory);
      Open(file);
    }
    const std::string told = c.told.empty() ? std::string(kNotInputFile) : "The file " + file.string() + c.told;
    EXPECT_EQ(user.Notices(), std::vector<std::string>{told});
    EXPECT_TRUE(NoProjectOpen());
    EXPECT_FALSE(fs::exists(file.string() + "_COPY"));
    EXPECT_FALSE(HasTemporaryFile(dir));
    fs::remove(file);
  }
}

// On a full disk (here: a file-size limit) neither the backup copy nor the
// echo log can be written: the opening tells both, the model opens, and no
// half file is left behind.
TEST_F(MainFormOpenEdgesTest, OpenOnAFullDiskTellsOfTheBackupCopyAndTheEchoLog) {
  for (const char* fixture : {"plain_frame.ipt", "two_bay_frame.s2k"}) {
    SCOPED_TRACE(fixture);
    const fs::path file = dir / fixture;
    fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / fixture, file);
    user.Reset();
    {
      FileSizeLimit limit(16);
      Open(file);
    }
    ASSERT_TRUE(form->PlaneView && form->View3D);
    EXPECT_EQ(Told(kBackupCopyNotWritten + ("Cannot write the file " + file.string() + "_COPY: File too large")), 1);
    const bool project = file.extension() == ".ipt";
    EXPECT_EQ(Told(ReadVORTAN::kEchoLogNotWritten + ("Cannot write the file " + file.string() + "_echo: File too large")),
              project ? 1 : 0);
    EXPECT_FALSE(fs::exists(file.string() + "_COPY"));
    EXPECT_FALSE(fs::exists(file.string() + "_echo"));
    EXPECT_FALSE(HasTemporaryFile(dir));
    user.ScriptAnswers({true});
    user.ScriptSaveAnswers({UserPort::SaveAnswer::kDiscard});  // an import not saved yet
    form->CloseAll->trigger();
    ASSERT_FALSE(form->PlaneView);
  }
}
