#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What can be picked in a view, by the kind of pick name it gets. Only
// kinds 0 to 4 take part in selection; 5 to 7 are named but never resolved.
enum PickKind {
  kPickLineElement = 0,
  kPickPanel = 1,
  kPickJoint = 2,
  kPickArea = 3,
  kPickNode = 4,
  kPickMass = 5,
  kPickSupport = 6,
  kPickConstraint = 7,
};

inline constexpr int kPickKindCount = 10;
// The kinds that a pick resolves into selected objects.
inline constexpr int kSelectableKindCount = 5;

// Ten maps, one per pick kind, from pick name to object tag. Pick names run
// 1, 2, 3, … over all kinds of one pass, so the maps are one flat table
// indexed by name that records each name's kind and tag.
class PickNameSet {
 public:
  // Empties every map; keeps the storage for the next pass.
  void Clear();
  // Enters (name, tag) into the map of `kind`. Names are entered in rising
  // order; a name may stand in one map only. The text of `tag` must outlive
  // the use of this set: the set keeps a view of it.
  void Add(int name, int kind, std::string_view tag);
  // Makes room for the names below `names` now, so that naming them later
  // allocates nothing.
  void Reserve(int names);
  // Takes `name` out of whatever map holds it.
  void Erase(int name);

  // The kind whose map holds `name`, or -1.
  int KindOf(int name) const;
  // The tag of `name` in the map of `kind`; empty when that map lacks it.
  std::string_view TagOf(int name, int kind) const;
  // The tags of `kind`'s map in name order.
  std::vector<std::string> Tags(int kind) const;
  // The number of entries of `kind`'s map.
  std::size_t Count(int kind) const;
  // One past the highest name the table has room for.
  int NameLimit() const { return used; }

 private:
  // Slots from `used` on are stale: kept only so that their storage serves
  // the next pass.
  int used = 0;
  std::vector<signed char> kinds;  // by name; -1 where no map holds it
  // By name: views of the tags the drawing named its objects with. A pick
  // reads them while the objects are alive (removed objects stay alive
  // until the model reset, and every pick names anew), and copying views
  // keeps the many passes of a window pick cheap on a large building.
  std::vector<std::string_view> tags;
};
