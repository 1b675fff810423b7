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
  // Removes the constrained nodes from `nodes`, the in-plane selection of
  // a story plane, and answers whether a diaphragm can be assigned to what
  // is left. Otherwise the user is told why in one message: no node of the
  // plane selected, every one of them already in a constraint, or the
  // plane's nodes all at one X coordinate.
  static bool KeepCandidates(std::vector<Node*>& nodes);
};
