#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "editing/FileSystem.h"

// The disk, except that one folder takes no new file, as a read-only folder
// does for any user but the super-user (under whom the tests run). Install
// it with FileSystem::Install and put the disk back afterwards.
class ReadOnlyFolder final : public FileSystem {
 public:
  explicit ReadOnlyFolder(std::string folder) : folder(std::move(folder)) {
    if (!this->folder.empty() && this->folder.back() != '/') this->folder += '/';
  }
  std::unique_ptr<std::ostream> Create(const std::string& path, const KeptAttributes* keep,
                                       std::string& cause) override {
    if (path.rfind(folder, 0) == 0 && path.find('/', folder.size()) == std::string::npos) {
      cause = "Permission denied";
      return nullptr;
    }
    return Disk().Create(path, keep, cause);
  }
  bool Close(std::ostream& out, const std::string& path, bool durable, std::string& cause) override {
    return Disk().Close(out, path, durable, cause);
  }
  bool Rename(const std::string& from, const std::string& to, std::string& cause) override {
    return Disk().Rename(from, to, cause);
  }
  void Remove(const std::string& path) override { Disk().Remove(path); }

 private:
  std::string folder;
};
