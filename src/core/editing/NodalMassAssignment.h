#pragma once

#include <string>
#include <vector>

#include "editing/NodalLoadAssignment.h"

class Node;

// What the six mass fields UX … RZ show: the mass every selected node has
// in that direction (none counts as 0), blank where they differ; "0." six
// times with no node. True when one node is selected and has masses.
bool ShowNodalMass(const std::vector<Node*>& nodes, NodalLoadFields& fields);

// The lumped-mass dialog's OK, all or nothing: a text that does not convert
// shows "Invalid Value" and no node changes (false). Otherwise every node
// the store still lists gets the values of the fields the user changed (an
// emptied field is 0) and keeps its own where a field was left as shown;
// six zeros leave it without mass.
bool ApplyNodalMass(const std::vector<Node*>& nodes, const NodalLoadFields& fields);
