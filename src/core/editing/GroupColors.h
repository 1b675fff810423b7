#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

class AbsGroup;
class AbsElement;
class LineElement;
class PanelElement;
class JointElement;

using GroupColor = std::array<float, 3>;

// Gives every group of the list its display colour: with n groups each of
// red, green and blue starts at 1, 0.5 and 0 and grows by 1/n per group,
// wrapping to 0 once above 1 (32-bit float arithmetic throughout).
void AssignGroupColors(const std::vector<AbsGroup*>& groups);

// The colour of the first shown group (in list order) that holds a member
// of the element's name; false, colour untouched, when none does.
bool GetLineElementGroupColor(const std::vector<AbsGroup*>& groups, const LineElement& element, GroupColor& colour);
bool GetPanelElementGroupColor(const std::vector<AbsGroup*>& groups, const PanelElement& element, GroupColor& colour);
bool GetJointElementGroupColor(const std::vector<AbsGroup*>& groups, const JointElement& element, GroupColor& colour);

// The same answers for a whole frame: built once from the shown groups, so
// that drawing costs one hash lookup per element rather than a walk over
// every group's members.
class GroupColorMap {
 public:
  explicit GroupColorMap(const std::vector<AbsGroup*>& groups);
  const GroupColor* Line(const AbsElement& element) const { return Find(lines_, element); }
  const GroupColor* Panel(const AbsElement& element) const { return Find(panels_, element); }
  const GroupColor* Joint(const AbsElement& element) const { return Find(joints_, element); }
  bool Empty() const { return lines_.empty() && panels_.empty() && joints_.empty(); }

 private:
  using Map = std::unordered_map<std::string, GroupColor>;
  static const GroupColor* Find(const Map& map, const AbsElement& element);
  Map lines_, panels_, joints_;
};
