#include "editing/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class DiskFileSystem final : public FileSystem {
 public:
  std::unique_ptr<std::ostream> Create(const std::string& path) override {
    auto out = std::make_unique<std::ofstream>(fs::u8path(path), std::ios::binary | std::ios::trunc);
    if (!*out) return nullptr;
    return out;
  }

  bool Close(std::ostream& out, const std::string& path) override {
    out.flush();
    bool ok = static_cast<bool>(out);
    if (auto* file = dynamic_cast<std::ofstream*>(&out)) {
      file->close();
      ok = ok && !file->fail();
    }
    if (!ok) return false;
    // The text reaches the disk before the file takes the place of the old
    // one, so that a crash right after the rename leaves a whole file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
  }

  bool Rename(const std::string& from, const std::string& to) override {
    std::error_code ec;
    fs::rename(fs::u8path(from), fs::u8path(to), ec);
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
