/*
 * Implements element groups and the registry that makes, finds, lists and writes them. Creation
 * goes through Append, which puts a group both into `owned`, which controls its lifetime, and into
 * `groups`, which controls its visibility. Removal touches only `groups`, and DestroyUnlisted
 * later brings `owned` back in line with it.
 */
#include "properties/AbsGroup.h"

#include <utility>

#include "util/ListLines.h"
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

// Does not check for duplicates; callers look the name up first, which keeps names unique.
AbsGroup* GroupRegistry::Append(const std::string& name) {
  owned.push_back(MakeGroup(name));
  AbsGroup* group = owned.back().get();
  groups.Append(group, name);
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
  // Tested after the lookup, so a group that AddGroup made under the name "0" is still found.
  if (name == "0") return nullptr;
  return Append(name);
}

AbsGroup* GroupRegistry::FindGroup(const std::string& name) const { return groups.First(name); }

std::vector<AbsGroup*> GroupRegistry::GetGroups(const std::string& name) const {
  if (name == "All Groups") return groups.Items();
  std::vector<AbsGroup*> result;
  if (AbsGroup* group = FindGroup(name)) result.push_back(group);
  return result;
}

std::vector<std::string> GroupRegistry::GetGroupNames() const {
  std::vector<std::string> names;
  names.reserve(groups.size());
  for (const AbsGroup* group : groups.Items()) names.push_back(group->Name());
  return names;
}

void GroupRegistry::RemoveGroup(const std::string& name) {
  AbsGroup* group = groups.First(name);
  if (!group) {
    UserPort::Current().Notify("Not Found");
    return;
  }
  // Only line elements block the removal; panels and joints are not looked at.
  if (!group->LineElements().empty()) {
    UserPort::Current().Notify("It has observers!");
    return;
  }
  groups.Remove(group, name);
}

void GroupRegistry::Clear() { groups.Clear(); }

// With A and B owned and B removed from the list, this destroys B and keeps A. Links to B must be
// gone by then.
void GroupRegistry::DestroyUnlisted() {
  std::erase_if(owned,
                [this](const std::unique_ptr<AbsGroup>& group) { return !groups.Contains(group.get()); });
}

void GroupRegistry::Write(std::ostream& os) const {
  // As many lines as a reader takes whole: the reader adds the groups of
  // every line of the keyword.
  ListLines lines(keyword, 1, true);
  for (const AbsGroup* group : groups.Items()) lines.Add(group->Name());
  lines.Write(os);
}
