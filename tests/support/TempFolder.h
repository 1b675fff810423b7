#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// A fresh, empty folder in the temporary directory, named by `prefix`, the
// process id and a serial number, and removed with everything in it when
// the object goes. It is the folder's path, so that `folder / name` and
// `folder.string()` read as they do for a path.
class TempFolder : public std::filesystem::path {
 public:
  explicit TempFolder(const std::string& prefix)
      : std::filesystem::path(std::filesystem::temp_directory_path() /
                              (prefix + std::to_string(::getpid()) + "_" + std::to_string(NextSerial()))) {
    std::error_code ignored;
    std::filesystem::remove_all(*this, ignored);
    std::filesystem::create_directories(*this);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(*this, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes `text` as it is to `name` in the folder; returns its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = *this / name;
    std::ofstream out(file, std::ios::binary);
    out << text;
    return file.string();
  }

 private:
  static int NextSerial() {
    static std::atomic<int> serial{0};
    return serial++;
  }
};
