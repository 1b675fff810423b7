#include "editing/FileReplacement.h"

#include <cerrno>
#include <chrono>
#include <exception>
#include <new>
#include <random>
#include <utility>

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

bool SomethingAt(const std::string& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0;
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
    if ((st.st_mode & S_IWUSR) == 0) {
      refusal = "the file is read-only";
      return;
    }
    kept.mode = static_cast<unsigned>(st.st_mode & 07777);
    kept.owner = static_cast<unsigned>(st.st_uid);
    kept.group = static_cast<unsigned>(st.st_gid);
    keep = &kept;
  }
  const std::string folder = FolderOf(target);
  const std::string start = "." + StartOf(target.substr(folder.size()), kNameStart) + ".";
  FileSystem& files = FileSystem::Current();
  for (int attempt = 0; attempt < kMostNames; ++attempt) {
    std::string name = folder + start + RandomLetters(8) + kTemporarySuffix;
    createCause.clear();
    out = files.Create(name, keep, createCause);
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

FileReplacement::~FileReplacement() { Abandon(); }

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
  if (!files.Rename(temporary, target, cause)) {
    Abandon();
    error = FileFailureText("replace", path, cause);
    return false;
  }
  pending = false;
  return true;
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
