#include "editing/FileReplacement.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <new>
#include <random>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editing/FileSystem.h"
#include "util/FileOutput.h"

namespace {

// Symbolic links followed before giving up, as the system itself does.
constexpr int kMostLinks = 40;
// Tries at a fresh temporary name while something stands at the one tried.
constexpr int kMostNames = 100;
// Bytes of the target's name that start the temporary file's name.
constexpr std::size_t kNameStart = 32;

std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return std::string();
  return file.substr(0, slash + 1);  // with its slash; "/" for the root
}

// At most `count` bytes of the start of `name`, not cutting a UTF-8
// character in two.
std::string StartOf(const std::string& name, std::size_t count) {
  if (name.size() <= count) return name;
  std::size_t end = count;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

std::string RandomLetters(std::size_t count) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), static_cast<unsigned>(::getpid()),
                       static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
    return std::mt19937_64(seed);
  }();
  std::string letters(count, 'x');
  for (char& c : letters) c = kLetters[random() % (sizeof kLetters - 1)];
  return letters;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool SomethingAt(const std::string& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0;
}

constexpr std::size_t kRandomLetters = 8;
constexpr const char* kNotRegular = "it is not a regular file";
constexpr const char* kReadOnly = "the file is read-only";

// A file stands at `file` that is no regular file (a pipe, a socket, a
// device, a folder): it is never replaced.
bool NonRegularAt(const std::string& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool IsRandomLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// `name` is a temporary file's name that starts with `start`.
bool IsTemporaryName(const std::string& name, const std::string& start) {
  const std::size_t suffix = std::char_traits<char>::length(FileReplacement::kTemporarySuffix);
  if (name.size() != start.size() + kRandomLetters + suffix || name.compare(0, start.size(), start) != 0 ||
      name.compare(start.size() + kRandomLetters, suffix, FileReplacement::kTemporarySuffix) != 0)
    return false;
  for (std::size_t i = start.size(); i < start.size() + kRandomLetters; ++i)
    if (!IsRandomLetter(name[i])) return false;
  return true;
}

// Removes from `folder` the temporary files of the name start `start` that
// a replacement killed part way left behind: regular files of this user
// that no living writer holds locked. A name's type and owner are looked at
// before it is opened (opening a pipe or a device may wait or act on it); a
// link of such a name is never followed and stays; so does anything another
// user owns.
void RemoveStaleTemporaries(const std::string& folder, const std::string& start) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryName(name, start)) continue;
    struct stat named {};
    if (::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != user)
      continue;
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;  // gone meanwhile, or nothing this user may open
    struct stat opened {}, still {};
    // The lock is free only when no writer holds the file (a writer holds
    // it until its file has taken the target's place); the name must still
    // be the file that was checked when it goes.
    if (::fstat(fd, &opened) == 0 && SameFile(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dirFd, name.c_str(), &still, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(still, opened))
      (void)::unlinkat(dirFd, name.c_str(), 0);
    ::close(fd);
  }
  ::closedir(dir);
}

// A 64-bit FNV-1a hash of `text`: the same on every system and in every
// version of the program, so that the temporary files of a long name are
// known again by a later run.
std::uint64_t NameHash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::string FileReplacement::FinalTarget(const std::string& path) {
  std::string file = path;
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t n = ::readlink(file.c_str(), link.data(), link.size());
      if (n < 0) return file;  // gone meanwhile: the path itself is the target
      if (static_cast<std::size_t>(n) < link.size()) {
        link.resize(static_cast<std::size_t>(n));
        break;
      }
      link.resize(link.size() * 2);
    }
    // A relative link is relative to the folder of the link.
    file = !link.empty() && link[0] == '/' ? link : FolderOf(file) + link;
  }
  return std::string();
}

FileReplacement::FileReplacement(std::string given, Durability durability)
    : path(std::move(given)), durability(durability) {
  target = FinalTarget(path);
  if (target.empty()) {
    createCause = FileOutput::ErrorText(ELOOP);
    return;
  }
  CreateTemporary();
}

void FileReplacement::CreateTemporary() {
  FileSystem::KeptAttributes kept;
  const FileSystem::KeptAttributes* keep = nullptr;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      refusal = kNotRegular;
      return;
    }
    // Read-only for everyone when its owner may not write it (the
    // super-user included), and for this user when the system says he may
    // not: the folder's write permission alone would let him replace it
    // and make it his own.
    if ((st.st_mode & S_IWUSR) == 0 ||
        (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)) {
      refusal = kReadOnly;
      return;
    }
    kept.mode = static_cast<unsigned>(st.st_mode & 07777);
    kept.owner = static_cast<unsigned>(st.st_uid);
    kept.group = static_cast<unsigned>(st.st_gid);
    keep = &kept;
  }
  const std::string folder = FolderOf(target);
  const std::string start = TemporaryNameStart(target);
  FileSystem& files = FileSystem::Current();
  for (int attempt = 0; attempt < kMostNames; ++attempt) {
    std::string name = folder + start + RandomLetters(kRandomLetters) + kTemporarySuffix;
    createCause.clear();
    out = files.Create(name, keep, createCause);
    if (out && !HoldTemporary(name, *out)) {
      // Another replacement's tidying took the new file away before it was
      // held: it is given up and another name tried.
      std::string ignored;
      files.Close(*out, name, false, ignored);
      out.reset();
      continue;
    }
    if (out) {
      temporary = std::move(name);
      pending = true;
      return;
    }
    // Only a name already taken (a file, a folder, a link someone left
    // there) is worth another try.
    if (!SomethingAt(name)) return;
  }
}

