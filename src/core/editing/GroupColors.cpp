#include "editing/GroupColors.h"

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
  // emplace keeps the first entry of a name: the first shown group wins.
  for (const AbsGroup* group : groups) {
    for (const LineElement* e : group->LineElements()) lines_.emplace(e->Name(), group->DisplayColor);
    for (const PanelElement* e : group->Panels()) panels_.emplace(e->Name(), group->DisplayColor);
    for (const JointElement* e : group->Joints()) joints_.emplace(e->Name(), group->DisplayColor);
  }
}

const GroupColor* GroupColorMap::Find(const Map& map, const AbsElement& element) {
  if (map.empty()) return nullptr;
  const auto it = map.find(element.Name());
  return it == map.end() ? nullptr : &it->second;
}
