#pragma once

#include "editing/Selection.h"
#include "pick/PickNameSet.h"

// The names of kinds 0 to 4 of a pick, as the selection merges them: line
// elements, panels, joints, AREAs and nodes, each from pick name to tag.
Selection::PickedNames ToPickedNames(const PickNameSet& names);
