/*
 * Performs the file operations of saving on the real disk and keeps the pointer through which
 * callers reach whichever file system is installed. A save runs Create, writes to the stream, then
 * Close and Rename, with Remove for cleaning up. The pointer starts at the disk object and falls
 * back to it on null.
 */
#include "editing/FileSystem.h"

#include <filesystem>
#include <system_error>

#include "util/FileOutput.h"

namespace fs = std::filesystem;

namespace {

class DiskFileSystem final : public FileSystem {
 public:
  std::unique_ptr<std::ostream> Create(const std::string& path, const KeptAttributes* keep,
                                       std::string& cause) override {
    // Project files run to tens of megabytes.
    auto out = std::make_unique<FileOutput>(path, FileOutput::kLargeBufferSize, FileOutput::Opening::kCreateNew);
    if (!out->IsOpen()) {
      cause = out->ErrorText();
      return nullptr;
    }
    if (keep && !out->SetAttributes(keep->mode, keep->owner, keep->group)) {
      // The cause is read before Close, which could change the error text. The half-made file is
      // then removed, so a failed Create does not leave it in the way.
      cause = out->ErrorText();
      out->Close(false);
      Remove(path);
      return nullptr;
    }
    return out;
  }

  bool Close(std::ostream& out, const std::string&, bool durable, std::string& cause) override {
    bool ok = static_cast<bool>(out);
    auto* file = dynamic_cast<FileOutput*>(&out);
    if (!file) {
      // Not a stream of this file system: all that can be done is to flush.
      out.flush();
      return ok && static_cast<bool>(out);
    }
    // Close comes first in the expression so that it runs even after an earlier write failed.
    ok = file->Close(durable) && ok;
    cause = file->ErrorText();
    return ok;
  }

  bool Rename(const std::string& from, const std::string& to, std::string& cause) override {
    std::error_code ec;
    fs::rename(fs::u8path(from), fs::u8path(to), ec);
    if (ec) cause = ec.message();
    return !ec;
  }

  void Remove(const std::string& path) override {
    std::error_code ec;
    fs::remove(fs::u8path(path), ec);
  }
};

DiskFileSystem disk;
FileSystem* current = &disk;

}  // namespace

FileSystem& FileSystem::Current() { return *current; }

FileSystem* FileSystem::Install(FileSystem* fileSystem) {
  FileSystem* previous = current;
  current = fileSystem ? fileSystem : &disk;
  return previous;
}

FileSystem& FileSystem::Disk() { return disk; }
