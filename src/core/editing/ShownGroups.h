#pragma once

#include <vector>

class AbsGroup;
class GroupRegistry;

// The list of shown groups after a group assignment of one kind (force or
// energy groups, `registry`): while it held fewer than two groups it becomes
// the group just assigned (`assigned`; empty when the assignment released
// the group), otherwise every group of the registry in order. The groups of
// the new list then get their display colours.
void UpdateShownGroups(std::vector<AbsGroup*>& shown, const GroupRegistry& registry, AbsGroup* assigned);
