/*
 * Makes load cases on demand and finds them by name through an ordered list, while a separate
 * vector owns them. AddLoadCase and GetLoadCase search first and call Make only on a miss. Removal
 * leaves the object in the vector until DestroyUnlisted compares the vector with the list.
 */
#include "properties/LoadCaseFactory.h"

#include "util/FileLineLimits.h"
#include "util/UserPort.h"

LoadCaseFactory* LoadCaseFactory::Instance() {
  static LoadCaseFactory* instance = new LoadCaseFactory();
  return instance;
}

LoadCase* LoadCaseFactory::Make(const std::string& name) {
  owned.push_back(std::make_unique<LoadCase>(name));
  // The raw pointer stays valid when the vector grows, because only the unique_ptr objects move.
  LoadCase* lc = owned.back().get();
  loadCases.Append(lc, name);
  return lc;
}

void LoadCaseFactory::AddLoadCase(const std::string& name) {
  if (!FindLoadCase(name)) Make(name);
}

LoadCase* LoadCaseFactory::GetLoadCase(const std::string& name) {
  if (LoadCase* lc = FindLoadCase(name)) return lc;
  return Make(name);
}

LoadCase* LoadCaseFactory::FindLoadCase(const std::string& name) const {
  return loadCases.First(name);
}

void LoadCaseFactory::RemoveLoadCase(const std::string& name) {
  // Takes the last match, whereas lookups return the first.
  LoadCase* lc = loadCases.Last(name);
  if (!lc) {
    UserPort::Current().Notify("Not Found");
    return;
  }
  loadCases.Remove(lc, name);
}

void LoadCaseFactory::Clear() { loadCases.Clear(); }

void LoadCaseFactory::DestroyUnlisted() {
  std::erase_if(owned,
                [this](const std::unique_ptr<LoadCase>& lc) { return !loadCases.Contains(lc.get()); });
}

void LoadCaseFactory::Write(std::ostream& os) const {
  // The names go on as many lines as a reader takes whole (at most 1999
  // characters and 500 words each): the reader adds the names of every
  // such line, and one line for all of many load cases would be cut.
  const std::string keyword = "GUI_LoadCase  ";
  std::string line = keyword;
  // The keyword counts as the first word, so a limit of 500 words leaves room for 499 names.
  std::size_t words = 1;
  for (const LoadCase* lc : loadCases.Items()) {
    const std::string& name = lc->Name();
    // The 2 covers the blanks after the name. Requiring words > 1 means an overlong name still
    // goes on a line of its own, and no line with the bare keyword is put out before it.
    if (words > 1 && (line.size() + name.size() + 2 > kFileLineCharacters || words + 1 > kFileLineWords)) {
      os << line << "\n";
      line = keyword;
      words = 1;
    }
    line += name;
    line += "  ";
    ++words;
  }
  // Writes the line still being filled, which is the bare keyword when no case is listed.
  os << line << "\n";
  os << "GUI_AREA_LOAD_ASSIGNED_TYPE  " << areaLoadMode << "\n";
}

std::vector<std::string> LoadCaseFactory::GetLoadCaseNames() const {
  std::vector<std::string> names;
  names.reserve(loadCases.size());
  for (const LoadCase* lc : loadCases.Items()) names.push_back(lc->Name());
  return names;
}
