#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A file in the temporary directory, named by `stem`, the process id and
// `extension`, that holds `text` while the object lives. It goes with the
// object, together with the echo log a read leaves beside it.
class BenchFile {
 public:
  BenchFile(const std::string& stem, const std::string& extension, const std::string& text)
      : path(std::filesystem::temp_directory_path() / (stem + std::to_string(::getpid()) + extension)) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  ~BenchFile() {
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "_echo");
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;

  std::string Path() const { return path.string(); }

 private:
  std::filesystem::path path;
};
