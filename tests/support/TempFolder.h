#pragma once

#include <filesystem>
#include <string>

#include "support/TestFiles.h"

// A fresh, empty folder from MakeTempFolder, removed with everything in it
// when the object goes. It is the folder's path, so that `folder / name` and
// `folder.string()` read as they do for a path.
class TempFolder : public std::filesystem::path {
 public:
  explicit TempFolder(const std::string& prefix) : std::filesystem::path(MakeTempFolder(prefix)) {}
  ~TempFolder() { RemoveTempFolder(*this); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes `text` as it is to `name` in the folder; returns its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = *this / name;
    Spit(file, text);
    return file.string();
  }
};
