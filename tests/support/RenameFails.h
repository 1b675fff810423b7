#pragma once

#include <string>

#include "support/DiskExcept.h"

// The disk, except that no file can take another's place: every save that
// replaces a file fails at its last step.
class RenameFails final : public DiskExcept {
 public:
  bool Rename(const std::string&, const std::string&, std::string&) override { return false; }
};
