/*
 * Gives tests their scratch folders and moves whole files between disk and strings, byte for byte.
 * A folder's name joins the process id with a shared atomic counter, so calls within one process
 * never get the same name.
 */
#include "support/TestFiles.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

fs::path MakeTempFolder(const std::string& prefix) {
  static std::atomic<int> serial{0};
  const fs::path folder =
      fs::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  RemoveTempFolder(folder);
  fs::create_directories(folder);
  return folder;
}

void RemoveTempFolder(const fs::path& folder) {
  std::error_code ec;
  // The folder comes first: without the owner's permissions it could not be listed.
  fs::permissions(folder, fs::perms::owner_all, ec);
  // Each entry gets its permissions back before the iteration descends into it.
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    fs::permissions(entry.path(), fs::perms::owner_all, ec);
  fs::remove_all(folder, ec);
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Spit(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

bool HasTemporaryFile(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const std::string suffix = ".saving~";
    // The length test must come first: for a one-letter name, 1 - 8 would wrap round to a huge
    // unsigned position.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  }
  return false;
}
