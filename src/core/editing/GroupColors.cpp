/*
 * Gives groups their display colours and finds the colour an element takes from the first group in
 * the list that holds an element of its name. The three Get functions scan the groups on each
 * call, while GroupColorMap hashes the names once in Build and then answers from a table per
 * element kind. The map holds copies of the colours, so Build must run again after colours or
 * memberships change.
 */
#include "editing/GroupColors.h"

#include <functional>

#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"
#include "properties/AbsGroup.h"

// Each channel advances by 1/n and drops to 0 once it passes 1. With four groups the first gets
// (0, 0.75, 0.25) and the second (0.25, 1, 0.5): exactly 1 is kept.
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
  // Matches by name, not by pointer; without a match the caller's colour stays untouched.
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

void GroupColorMap::Build(const std::vector<AbsGroup*>& groups) {
  // Names shared between groups are counted repeatedly, so these are upper bounds, which suffices
  // because Add never grows a table.
  std::size_t lines = 0, panels = 0, joints = 0;
  for (const AbsGroup* group : groups) {
    lines += group->LineElements().size();
    panels += group->Panels().size();
    joints += group->Joints().size();
  }
  lines_.Reset(lines);
  panels_.Reset(panels);
  joints_.Reset(joints);
  // In list order, the first shown group of a name keeps it.
  for (const AbsGroup* group : groups) {
    for (const LineElement* e : group->LineElements()) lines_.Add(e->Name(), group->DisplayColor);
    for (const PanelElement* e : group->Panels()) panels_.Add(e->Name(), group->DisplayColor);
    for (const JointElement* e : group->Joints()) joints_.Add(e->Name(), group->DisplayColor);
  }
}

namespace {

// A slot holds the hash's upper half above the entry's index plus one, so 0 can mean empty.
std::uint64_t Tag(std::size_t hash) { return static_cast<std::uint64_t>(hash) & 0xFFFFFFFF00000000ull; }

}  // namespace

void GroupColorMap::Table::Reset(std::size_t names) {
  entries_.clear();
  if (names == 0) {
    slots_.clear();
    return;
  }
  // A power of two lets a mask replace the modulo, and at least half the slots stay empty, which
  // ends every probe. 20 names give 64 slots.
  std::size_t size = 16;
  while (size < 2 * names) size *= 2;
  slots_.assign(size, 0);
  entries_.reserve(names);
}

void GroupColorMap::Table::Add(const std::string& name, const GroupColor& colour) {
  const std::size_t hash = std::hash<std::string_view>{}(name);
  const std::uint64_t tag = Tag(hash);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint64_t slot = slots_[at];
    if (slot == 0) {
      entries_.push_back({name, colour});
      slots_[at] = tag | entries_.size();
      return;
    }
    if ((slot & 0xFFFFFFFF00000000ull) == tag && entries_[(slot & 0xFFFFFFFFu) - 1].name == name) return;
  }
}

const GroupColor* GroupColorMap::Table::Find(const AbsElement& element) const {
  // An empty table has no slots, so the mask below would be meaningless.
  if (entries_.empty()) return nullptr;
  const std::string_view name = element.Name();
  const std::size_t hash = std::hash<std::string_view>{}(name);
  const std::uint64_t tag = Tag(hash);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint64_t slot = slots_[at];
    if (slot == 0) return nullptr;
    if ((slot & 0xFFFFFFFF00000000ull) != tag) continue;
    const Entry& entry = entries_[(slot & 0xFFFFFFFFu) - 1];
    if (entry.name == name) return &entry.colour;
  }
}
