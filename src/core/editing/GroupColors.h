#pragma once

#include <array>
#include <string>
#include <cstdint>
#include <string_view>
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
// every group's members. The map refers to the members' names: it is meant
// to live for one paint, while no element is renamed or freed.
class GroupColorMap {
 public:
  GroupColorMap() = default;
  explicit GroupColorMap(const std::vector<AbsGroup*>& groups) { Build(groups); }
  // Refills the map from the shown groups, keeping the storage of earlier
  // builds (a view that keeps its map allocates nothing once it is warm).
  void Build(const std::vector<AbsGroup*>& groups);
  const GroupColor* Line(const AbsElement& element) const { return lines_.Find(element); }
  const GroupColor* Panel(const AbsElement& element) const { return panels_.Find(element); }
  const GroupColor* Joint(const AbsElement& element) const { return joints_.Find(element); }
  bool Empty() const { return lines_.Empty() && panels_.Empty() && joints_.Empty(); }

 private:
  // An open-addressing table from element name to colour in two flat
  // arrays; the first entry of a name stays.
  class Table {
   public:
    void Reset(std::size_t names);
    void Add(const std::string& name, const GroupColor& colour);
    const GroupColor* Find(const AbsElement& element) const;
    bool Empty() const { return entries_.empty(); }

   private:
    struct Entry {
      std::string_view name;
      GroupColor colour;
    };
    // Per slot the upper 32 bits of the name's hash and the entry's index
    // + 1 (0: free), so that a probe reads an entry only on a likely match;
    // a power of two long.
    std::vector<std::uint64_t> slots_;
    std::vector<Entry> entries_;
  };
  Table lines_, panels_, joints_;
};
