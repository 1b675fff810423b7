#include "editing/FileReplacement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "editing/FileSystem.h"
#include "support/AsOtherUser.h"
#include "support/DiskExcept.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace

// Whatever a writer throws, the save boundary catches it: the file stays as
// it was, no temporary file is left, and the error names the cause.
TEST(FileReplacementTest, AnyExceptionOfTheWriterIsAFailedWrite) {
  TempFolder dir("kelmir_replacement");
  const std::string file = dir.Write("report.txt", "old\n");
  const struct {
    const char* name;
    std::function<void()> raise;
    std::string cause;
  } cases[] = {
      {"runtime_error", [] { throw std::runtime_error("the writer gave up"); }, "the writer gave up"},
      {"bad_alloc", [] { throw std::bad_alloc(); }, "Cannot allocate memory"},
      {"not an exception class", [] { throw 42; }, "unknown error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(WriteFileReplacing(
        file,
        [&](std::ostream& os) {
          os << std::string(100000, 'x');
          c.raise();
        },
        error));
    EXPECT_EQ(error, "Cannot write the file " + file + ": " + c.cause);
    EXPECT_EQ(Slurp(file), "old\n");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"report.txt"});
  }
}

TEST(FileReplacementTest, AReplacementLeftWithoutCommitLeavesNothingBehind) {
  TempFolder dir("kelmir_replacement");
  const std::string file = (dir / "new.txt").string();
  {
    FileReplacement replacement(file);
    replacement.Stream() << "half of it";
    ASSERT_TRUE(HasTemporaryFile(dir));
  }
  EXPECT_TRUE(Names(dir).empty());

  FileReplacement replacement(file);
  replacement.Stream() << "all of it\n";
  std::string error;
  EXPECT_TRUE(replacement.Commit(error));
  EXPECT_EQ(Slurp(file), "all of it\n");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"new.txt"});
}

namespace {

std::string Write(const std::string& file, const std::string& text, std::string& error) {
  error.clear();
  return WriteFileReplacing(file, [&](std::ostream& os) { os << text; }, error) ? "replaced" : error;
}

fs::perms Mode(const fs::path& file) { return fs::status(file).permissions(); }

}  // namespace

