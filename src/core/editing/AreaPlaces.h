#pragma once

#include <array>
#include <unordered_set>
#include <utility>
#include <vector>

class AREA;
class Node;

// Load areas that would stand on the four corner places of another: each
// carries its floor's load, so two on the same places load the floor twice.
// The corners are compared by their places (coordinates as the model keeps
// them), whatever nodes stand there, in any order.
//
// And load areas whose plan would no longer enclose a floor: its load is
// q times the plan area, so an AREA folded to no area loses its load
// without a word, and one whose edges cross is measured as if it did not.

// The listed AREA whose four corners stand at the places of `corners`, null
// when none does. Only the areas of the nodes at one of the places are
// asked.
const AREA* AreaAtPlacesOf(const std::vector<Node*>& corners);

// What is wrong with the plan (X-Z) of four corners taken in perimeter
// order: nothing, two of them at one place, all of them on one line (no
// area), or edges that cross or touch one another (a bow-tie, a corner on
// an edge it does not end). Places closer than a millionth of the corners'
// extent count as one; an area below a millionth of the extent's square as
// none.
enum class AreaPlanFault { kNone, kTwoCornersAtOnePlace, kNoArea, kCrossedEdges };
AreaPlanFault PlanFaultOf(const std::vector<Node*>& corners);

// The listed AREAs a move of nodes by (dx, dy, dz) reshapes (those with a
// moved corner), found once from the areas of the moved nodes, and what the
// move would make of them. Only these and the areas of the nodes standing
// at their new places are asked, never the list of all AREAs.
class AreasOfAMove {
 public:
  AreasOfAMove(const std::vector<Node*>& moved, float dx, float dy, float dz);

  // Those that enclose a floor in plan now and would not after the move,
  // in the order they are met, each with what would be wrong. An AREA that
  // already encloses none (a wall's AREA, one read so from a file) is no
  // fault of the move.
  std::vector<std::pair<const AREA*, AreaPlanFault>> Folded() const;
  // Two listed AREAs whose corners would stand at the same four places
  // after the move, one of them at least with a moved corner: the one not
  // moved (or the first met) and the other. Nulls when there are none.
  std::pair<const AREA*, const AREA*> OntoOneAnother() const;

 private:
  bool Moves(const Node* node) const { return movedNodes.count(node) != 0; }
  // Where a node stands after the move, as the move computes it.
  std::array<float, 3> PlaceAfter(const Node* node) const;

  std::unordered_set<const Node*> movedNodes;
  float dx, dy, dz;
  // The listed areas with four corners and a moved one, in the order met.
  std::vector<const AREA*> reshaped;
};
