#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "files/ModelSession.h"
#include "EditingFixture.h"
#include "support/TempFolder.h"
#include "editing/FileSystem.h"
#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "editing/ProjectSession.h"
#include "model/AbsCommand.h"
#include "model/CommandHistoryCenter.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Sorted, because a directory iterator gives no fixed order and the lists are compared as wholes.
std::vector<std::string> FolderNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Where the faulty file system gives up.
enum class FailAt { kNothing, kCreate, kFirstWrite, kMiddleWrite, kClose, kRename };

// A file buffer that takes `limit` characters and refuses the rest, as a
// full disk does.
class LimitedFileBuf : public std::filebuf {
 public:
  explicit LimitedFileBuf(std::size_t limit) : remaining(limit) {}

 protected:
  // Passes on what still fits and returns that count. A count below n makes the stream go bad, so
  // the insertions after it write nothing and the failure is still visible at close.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::streamsize taken = std::min<std::streamsize>(n, static_cast<std::streamsize>(remaining));
    remaining -= static_cast<std::size_t>(taken);
    return taken > 0 ? std::filebuf::xsputn(s, taken) : 0;
  }
  int_type overflow(int_type c) override {
    // An eof argument carries no character to store, so it uses up none of the allowance.
    if (traits_type::eq_int_type(c, traits_type::eof())) return std::filebuf::overflow(c);
    if (remaining == 0) return traits_type::eof();
    --remaining;
    return std::filebuf::overflow(c);
  }

 private:
  std::size_t remaining;
};

class LimitedStream : public std::ostream {
 public:
  // The base is built before the member buf, so the stream starts without a buffer and gets it
  // only here in the body. Setting the buffer also clears the bad state that a null buffer gives a
  // stream; without it every write would fail, whatever the limit.
  LimitedStream(const std::string& path, std::size_t limit) : std::ostream(nullptr), buf(limit) {
    buf.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
    rdbuf(&buf);
  }
  LimitedFileBuf buf;
};

// The disk, except at one chosen point.
class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FailAt at) : at(at) {}

  std::unique_ptr<std::ostream> Create(const std::string& path, const KeptAttributes* keep,
                                       std::string& cause) override {
    if (at == FailAt::kCreate) return nullptr;
    // A limit of 0 refuses the very first character, while 20 lets the file begin and then cuts it
    // off.
    if (at == FailAt::kFirstWrite) return std::make_unique<LimitedStream>(path, 0);
    if (at == FailAt::kMiddleWrite) return std::make_unique<LimitedStream>(path, 20);
    return Disk().Create(path, keep, cause);
  }
  bool Close(std::ostream& out, const std::string& path, bool durable, std::string& cause) override {
    // Limited streams did not come from Disk(), so they are finished here. The flush comes before
    // the state is read, since buffered text may fail only then, and the file is closed even after
    // a failure.
    if (auto* limited = dynamic_cast<LimitedStream*>(&out)) {
      limited->flush();
      const bool ok = static_cast<bool>(*limited);
      limited->buf.close();
      return ok;
    }
    // The real close runs even when a failure is to be reported, so the file is not left open
    // while the caller cleans up.
    const bool closed = Disk().Close(out, path, durable, cause);
    return at == FailAt::kClose ? false : closed;
  }
  bool Rename(const std::string& from, const std::string& to, std::string& cause) override {
    // Fails without touching either file, which leaves the newly written one for the caller to
    // remove.
    return at == FailAt::kRename ? false : Disk().Rename(from, to, cause);
  }
  void Remove(const std::string& path) override { Disk().Remove(path); }

 private:
  FailAt at;
};

// Writes a model text much longer than the middle-write limit.
class LongWriter : public ModelFileWriter {
 public:
  void Write(std::ostream& os, const std::string&) override {
    os << "VORTAN\n" << ModelSession::Instance()->state.title << "\n";
    // 200 lines of at least 17 characters, so over 3400 against a limit of 20.
    for (int i = 0; i < 200; ++i) os << "Node N" << i << "  " << i << "  0  0\n";
    // Thrown after the node lines and before STOP, when the output already holds most of the text.
    if (throwHalfway) throw std::runtime_error("out of room");
    os << "STOP\n";
  }
  bool throwHalfway = false;
};

// A command without effect; it only gives the history entries to keep or clear.
class NoEdit : public AbsCommand {
 public:
  void Execute() override {}
  void Unexecute() override {}
};

struct FailureCase {
  const char* name;
  FailAt at;
  bool writerThrows;
  bool fileExists;  // Save over an existing file, or Save as to a new name
};

