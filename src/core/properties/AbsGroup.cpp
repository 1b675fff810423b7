#include "properties/AbsGroup.h"

#include <algorithm>
#include <utility>

#include "util/UserPort.h"

AbsGroup::AbsGroup(std::string name) : name(std::move(name)) {}

void AbsGroup::AddLineElement(LineElement* e) { lineElements.Add(e); }
void AbsGroup::RemoveLineElement(LineElement* e) { lineElements.Remove(e); }
void AbsGroup::AddPanel(PanelElement* p) { panels.Add(p); }
void AbsGroup::RemovePanel(PanelElement* p) { panels.Remove(p); }
void AbsGroup::AddJoint(JointElement* j) { joints.Add(j); }
void AbsGroup::RemoveJoint(JointElement* j) { joints.Remove(j); }

GroupRegistry::GroupRegistry(std::string keyword, std::string duplicateNotice)
    : keyword(std::move(keyword)), duplicateNotice(std::move(duplicateNotice)) {}

AbsGroup* GroupRegistry::Append(const std::string& name) {
  owned.push_back(MakeGroup(name));
  AbsGroup* group = owned.back().get();
  groups.push_back(group);
  byName.emplace(name, group);
  return group;
}

void GroupRegistry::AddGroup(const std::string& name) {
  if (FindGroup(name)) {
    if (!duplicateNotice.empty()) UserPort::Current().Notify(duplicateNotice);
    return;
  }
  Append(name);
}

AbsGroup* GroupRegistry::GetGroup(const std::string& name) {
  if (AbsGroup* group = FindGroup(name)) return group;
  if (name == "0") return nullptr;
  return Append(name);
}

AbsGroup* GroupRegistry::FindGroup(const std::string& name) const {
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

std::vector<AbsGroup*> GroupRegistry::GetGroups(const std::string& name) const {
  if (name == "All Groups") return groups;
  std::vector<AbsGroup*> result;
  if (AbsGroup* group = FindGroup(name)) result.push_back(group);
  return result;
}

std::vector<std::string> GroupRegistry::GetGroupNames() const {
  std::vector<std::string> names;
  names.reserve(groups.size());
  for (const AbsGroup* group : groups) names.push_back(group->Name());
  return names;
}

void GroupRegistry::RemoveGroup(const std::string& name) {
  auto it = byName.find(name);
  if (it == byName.end()) {
    UserPort::Current().Notify("Not Found");
    return;
  }
  AbsGroup* group = it->second;
  if (!group->LineElements().empty()) {
    UserPort::Current().Notify("It has observers!");
    return;
  }
  byName.erase(it);
  groups.erase(std::find(groups.begin(), groups.end(), group));
}

void GroupRegistry::Clear() {
  groups.clear();
  byName.clear();
}

void GroupRegistry::DestroyUnlisted() {
  std::erase_if(owned, [this](const std::unique_ptr<AbsGroup>& group) {
    auto it = byName.find(group->Name());
    return it == byName.end() || it->second != group.get();
  });
}

void GroupRegistry::Write(std::ostream& os) const {
  os << keyword;
  for (const AbsGroup* group : groups) os << group->Name() << "  ";
  os << "\n";
}
