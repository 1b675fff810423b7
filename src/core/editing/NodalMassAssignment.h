#pragma once

#include <string>
#include <vector>

#include "editing/NodalLoadAssignment.h"

class Node;

// What the six mass fields UX … RZ show: the masses of the one selected
// node when it has some, otherwise "0." six times. True when they are a
// node's masses.
bool ShowNodalMass(const std::vector<Node*>& nodes, NodalLoadFields& fields);

// The lumped-mass dialog's OK, all or nothing: a text that does not convert
// shows "Invalid Value" and no node changes (false). Otherwise every node
// the store still lists gets the six values (an empty text is 0); six zeros
// leave it without mass.
bool ApplyNodalMass(const std::vector<Node*>& nodes, const NodalLoadFields& fields);
