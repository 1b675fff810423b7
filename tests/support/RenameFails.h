#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "editing/FileSystem.h"

// The disk, except that no file can take another's place: every save that
// replaces a file fails at its last step.
class RenameFails final : public FileSystem {
 public:
  std::unique_ptr<std::ostream> Create(const std::string& path, const KeptAttributes* keep,
                                       std::string& cause) override {
    return Disk().Create(path, keep, cause);
  }
  bool Close(std::ostream& out, const std::string& path, bool durable, std::string& cause) override {
    return Disk().Close(out, path, durable, cause);
  }
  bool Rename(const std::string&, const std::string&, std::string&) override { return false; }
  void Remove(const std::string& path) override { Disk().Remove(path); }
};
