#pragma once

#include <utility>
#include <vector>

class AREA;
class Node;

// Load areas that would stand on the four corner places of another: each
// carries its floor's load, so two on the same places load the floor twice.
// The corners are compared by their places (coordinates as the model keeps
// them), whatever nodes stand there, in any order.

// The listed AREA whose four corners stand at the places of `corners`, null
// when none does. Only the areas of the nodes at one of the places are
// asked.
const AREA* AreaAtPlacesOf(const std::vector<Node*>& corners);

// Two listed AREAs whose corners would stand at the same four places once
// the nodes `moved` have moved by (dx, dy, dz), one of them at least with a
// moved corner: the one not moved (or the first met) and the other. Nulls
// when there are none. Only the areas with a moved corner and those of the
// nodes standing at their new places are asked.
std::pair<const AREA*, const AREA*> AreasMovedOntoOneAnother(const std::vector<Node*>& moved, float dx, float dy,
                                                            float dz);
