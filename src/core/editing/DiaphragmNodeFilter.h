#pragma once

#include <vector>

class Node;

// Candidates for the master node of a new rigid diaphragm: the in-plane
// selected nodes that belong to no constraint yet.
class DiaphragmNodeFilter {
 public:
  // Removes from `nodes` every node that already belongs to a constraint;
  // the others keep their order.
  static void RemoveConstrained(std::vector<Node*>& nodes);
  // True when the prime nodes of the working plane stand at two or more
  // distinct X coordinates, so that a floor can be spanned.
  static bool PlaneHasTwoDistinctX();
};
