#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "editing/FileSystem.h"

// The disk, for a test's file system that differs from it in one or two
// operations: every operation goes to the disk until the test's own class
// overrides it.
class DiskExcept : public FileSystem {
 public:
  std::unique_ptr<std::ostream> Create(const std::string& path, const KeptAttributes* keep,
                                       std::string& cause) override {
    return Disk().Create(path, keep, cause);
  }
  bool Close(std::ostream& out, const std::string& path, bool durable, std::string& cause) override {
    return Disk().Close(out, path, durable, cause);
  }
  bool Rename(const std::string& from, const std::string& to, std::string& cause) override {
    return Disk().Rename(from, to, cause);
  }
  void Remove(const std::string& path) override { Disk().Remove(path); }
};
