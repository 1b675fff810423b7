#pragma once

#include <string>
#include <vector>

#include "editing/NodalLoadAssignment.h"

class Node;

// What the six mass fields UX … RZ show: the masses of the one selected
// node when it has some, otherwise "0." six times. True when they are a
// node's masses.
bool ShowNodalMass(const std::vector<Node*>& nodes, NodalLoadFields& fields);

// The captions of the six mass fields, as the user's message names them.
inline constexpr NodeFieldLabels kNodalMassLabels = {"mass UX", "mass UY", "mass UZ",
                                                     "moment of inertia RX", "moment of inertia RY",
                                                     "moment of inertia RZ"};

// The lumped-mass dialog's OK, all or nothing: a text that does not convert
// is named (ReadNodeFields) and no node changes (false). Otherwise every node
// the store still lists gets the six values (an empty text is 0); six zeros
// leave it without mass.
bool ApplyNodalMass(const std::vector<Node*>& nodes, const NodalLoadFields& fields);
