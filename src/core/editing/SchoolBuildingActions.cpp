#include "editing/SchoolBuildingActions.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "editing/Selection.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "properties/SectionFlyweight.h"
#include "util/UserPort.h"

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

bool ChangeSelectedSchoolSections(const Selection& selection, SchoolSectionChange change,
                                  const std::function<void()>& clearHistory) {
  const std::vector<LineElement*>& elements = selection.whole.lineElements;
  if (elements.empty()) return false;
  if (clearHistory) clearHistory();
  if (!UserPort::Current().Confirm("Do you want to modify the RC Section?", "Please note")) return false;
  // Both changes give the same section on a second call, so a section
  // shared by many selected elements is treated once, at its first element.
  // The sections are read in a tight pass first: with many elements that
  // pass is bound by memory, and it keeps many reads in flight.
  std::vector<SectionFlyweight*> carried(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) carried[i] = elements[i]->GetSection();
  std::unordered_set<SectionFlyweight*> treated;
  SectionFlyweight* last = nullptr;
  for (SectionFlyweight* section : carried) {
    if (!section || section == last) continue;
    last = section;
    if (!treated.insert(section).second) continue;
    if (change == SchoolSectionChange::Elastic)
      section->MakeElastic();
    else
      section->RemoveShearFailure();
  }
  return true;
}

bool RestoreSchoolParentSections(const std::string& stem, ElementDB& elements) {
  UserPort& user = UserPort::Current();
  if (stem.empty()) {
    user.Notify(kSaveAsInputFirst);
    return false;
  }
  if (!user.Confirm("Return to the original state without the setting of Hinge Properties?", "Please note!"))
    return false;
  elements.RestoreParentSections();
  user.Notify("Restore Successfully!");
  return true;
}

std::string TraskelFilePath(const std::string& stem, const char* name) {
  const std::size_t slash = stem.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return stem.substr(0, start) + Upper(stem.substr(start)) + name + ".txt";
}

bool OpenTraskelFile(const std::string& stem, const char* name, const std::function<void(const std::string&)>& open) {
  const std::string path = TraskelFilePath(stem, name);
  std::error_code error;
  std::string found;
  if (fs::is_regular_file(path, error)) {
    found = path;
  } else {
    // The files come from a program that may spell the name otherwise; a
    // name equal but for letter case in the same folder is the file.
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string wanted = Upper(target.filename().string());
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      if (Upper(it->path().filename().string()) != wanted) continue;
      if (!it->is_regular_file(error)) continue;
      found = (target.has_parent_path() ? (folder / it->path().filename()) : it->path().filename()).string();
      break;
    }
  }
  if (found.empty()) {
    UserPort::Current().Notify(path + "  does not exist!");
    return false;
  }
  if (open) open(found);
  return true;
}
