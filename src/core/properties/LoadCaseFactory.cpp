#include "properties/LoadCaseFactory.h"

#include <algorithm>

#include "util/UserPort.h"

LoadCaseFactory* LoadCaseFactory::Instance() {
  static LoadCaseFactory* instance = new LoadCaseFactory();
  return instance;
}

LoadCase* LoadCaseFactory::Make(const std::string& name) {
  owned.push_back(std::make_unique<LoadCase>(name));
  LoadCase* lc = owned.back().get();
  loadCases.push_back(lc);
  byName[name].push_back(lc);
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
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second.front();
}

void LoadCaseFactory::RemoveLoadCase(const std::string& name) {
  auto it = byName.find(name);
  if (it == byName.end()) {
    UserPort::Current().Notify("Not Found");
    return;
  }
  LoadCase* lc = it->second.back();
  it->second.pop_back();
  if (it->second.empty()) byName.erase(it);
  loadCases.erase(std::find(loadCases.rbegin(), loadCases.rend(), lc).base() - 1);
}

void LoadCaseFactory::Clear() {
  loadCases.clear();
  byName.clear();
}

bool LoadCaseFactory::IsListed(const LoadCase* lc) const {
  auto it = byName.find(lc->Name());
  return it != byName.end() && std::find(it->second.begin(), it->second.end(), lc) != it->second.end();
}

void LoadCaseFactory::DestroyUnlisted() {
  std::erase_if(owned, [this](const std::unique_ptr<LoadCase>& lc) { return !IsListed(lc.get()); });
}

void LoadCaseFactory::Write(std::ostream& os) const {
  os << "GUI_LoadCase  ";
  for (const LoadCase* lc : loadCases) os << lc->Name() << "  ";
  os << "\n";
  os << "GUI_AREA_LOAD_ASSIGNED_TYPE  " << areaLoadMode << "\n";
}

std::vector<std::string> LoadCaseFactory::GetLoadCaseNames() const {
  std::vector<std::string> names;
  names.reserve(loadCases.size());
  for (const LoadCase* lc : loadCases) names.push_back(lc->Name());
  return names;
}