// The file the user's name leads to is replaced, whatever stands at its
// place: the links stay links, the permission bits stay, and a file its
// owner may not write is refused even to the super-user.
TEST(FileReplacementTest, TheFileAtTheEndOfItsLinksIsReplacedAndKeepsItsMode) {
  TempFolder dir("kelmir_replacement");
  fs::create_directories(dir / "real");
  const fs::path real = dir / "real" / "frame.ipt";
  Spit(real, "old\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A relative link to a link in another folder.
  fs::create_symlink("real/frame.ipt", dir / "inner.ipt");
  fs::create_symlink(dir / "inner.ipt", dir / "outer.ipt");
  std::string error;
  EXPECT_EQ(Write((dir / "outer.ipt").string(), "new\n", error), "replaced");
  EXPECT_EQ(Slurp(real), "new\n");
  EXPECT_TRUE(fs::is_symlink(dir / "outer.ipt"));
  EXPECT_TRUE(fs::is_symlink(dir / "inner.ipt"));
  EXPECT_EQ(fs::read_symlink(dir / "inner.ipt"), "real/frame.ipt");
  EXPECT_EQ(Mode(real), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(HasTemporaryFile(dir));
  EXPECT_FALSE(HasTemporaryFile(dir / "real"));

  // A link to nowhere makes the file it names.
  fs::create_symlink("real/made.ipt", dir / "dangling.ipt");
  EXPECT_EQ(Write((dir / "dangling.ipt").string(), "made\n", error), "replaced");
  EXPECT_EQ(Slurp(dir / "real" / "made.ipt"), "made\n");
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.ipt"));

  // Links that go round name the cause.
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  EXPECT_EQ(Write((dir / "loop1").string(), "x", error),
            "Cannot create the file " + (dir / "loop1").string() + ": Too many levels of symbolic links");
}

TEST(FileReplacementTest, AFileItsOwnerMayNotWriteIsNotReplaced) {
  TempFolder dir("kelmir_replacement");
  const fs::path file = dir / "frame.ipt";
  Spit(file, "old\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink("frame.ipt", dir / "link.ipt");
  std::string error;
  for (const fs::path& name : {file, dir / "link.ipt"}) {
    EXPECT_EQ(Write(name.string(), "new\n", error),
              "Cannot replace the file " + name.string() + ": the file is read-only");
    EXPECT_EQ(Slurp(file), "old\n");
    EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  EXPECT_EQ(Names(dir).size(), 2u);
}

TEST(FileReplacementTest, TheTemporaryFileTakesAFreshNameAndNeverFollowsALink) {
  TempFolder dir("kelmir_replacement");
  const fs::path file = dir / "frame.ipt";
  Spit(file, "old\n");
  // What an attacker or an earlier program left under the old fixed name:
  // a link to another file, and a folder.
  const fs::path victim = dir / "victim.txt";
  Spit(victim, "precious\n");
  fs::create_symlink(victim, dir / "frame.ipt.saving~");
  fs::create_directory(dir / ".frame.ipt.saving~");
  std::string error;
  EXPECT_EQ(Write(file.string(), "new\n", error), "replaced");
  EXPECT_EQ(Slurp(file), "new\n");
  EXPECT_EQ(Slurp(victim), "precious\n");
  EXPECT_TRUE(fs::is_symlink(dir / "frame.ipt.saving~"));
  EXPECT_TRUE(fs::is_directory(dir / ".frame.ipt.saving~"));
  EXPECT_EQ(Names(dir).size(), 4u);

  // Each replacement has a name of its own.
  FileReplacement first(file.string()), second(file.string());
  EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
  EXPECT_EQ(fs::path(first.TemporaryPath()).parent_path(), fs::path(dir));
}

TEST(FileReplacementTest, TheLongestNameTheFolderTakesIsSaved) {
  TempFolder dir("kelmir_replacement");
  // 255 bytes, the most a Linux file name holds; and one of two-byte
  // characters whose start is cut into the temporary name.
  const std::string longest = std::string(251, 'a') + ".ipt";
  std::string wide;
  while (wide.size() < 250) wide += "\xc3\xa9";  // é
  wide += ".ipt";
  ASSERT_EQ(longest.size(), 255u);
  for (const std::string& name : {longest, wide}) {
    const fs::path file = dir / name;
    std::string error;
    EXPECT_EQ(Write(file.string(), "first\n", error), "replaced");
    EXPECT_EQ(Write(file.string(), "second\n", error), "replaced");
    EXPECT_EQ(Slurp(file), "second\n");
  }
  EXPECT_FALSE(HasTemporaryFile(dir));
}

namespace {

// A listening-less socket bound at `file`; false where none can be made.
bool MakeSocket(const fs::path& file) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = file.string();
  if (name.size() >= sizeof address.sun_path) {
    ::close(fd);
    return false;
  }
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

}  // namespace

// A pipe, a socket, a device or a folder at the target, or at the end of a
// link to it, stays what it is: the save is refused and writes nothing.
TEST(FileReplacementTest, OnlyARegularFileIsReplaced) {
  TempFolder dir("kelmir_replacement");
  const struct {
    const char* name;
    std::function<bool(const fs::path&)> make;
    fs::file_type type;
  } cases[] = {
      {"pipe.ipt", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, fs::file_type::fifo},
      {"socket.ipt", MakeSocket, fs::file_type::socket},
      // A device like /dev/null; making one needs the super-user.
      {"device.ipt", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       fs::file_type::character},
      {"folder.ipt", [](const fs::path& p) { return fs::create_directory(p); }, fs::file_type::directory},
  };
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = dir / c.name;
    if (!c.make(target)) continue;
    ++made;
    const fs::path link = dir / (std::string("link-") + c.name);
    fs::create_symlink(c.name, link);
    for (const fs::path& name : {target, link}) {
      std::string error;
      EXPECT_EQ(Write(name.string(), "model\n", error),
                "Cannot replace the file " + name.string() + ": it is not a regular file");
      EXPECT_EQ(fs::symlink_status(target).type(), c.type);
      EXPECT_TRUE(fs::is_symlink(link));
    }
    EXPECT_FALSE(HasTemporaryFile(dir));
  }
  EXPECT_GE(made, 2);
}

// A user who may not write a file does not replace it, though the folder
// would let him, so he never becomes the owner of another's file; the
// super-user still replaces a file whose owner may write it, for its owner.
TEST(FileReplacementTest, AFileTheUserMayNotWriteIsReadOnlyForHim) {
  TempFolder dir("kelmir_replacement");
  fs::permissions(dir, fs::perms::all);  // anyone may make files here
  const fs::path others = dir / "others.ipt";
  Spit(others, "old\n");
  fs::permissions(others, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  const fs::path shared = dir / "shared.ipt";
  Spit(shared, "old\n");
  fs::permissions(shared, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
  struct stat before {};
  ASSERT_EQ(::stat(others.c_str(), &before), 0);
  {
    AsOtherUser other;
    if (!other.Active()) GTEST_SKIP() << "only the super-user can act as another user";
    std::string error;
    EXPECT_EQ(Write(others.string(), "new\n", error),
              "Cannot replace the file " + others.string() + ": the file is read-only");
    // One he may write he replaces.
    EXPECT_EQ(Write(shared.string(), "new\n", error), "replaced");
  }
  struct stat after {};
  ASSERT_EQ(::stat(others.c_str(), &after), 0);
  EXPECT_EQ(Slurp(others), "old\n");
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Slurp(shared), "new\n");
  EXPECT_FALSE(HasTemporaryFile(dir));

  // The super-user writes a file of another user that its owner may write.
  ASSERT_EQ(::chown(shared.c_str(), AsOtherUser::User(), AsOtherUser::Group()), 0);
  fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write);
  std::string error;
  EXPECT_EQ(Write(shared.string(), "root's\n", error), "replaced");
  EXPECT_EQ(Slurp(shared), "root's\n");
  ASSERT_EQ(::stat(shared.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, AsOtherUser::User());
}

// Temporary files left by replacements killed part way go with the next
// replacement of the same name that succeeds; nothing else does: not a
// link of such a name (nor what it leads to), not a file of another user,
// not one a living replacement is writing, not another name's.
TEST(FileReplacementTest, ASuccessfulReplacementRemovesTheStaleTemporariesOfItsName) {
  TempFolder dir("kelmir_replacement");
  const fs::path file = dir / "frame.ipt";
  Spit(file, "old\n");
  const std::string start = FileReplacement::TemporaryNameStart(file.string());
  ASSERT_EQ(start, ".frame.ipt.");
  const std::string suffix = FileReplacement::kTemporarySuffix;
  // Two stale ones, as two crashes leave them.
  Spit(dir / (start + "AbCd1234" + suffix), std::string(1000, 'x'));
  Spit(dir / (start + "zzzzzzzz" + suffix), "y");
  const fs::path victim = dir / "victim.txt";
  Spit(victim, "precious\n");
  fs::create_symlink(victim, dir / (start + "Link0000" + suffix));
  Spit(dir / (start + "Other000" + suffix), "another user's");
  const bool root = ::geteuid() == 0;
  if (root) ASSERT_EQ(::chown((dir / (start + "Other000" + suffix)).c_str(), AsOtherUser::User(), 0), 0);
  Spit(dir / (".frame.ipt_echo.AbCd1234" + suffix), "another name's");
  Spit(dir / (start + "short" + suffix), "not of the pattern");
  // A replacement of the same file still being written.
  FileReplacement living(file.string());
  living.Stream() << "half";
  ASSERT_FALSE(living.TemporaryPath().empty());

  // A failed replacement leaves them.
  std::string error;
  EXPECT_FALSE(WriteFileReplacing(file.string(), [](std::ostream&) { throw std::runtime_error("no"); }, error));
  EXPECT_TRUE(fs::exists(dir / (start + "AbCd1234" + suffix)));

  EXPECT_EQ(Write(file.string(), "new\n", error), "replaced");
  EXPECT_EQ(Slurp(file), "new\n");
  EXPECT_FALSE(fs::exists(dir / (start + "AbCd1234" + suffix)));
  EXPECT_FALSE(fs::exists(dir / (start + "zzzzzzzz" + suffix)));
  EXPECT_TRUE(fs::is_symlink(dir / (start + "Link0000" + suffix)));
  EXPECT_EQ(Slurp(victim), "precious\n");
  EXPECT_EQ(fs::exists(dir / (start + "Other000" + suffix)), root);
  EXPECT_TRUE(fs::exists(dir / (".frame.ipt_echo.AbCd1234" + suffix)));
  EXPECT_TRUE(fs::exists(dir / (start + "short" + suffix)));
  EXPECT_TRUE(fs::exists(living.TemporaryPath()));
  // The living one finishes as it would have.
  EXPECT_TRUE(living.Commit(error)) << error;
  EXPECT_EQ(Slurp(file), "half");
}

namespace {

// The disk, except that the first rename first lets another replacement of
// the same file run whole: the moment two saves of one file meet, when one
// has closed its temporary file and not yet put it in place, and the other
// finishes and tidies the folder.
class AnotherSaveBeforeTheRename final : public DiskExcept {
 public:
  bool Rename(const std::string& from, const std::string& to, std::string& cause) override {
    if (!otherRan) {
      otherRan = true;
      otherSaved = WriteFileReplacing(to, [](std::ostream& os) { os << "the other save\n"; }, otherError);
    }
    return Disk().Rename(from, to, cause);
  }

  bool otherRan = false;
  bool otherSaved = false;
  std::string otherError;
};

}  // namespace

// A replacement holds its temporary file until the file has taken the
// target's place: another replacement of the same file that ends meanwhile
// leaves it, and both succeed, the later one last.
TEST(FileReplacementTest, ReplacementsOfOneFileSideBySideBothSucceed) {
  TempFolder dir("kelmir_replacement");
  const fs::path file = dir / "frame.ipt";
  Spit(file, "old\n");
  AnotherSaveBeforeTheRename fileSystem;
  FileSystem* previous = FileSystem::Install(&fileSystem);
  std::string error;
  const std::string result = Write(file.string(), "this save\n", error);
  FileSystem::Install(previous);
  EXPECT_TRUE(fileSystem.otherRan);
  EXPECT_TRUE(fileSystem.otherSaved) << fileSystem.otherError;
  EXPECT_EQ(result, "replaced");
  EXPECT_EQ(Slurp(file), "this save\n");
  EXPECT_FALSE(HasTemporaryFile(dir));
}

// Temporary file names tell apart long names that start alike, and stay
// short.
TEST(FileReplacementTest, LongNamesThatStartAlikeHaveTemporaryNamesOfTheirOwn) {
  const std::string a = "/models/frame_of_the_north_wing_revision_1.ipt";
  const std::string b = "/models/frame_of_the_north_wing_revision_2.ipt";
  const std::string start = FileReplacement::TemporaryNameStart(a);
  EXPECT_NE(start, FileReplacement::TemporaryNameStart(b));
  EXPECT_EQ(start, FileReplacement::TemporaryNameStart(a));
  EXPECT_EQ(start.rfind(".frame_of_the_north_wing_revision~", 0), 0u) << start;
  EXPECT_EQ(start.size(), 1 + 32 + 1 + 16 + 1u);
  EXPECT_EQ(FileReplacement::TemporaryNameStart("/models/" + std::string(32, 'x')), "." + std::string(32, 'x') + ".");
}
