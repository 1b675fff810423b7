#pragma once

#include <string>
#include <vector>

class Node;

// Moves every node of `primes`, then of `secondaries`, by the three
// increments given as texts. An increment that does not convert, or that a
// float cannot hold, moves nothing and is named to the user (false). The elements follow their nodes: the
// fixed-end forces of the line elements at moved nodes are computed again
// for their new length and axes, the load areas at moved nodes are measured
// again, and when the model holds load areas their loads are distributed
// again in `areaLoadMode`, so that what is saved is what a re-read gives;
// the user is told of the areas whose loads then reach no beam. A line
// element whose role (beam, column, brace) the move changes is filed in the
// list of its new role.
// Nothing is merged: a node moved onto another stays a node of its own. A
// move that would fold a load area in plan (two corners at one place, all
// on one line, edges crossing) or bring it onto the four corner places of
// another is refused, the area named, and nothing moves.
// True when the nodes were moved.
bool MoveNodes(const std::vector<Node*>& primes, const std::vector<Node*>& secondaries, const std::string& dx,
               const std::string& dy, const std::string& dz, const std::string& areaLoadMode);
