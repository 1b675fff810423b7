#include "editing/GroupColors.h"

#include <functional>

#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"
#include "properties/AbsGroup.h"

void AssignGroupColors(const std::vector<AbsGroup*>& groups) {
  if (groups.empty()) return;
  const float step = 1.0f / static_cast<float>(groups.size());
  float rgb[3] = {1.0f, 0.5f, 0.0f};
  for (AbsGroup* group : groups) {
    for (float& c : rgb) {
      c = c + step;
      if (c > 1.0f) c = 0.0f;
    }
    group->DisplayColor = {rgb[0], rgb[1], rgb[2]};
  }
}

namespace {

template <class Element, class Members>
bool FirstGroupColor(const std::vector<AbsGroup*>& groups, const Element& element, Members members,
                     GroupColor& colour) {
  for (const AbsGroup* group : groups)
    for (const Element* member : members(*group))
      if (member->Name() == element.Name()) {
        colour = group->DisplayColor;
        return true;
      }
  return false;
}

}  // namespace

bool GetLineElementGroupColor(const std::vector<AbsGroup*>& groups, const LineElement& element, GroupColor& colour) {
  return FirstGroupColor(groups, element, [](const AbsGroup& g) -> const auto& { return g.LineElements(); }, colour);
}

bool GetPanelElementGroupColor(const std::vector<AbsGroup*>& groups, const PanelElement& element, GroupColor& colour) {
  return FirstGroupColor(groups, element, [](const AbsGroup& g) -> const auto& { return g.Panels(); }, colour);
}

bool GetJointElementGroupColor(const std::vector<AbsGroup*>& groups, const JointElement& element, GroupColor& colour) {
  return FirstGroupColor(groups, element, [](const AbsGroup& g) -> const auto& { return g.Joints(); }, colour);
}

GroupColorMap::GroupColorMap(const std::vector<AbsGroup*>& groups) {
  std::size_t lines = 0, panels = 0, joints = 0;
  for (const AbsGroup* group : groups) {
    lines += group->LineElements().size();
    panels += group->Panels().size();
    joints += group->Joints().size();
  }
  lines_.Reserve(lines);
  panels_.Reserve(panels);
  joints_.Reserve(joints);
  // In list order, the first shown group of a name keeps it.
  for (const AbsGroup* group : groups) {
    for (const LineElement* e : group->LineElements()) lines_.Add(e->Name(), group->DisplayColor);
    for (const PanelElement* e : group->Panels()) panels_.Add(e->Name(), group->DisplayColor);
    for (const JointElement* e : group->Joints()) joints_.Add(e->Name(), group->DisplayColor);
  }
}

void GroupColorMap::Table::Reserve(std::size_t names) {
  if (names == 0) return;
  std::size_t size = 16;
  while (size < 2 * names) size *= 2;
  slots_.assign(size, 0);
  entries_.reserve(names);
}

void GroupColorMap::Table::Add(const std::string& name, const GroupColor& colour) {
  const std::size_t hash = std::hash<std::string_view>{}(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint32_t slot = slots_[at];
    if (slot == 0) {
      entries_.push_back({name, hash, colour});
      slots_[at] = static_cast<std::uint32_t>(entries_.size());
      return;
    }
    const Entry& entry = entries_[slot - 1];
    if (entry.hash == hash && entry.name == name) return;
  }
}

const GroupColor* GroupColorMap::Table::Find(const AbsElement& element) const {
  if (entries_.empty()) return nullptr;
  const std::string_view name = element.Name();
  const std::size_t hash = std::hash<std::string_view>{}(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint32_t slot = slots_[at];
    if (slot == 0) return nullptr;
    const Entry& entry = entries_[slot - 1];
    if (entry.hash == hash && entry.name == name) return &entry.colour;
  }
}