class SaveFailureTest : public EditingFixture, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    previousWriter = ModelFileIO::InstallWriter(&writer);
  }
  void TearDown() override {
    // Done here as well as in the test body: a failed ASSERT leaves the body early, and the
    // installed FaultyFileSystem is a local of that body, gone by now.
    FileSystem::Install(nullptr);
    ModelFileIO::InstallWriter(previousWriter);
    EditingFixture::TearDown();
  }

  TempFolder dir{"kelmir_save"};
  LongWriter writer;
  ModelFileWriter* previousWriter = nullptr;
};

TEST_P(SaveFailureTest, TheOldFileTheSessionAndTheHistoryStay) {
  const FailureCase& c = GetParam();
  const fs::path file = dir / "frame.ipt";
  // Mixes both kinds of line ending, so that any rewriting of the old file would show in the byte
  // comparison.
  const std::string old = "VORTAN\nold title\nkgf\nm\r\nNode A 0 0 0\nSTOP\n";
  if (c.fileExists) std::ofstream(file, std::ios::binary) << old;
  // Taken after the old file is written: it holds frame.ipt alone, or nothing when saving to a new
  // name.
  const std::vector<std::string> before = FolderNames(dir);

  ProjectSession session;
  ModelSession::Instance()->state.title = "new title";
  // Another path than the one saved to, so that a session switched to the new file too early is
  // noticed.
  session.SetProjectPath((dir / "open.ipt").string());
  ModelSession::Instance()->state.readWithLosses = true;
  session.importedFrom = (dir / "frame.s2k").string();
  CommandHistoryCenter* history = CommandHistoryCenter::Instance();
  // A successful save clears the history, the loss flag and importedFrom, so each is filled first.
  history->AddCommand(new NoEdit);
  history->AddCommand(new NoEdit);

  writer.throwHalfway = c.writerThrows;
  FaultyFileSystem faulty(c.at);
  FileSystem::Install(&faulty);
  EXPECT_FALSE(SaveProjectFile(file.string(), session));

  // The old file is byte for byte what it was, and nothing was left beside it.
  if (c.fileExists) EXPECT_EQ(Slurp(file), old);
  EXPECT_EQ(FolderNames(dir), before);
  // The user is told.
  const std::vector<std::string> notices = user.Notices();
  ASSERT_EQ(notices.size(), 1u);
  // A match at position 0 means the notice begins with this text; the rest depends on the step
  // that failed.
  EXPECT_EQ(notices[0].rfind("The project was not saved. Cannot ", 0), 0u) << notices[0];
  // What the main window holds is kept.
  EXPECT_EQ(session.projectPath, (dir / "open.ipt").string());
  EXPECT_EQ(session.resultStem, (dir / "open").string());
  EXPECT_EQ(ModelSession::Instance()->state.title, "new title");
  EXPECT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  EXPECT_EQ(session.importedFrom, (dir / "frame.s2k").string());
  EXPECT_EQ(history->Size(), 2u);

  // Once the fault is gone the same save goes through.
  FileSystem::Install(nullptr);
  writer.throwHalfway = false;
  EXPECT_TRUE(SaveProjectFile(file.string(), session));
  const std::string saved = Slurp(file);
  EXPECT_EQ(saved.rfind("VORTAN\nnew title\nNode N0", 0), 0u);
  EXPECT_EQ(saved.substr(saved.size() - 5), "STOP\n");
  EXPECT_FALSE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  EXPECT_TRUE(session.importedFrom.empty());
  EXPECT_EQ(history->Size(), 0u);
  EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"frame.ipt"});
}

INSTANTIATE_TEST_SUITE_P(
    FailurePoints, SaveFailureTest,
    ::testing::Values(FailureCase{"CreateOverOld", FailAt::kCreate, false, true},
                      FailureCase{"CreateNew", FailAt::kCreate, false, false},
                      FailureCase{"FirstWrite", FailAt::kFirstWrite, false, true},
                      FailureCase{"MiddleWriteOverOld", FailAt::kMiddleWrite, false, true},
                      FailureCase{"MiddleWriteNew", FailAt::kMiddleWrite, false, false},
                      FailureCase{"WriterThrows", FailAt::kNothing, true, true},
                      FailureCase{"Close", FailAt::kClose, false, true},
                      FailureCase{"RenameOverOld", FailAt::kRename, false, true},
                      FailureCase{"RenameNew", FailAt::kRename, false, false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(EditingFixture, SavingWithoutAWriterSaysSoAndKeepsEverything) {
  // Returns the writer that was installed, which is put back at the end for later tests.
  ModelFileWriter* previous = ModelFileIO::InstallWriter(nullptr);
  ProjectSession session;
  ModelSession::Instance()->state.readWithLosses = true;
  CommandHistoryCenter::Instance()->AddCommand(new NoEdit);
  EXPECT_FALSE(SaveProjectFile("/nonexistent/frame.ipt", session));
  EXPECT_EQ(user.Notices().size(), 1u);
  EXPECT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
  ModelFileIO::InstallWriter(previous);
}

}  // namespace
