/*
 * Sorts the tags of a pick into one map per object kind in a single pass over its names.
 */
#include "pick/PickedNames.h"

Selection::PickedNames ToPickedNames(const PickNameSet& names) {
  Selection::PickedNames picked;
  // Indexed by kind, so this order fixes which map a kind number fills.
  std::map<int, std::string>* maps[kSelectableKindCount] = {
      &picked.lineElements, &picked.panelElements, &picked.jointElements, &picked.areas,
      &picked.nodes};
  const int limit = names.NameLimit();
  for (int name = 1; name < limit; ++name) {
    const int kind = names.KindOf(name);
    if (kind < 0 || kind >= kSelectableKindCount) continue;
    std::map<int, std::string>& map = *maps[kind];
    // Names rise, so each entry goes to the end of its map.
    map.emplace_hint(map.end(), name, std::string(names.TagOf(name, kind)));
  }
  return picked;
}
