#include "editing/AreaPlaces.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_set>
#include <vector>

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

using Place = std::array<float, 3>;
using Places = std::array<Place, 4>;

// The places of four corners in a fixed order, so that two areas on the
// same places in another order compare equal.
template <class PlaceOf>
Places SortedPlaces(const Node* const (&corners)[4], const PlaceOf& placeOf) {
  Places places{};
  for (std::size_t k = 0; k < 4; ++k) places[k] = placeOf(corners[k]);
  std::sort(places.begin(), places.end());
  return places;
}

Place PlaceOfNode(const Node* node) { return {node->X(), node->Y(), node->Z()}; }

bool HasFourCorners(const AREA& area) { return area.node1 && area.node2 && area.node3 && area.node4; }

bool IsListed(const AREA* area) { return ElementDB::Instance()->areas.Contains(area); }

// A listed area with four corners, on the places `placeOf` gives them.
template <class PlaceOf>
bool StandsAt(const AREA* area, const Places& places, const PlaceOf& placeOf) {
  if (!IsListed(area) || !HasFourCorners(*area)) return false;
  const Node* const own[4] = {area->node1, area->node2, area->node3, area->node4};
  return SortedPlaces(own, placeOf) == places;
}

}  // namespace

// An area at the wanted places has a corner at the first of them: only the
// areas of the nodes standing there are asked, not every area.
const AREA* AreaAtPlacesOf(const std::vector<Node*>& corners) {
  if (corners.size() != 4 || std::find(corners.begin(), corners.end(), nullptr) != corners.end()) return nullptr;
  const Node* const given[4] = {corners[0], corners[1], corners[2], corners[3]};
  const Places wanted = SortedPlaces(given, PlaceOfNode);
  const Place& first = wanted[0];
  for (const Node* node : NodeDB::Instance()->PrimeNodesAt(first[0], first[1], first[2]))
    for (const AREA* area : node->Areas())
      if (StandsAt(area, wanted, PlaceOfNode)) return area;
  return nullptr;
}

std::pair<const AREA*, const AREA*> AreasMovedOntoOneAnother(const std::vector<Node*>& moved, float dx, float dy,
                                                            float dz) {
  // The listed areas with a moved corner, in the order they are met.
  std::vector<const AREA*> touchedInOrder;
  std::unordered_set<const AREA*> touched;
  for (const Node* node : moved)
    for (const AREA* area : node->Areas())
      if (IsListed(area) && HasFourCorners(*area) && touched.insert(area).second) touchedInOrder.push_back(area);
  if (touched.empty()) return {nullptr, nullptr};
  const std::unordered_set<const Node*> movedSet(moved.begin(), moved.end());
  // Where a node stands after the move, as the move computes it.
  const auto placeAfter = [&](const Node* node) -> Place {
    if (!movedSet.count(node)) return PlaceOfNode(node);
    return {node->X() + dx, node->Y() + dy, node->Z() + dz};
  };
  // Two moved areas that land on one another.
  std::map<Places, const AREA*> byPlaces;
  std::vector<Places> placesAfter;
  placesAfter.reserve(touchedInOrder.size());
  for (const AREA* area : touchedInOrder) {
    const Node* const own[4] = {area->node1, area->node2, area->node3, area->node4};
    placesAfter.push_back(SortedPlaces(own, placeAfter));
    const auto [it, fresh] = byPlaces.try_emplace(placesAfter.back(), area);
    if (!fresh) return {it->second, area};
  }
  // A moved area that lands on one staying where it is: the one staying has
  // a corner, not moved, at the first of the places the moved one takes.
  // The area that stays is named first.
  for (std::size_t k = 0; k < touchedInOrder.size(); ++k) {
    const Place& first = placesAfter[k][0];
    for (const Node* node : NodeDB::Instance()->PrimeNodesAt(first[0], first[1], first[2])) {
      if (movedSet.count(node)) continue;
      for (const AREA* still : node->Areas())
        if (!touched.count(still) && StandsAt(still, placesAfter[k], PlaceOfNode)) return {still, touchedInOrder[k]};
    }
  }
  return {nullptr, nullptr};
}
