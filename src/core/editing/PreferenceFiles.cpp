/*
 * Finds preference files in two folders and saves them in the user's one. An empty path means "no
 * such place" throughout: Join passes an empty folder on as an empty path, and IsFile answers
 * false to it. Saving goes through the same replacing write as project files.
 */
#include "editing/PreferenceFiles.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>

#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"

namespace {

std::string Join(const std::string& folder, const std::string& name) {
  // Without this an empty folder would make the name relative to the working directory.
  if (folder.empty()) return std::string();
  return (std::filesystem::path(folder) / name).string();
}

bool IsFile(const std::string& path) {
  std::error_code error;
  // With the error code the check does not throw; a path that cannot be examined counts as no
  // file.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Hands a finished text to the temporary-file save.
class TextWriter : public ModelFileWriter {
 public:
  explicit TextWriter(const std::string& text) : text(text) {}
  void Write(std::ostream& os, const std::string&) override {
    os.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

 private:
  // Only a reference is held, so the text must outlive the writer, as it does within Write.
  const std::string& text;
};

}  // namespace

PreferenceFiles::PreferenceFiles(std::string userFolder, std::string programFolder)
    : userFolder(std::move(userFolder)), programFolder(std::move(programFolder)) {}

std::string PreferenceFiles::DefaultUserFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return (std::filesystem::path(config) / "kelmir").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (std::filesystem::path(home) / ".config" / "kelmir").string();
  return std::string();
}

std::string PreferenceFiles::PathToRead(const std::string& name) const {
  const std::string user = Join(userFolder, name);
  if (IsFile(user)) return user;
  const std::string program = Join(programFolder, name);
  if (IsFile(program)) return program;
  return std::string();
}

bool PreferenceFiles::Write(const std::string& name, const std::string& text) const {
  if (userFolder.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(userFolder, error);
  // The outcome of the creation is judged here, by whether the folder is there afterwards.
  if (!std::filesystem::is_directory(userFolder, error)) return false;
  TextWriter writer(text);
  // The reason is dropped; the caller learns only that the write failed.
  std::string reason;
  return WriteProjectFile(Join(userFolder, name), writer, reason);
}
