#include "editing/AreaPlaces.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_set>

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/Node.h"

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

}  // namespace

const AREA* AreaAtPlacesOf(const std::vector<Node*>& corners) {
  if (corners.size() != 4 || std::find(corners.begin(), corners.end(), nullptr) != corners.end()) return nullptr;
  const Node* const given[4] = {corners[0], corners[1], corners[2], corners[3]};
  const Places wanted = SortedPlaces(given, PlaceOfNode);
  for (const AREA* area : ElementDB::Instance()->areas) {
    if (!HasFourCorners(*area)) continue;
    const Node* const own[4] = {area->node1, area->node2, area->node3, area->node4};
    if (SortedPlaces(own, PlaceOfNode) == wanted) return area;
  }
  return nullptr;
}

std::pair<const AREA*, const AREA*> AreasMovedOntoOneAnother(const std::vector<Node*>& moved, float dx, float dy,
                                                            float dz) {
  std::unordered_set<const AREA*> touched;
  for (const Node* node : moved)
    for (const AREA* area : node->Areas()) touched.insert(area);
  if (touched.empty()) return {nullptr, nullptr};
  const std::unordered_set<const Node*> movedSet(moved.begin(), moved.end());
  // Where a node stands after the move, as the move computes it.
  const auto placeAfter = [&](const Node* node) -> Place {
    if (!movedSet.count(node)) return PlaceOfNode(node);
    return {node->X() + dx, node->Y() + dy, node->Z() + dz};
  };
  std::map<Places, const AREA*> byPlaces;
  for (const AREA* area : ElementDB::Instance()->areas) {
    if (!HasFourCorners(*area)) continue;
    const Node* const own[4] = {area->node1, area->node2, area->node3, area->node4};
    const auto [it, fresh] = byPlaces.try_emplace(SortedPlaces(own, placeAfter), area);
    if (fresh || (!touched.count(area) && !touched.count(it->second))) continue;
    // The area that stays where it was is named first.
    if (touched.count(it->second) && !touched.count(area)) return {area, it->second};
    return {it->second, area};
  }
  return {nullptr, nullptr};
}
