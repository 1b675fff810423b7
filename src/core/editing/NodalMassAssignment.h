#pragma once

#include <string>
#include <vector>

#include "editing/NodalLoadAssignment.h"

class Node;

// What the six mass fields UX … RZ show: the mass every selected node has
// in that direction (none counts as 0), blank where they differ; "0." six
// times with no node. True when one node is selected and has masses.
bool ShowNodalMass(const std::vector<Node*>& nodes, NodalLoadFields& fields);

// The captions of the six mass fields, as the user's message names them.
inline constexpr NodeFieldLabels kNodalMassLabels = {"mass UX", "mass UY", "mass UZ",
                                                     "moment of inertia RX", "moment of inertia RY",
                                                     "moment of inertia RZ"};

// The lumped-mass dialog's OK, all or nothing: a text that does not convert
// is named (ReadNodeFields) and no node changes (false). Otherwise every
// node the store still lists gets the values of the fields the user changed
// (an emptied field is 0) and keeps its own where a field was left as shown;
// six zeros leave it without mass.
bool ApplyNodalMass(const std::vector<Node*>& nodes, const NodalLoadFields& fields);
