/*
 * Rewrites the caller's list in place, choosing by its old size; with two or more groups
 * `assigned` goes unused.
 */
#include "editing/ShownGroups.h"

#include "editing/GroupColors.h"
#include "properties/AbsGroup.h"

void UpdateShownGroups(std::vector<AbsGroup*>& shown, const GroupRegistry& registry, AbsGroup* assigned) {
  if (shown.size() < 2) {
    shown.clear();
    if (assigned) shown.push_back(assigned);
  } else {
    shown = registry.Groups();
  }
  AssignGroupColors(shown);
}
