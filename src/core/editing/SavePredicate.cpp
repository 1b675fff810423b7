/*
 * Decides whether a project can be saved in place, asking the disk only when both views are open.
 */
#include "editing/SavePredicate.h"

#include <filesystem>
#include <system_error>

bool ProjectFileExists(const std::string& path) {
  if (path.empty()) return false;
  // Passing ec makes a failed query, such as an unreadable folder, count as no file instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
}

bool CanSaveProject(const std::string& projectPath, bool planeViewOpen, bool view3DOpen) {
  return planeViewOpen && view3DOpen && ProjectFileExists(projectPath);
}