bool FileReplacement::HoldTemporary(const std::string& name, const std::ostream& written) {
  const auto* file = dynamic_cast<const FileOutput*>(&written);
  // A stream of no file (a test's file system) has nothing to hold.
  if (!file) return true;
  std::uint64_t device = 0, inode = 0, links = 0;
  if (!file->Identity(device, inode, links)) return false;
  auto isWritten = [&](const struct stat& st) {
    return static_cast<std::uint64_t>(st.st_dev) == device && static_cast<std::uint64_t>(st.st_ino) == inode;
  };
  const int fd = ::open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    // Shared, as the writer's own lock: a tidying replacement that locked
    // the file just before is waited for (it holds it only to look at it,
    // and removes it meanwhile or not at all).
    while (::flock(fd, LOCK_SH) != 0 && errno == EINTR) {
    }
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && isWritten(held) && ::lstat(name.c_str(), &named) == 0 && isWritten(named)) {
      guard = fd;
      return true;
    }
    ::close(fd);
  }
  // Not held: a file the stream writes that has no name left was removed
  // before it was locked; one that still has a name is no file at `name`
  // (a test's file system writes elsewhere), with nothing to hold.
  return file->Identity(device, inode, links) && links > 0;
}

void FileReplacement::ReleaseTemporary() {
  if (guard < 0) return;
  ::close(guard);
  guard = -1;
}

FileReplacement::~FileReplacement() {
  Abandon();
  ReleaseTemporary();
}

std::ostream& FileReplacement::Stream() { return out ? *out : dropped; }

void FileReplacement::Abandon() {
  if (!pending) return;
  pending = false;
  try {
    if (out) {
      std::string ignored;
      FileSystem::Current().Close(*out, temporary, false, ignored);
    }
  } catch (...) {
    // Closing only releases the file here; its text is thrown away anyway.
  }
  out.reset();
  FileSystem::Current().Remove(temporary);
  ReleaseTemporary();
}

bool FileReplacement::Commit(std::string& error) {
  if (!refusal.empty()) {
    error = FileFailureText("replace", path, refusal);
    return false;
  }
  if (!pending) {
    error = FileFailureText("create", path, createCause);
    return false;
  }
  FileSystem& files = FileSystem::Current();
  std::string cause;
  const bool closed = files.Close(*out, temporary, durability == Durability::kDurable, cause);
  out.reset();
  if (!closed) {
    Abandon();
    error = FileFailureText("write", path, cause);
    return false;
  }
  // Something else may have taken the target's place since the start.
  if (NonRegularAt(target)) {
    Abandon();
    error = FileFailureText("replace", path, kNotRegular);
    return false;
  }
  if (!files.Rename(temporary, target, cause)) {
    Abandon();
    error = FileFailureText("replace", path, cause);
    return false;
  }
  pending = false;
  ReleaseTemporary();
  // The temporary files of earlier replacements of this name that were
  // killed part way (a crash, a power cut) go now.
  RemoveStaleTemporaries(FolderOf(target), TemporaryNameStart(target));
  return true;
}

std::string FileReplacement::TemporaryNameStart(const std::string& target) {
  const std::string name = target.substr(FolderOf(target).size());
  if (name.size() <= kNameStart) return "." + name + ".";
  // A longer name is cut, and the hash of the whole name tells it from the
  // names that start alike (frame_of_the_north_wing_v1.ipt and ..._v2.ipt).
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(NameHash(name)));
  return "." + StartOf(name, kNameStart) + "~" + hash + ".";
}

std::string FileFailureText(const std::string& what, const std::string& path, const std::string& cause) {
  std::string text = "Cannot " + what + " the file " + path;
  if (!cause.empty()) text += ": " + cause;
  return text;
}

std::string ExceptionCause(std::exception_ptr exception) {
  try {
    std::rethrow_exception(std::move(exception));
  } catch (const std::bad_alloc&) {
    return FileOutput::ErrorText(ENOMEM);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

bool WriteFileReplacing(const std::string& path, const std::function<void(std::ostream&)>& write,
                        std::string& error) {
  try {
    FileReplacement file(path);
    try {
      write(file.Stream());
    } catch (...) {
      error = FileFailureText("write", path, ExceptionCause(std::current_exception()));
      return false;  // the temporary file goes with `file`
    }
    return file.Commit(error);
  } catch (...) {
    // The file system itself gave up (out of memory, say); whatever it
    // created went with the replacement.
    try {
      error = FileFailureText("write", path, ExceptionCause(std::current_exception()));
    } catch (...) {
      error.clear();
    }
    return false;
  }
}
