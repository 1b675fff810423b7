#include "editing/FileReplacement.h"

#include <cerrno>
#include <exception>
#include <new>
#include <utility>

#include "editing/FileSystem.h"
#include "util/FileOutput.h"

FileReplacement::FileReplacement(std::string target, Durability durability)
    : path(std::move(target)), temporary(path + kTemporarySuffix), durability(durability) {
  out = FileSystem::Current().Create(temporary, createCause);
  pending = out != nullptr;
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
  if (!files.Rename(temporary, path, cause)) {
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
