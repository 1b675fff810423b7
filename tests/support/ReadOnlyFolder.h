#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "support/DiskExcept.h"

// The disk, except that one folder takes no new file, as a read-only folder
// does for any user but the super-user (under whom the tests run). Install
// it with FileSystem::Install and put the disk back afterwards.
class ReadOnlyFolder final : public DiskExcept {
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

 private:
  std::string folder;
};
