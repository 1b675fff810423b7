/*
 * Builds the names of result files from a stem and finds the matching file on disk. A caller makes
 * the stem, builds a name from it and passes that to the search, whose answer is the path to open.
 * No state is kept between calls.
 */
#include "results/ResultFileNames.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

// Only "/" ends the folder part: "runs/Frame1a" becomes "runs/FRAME1A". Bytes outside a to z, such
// as those of accented letters, stay as they are.
std::string ResultStem(const std::string& inputStem) {
  std::string stem = inputStem;
  const std::size_t slash = stem.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  for (std::size_t i = start; i < stem.size(); ++i) stem[i] = UpperAscii(stem[i]);
  return stem;
}

std::string HeaderFileName(const std::string& stem) { return stem + kHeaderExtension; }

std::string HistoryFileName(const std::string& stem, const std::string& extension, int part) {
  return part == 0 ? stem + extension : stem + extension + std::to_string(part);
}

// A direction outside 0 to 2 gives the ".SectionX" name, so the table is never read out of bounds.
std::string SectionFileName(const std::string& stem, int direction) {
  static const char* const kDirections[] = {".SectionX", ".SectionY", ".SectionZ"};
  return stem + kDirections[direction < 0 || direction > 2 ? 0 : direction];
}

std::string ModeShapeFileName(const std::string& projectPath) {
  // The point stays: "runs/a.ipt" has 10 characters, 7 are kept, and the name is
  // "runs/a.showMode".
  const std::size_t keep = projectPath.size() >= 3 ? projectPath.size() - 3 : 0;
  return projectPath.substr(0, keep) + "showMode";
}

std::string FindResultFile(const std::string& name) {
  if (name.empty()) return {};
  if (IsRegularFile(name)) return name;

  const fs::path wanted(name);
  const std::string wantedName = wanted.filename().string();
  if (wantedName.empty()) return {};
  // A bare name has no parent path, so the current folder is searched.
  const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return {};
  std::string best;
  bool found = false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string candidate = it->path().filename().string();
    if (!SameIgnoringAsciiCase(candidate, wantedName)) continue;
    // Directory order is unspecified; keeping the smallest name makes the choice repeatable.
    if (found && candidate >= best) continue;
    if (!IsRegularFile(it->path())) continue;
    best = candidate;
    found = true;
  }
  if (!found) return {};
  return wanted.has_parent_path() ? (wanted.parent_path() / best).string() : best;
}

std::string DoesNotExistMessage(const std::string& name) { return name + "  does not exist!"; }
std::string DoesNotMatchMessage(const std::string& name) { return name + "  does not match the model!"; }
std::string IsIncompleteMessage(const std::string& name) { return name + "  is incomplete!"; }
