#include "editing/AreaPlaces.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// A point of the plan (X, Z), in double so that the products below of
// differences of floats are exact or nearly so.
struct PlanPoint {
  double x, z;
};

// Twice the signed area of the plan triangle a, b, c (positive counter-
// clockwise).
double Turn(const PlanPoint& a, const PlanPoint& b, const PlanPoint& c) {
  return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// True when c lies on the segment a-b, given that the three are on one line.
bool WithinSegment(const PlanPoint& a, const PlanPoint& b, const PlanPoint& c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.z, b.z) <= c.z &&
         c.z <= std::max(a.z, b.z);
}

// True when the segments a-b and c-d cross or touch.
bool SegmentsMeet(const PlanPoint& a, const PlanPoint& b, const PlanPoint& c, const PlanPoint& d) {
  const double abc = Turn(a, b, c), abd = Turn(a, b, d), cda = Turn(c, d, a), cdb = Turn(c, d, b);
  if (((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) && ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0))) return true;
  return (abc == 0 && WithinSegment(a, b, c)) || (abd == 0 && WithinSegment(a, b, d)) ||
         (cda == 0 && WithinSegment(c, d, a)) || (cdb == 0 && WithinSegment(c, d, b));
}

AreaPlanFault PlanFaultOfPlaces(const std::array<Place, 4>& places) {
  std::array<PlanPoint, 4> p{};
  for (std::size_t k = 0; k < 4; ++k) p[k] = {places[k][0], places[k][2]};
  double minX = p[0].x, maxX = minX, minZ = p[0].z, maxZ = minZ;
  for (const PlanPoint& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minZ = std::min(minZ, q.z);
    maxZ = std::max(maxZ, q.z);
  }
  const double extent = std::max(maxX - minX, maxZ - minZ);
  // Not a number or beyond a double: no floor can be measured there.
  if (!std::isfinite(extent)) return AreaPlanFault::kNoArea;
  const double onePlace = 1e-6 * extent;
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = i + 1; j < 4; ++j)
      if (std::fabs(p[i].x - p[j].x) <= onePlace && std::fabs(p[i].z - p[j].z) <= onePlace)
        return AreaPlanFault::kTwoCornersAtOnePlace;
  // On one line: no triangle of three of them has an area.
  const double none = 1e-6 * extent * extent;
  const double widest = std::max({std::fabs(Turn(p[0], p[1], p[2])), std::fabs(Turn(p[0], p[1], p[3])),
                                  std::fabs(Turn(p[0], p[2], p[3])), std::fabs(Turn(p[1], p[2], p[3]))});
  if (widest / 2 <= none) return AreaPlanFault::kNoArea;
  // Opposite edges that meet make a bow-tie or fold the outline onto itself.
  if (SegmentsMeet(p[0], p[1], p[2], p[3]) || SegmentsMeet(p[1], p[2], p[3], p[0]))
    return AreaPlanFault::kCrossedEdges;
  const double twiceArea = Turn(p[0], p[1], p[2]) + Turn(p[0], p[2], p[3]);
  if (std::fabs(twiceArea) / 2 <= none) return AreaPlanFault::kNoArea;
  return AreaPlanFault::kNone;
}

template <class PlaceOf>
AreaPlanFault PlanFaultOfArea(const AREA& area, const PlaceOf& placeOf) {
  return PlanFaultOfPlaces(
      {placeOf(area.node1), placeOf(area.node2), placeOf(area.node3), placeOf(area.node4)});
}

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

AreasOfAMove::AreasOfAMove(const std::vector<Node*>& moved, float dx, float dy, float dz)
    : movedNodes(moved.begin(), moved.end()), dx(dx), dy(dy), dz(dz) {
  std::unordered_set<const AREA*> met;
  for (const Node* node : moved)
    for (const AREA* area : node->Areas())
      if (IsListed(area) && HasFourCorners(*area) && met.insert(area).second) reshaped.push_back(area);
}

std::array<float, 3> AreasOfAMove::PlaceAfter(const Node* node) const {
  if (!Moves(node)) return PlaceOfNode(node);
  return {node->X() + dx, node->Y() + dy, node->Z() + dz};
}

std::vector<std::pair<const AREA*, AreaPlanFault>> AreasOfAMove::Folded() const {
  std::vector<std::pair<const AREA*, AreaPlanFault>> folded;
  const auto placeAfter = [this](const Node* node) { return PlaceAfter(node); };
  for (const AREA* area : reshaped) {
    // The plan before the move is asked only of an area it would spoil.
    const AreaPlanFault after = PlanFaultOfArea(*area, placeAfter);
    if (after != AreaPlanFault::kNone && PlanFaultOfArea(*area, PlaceOfNode) == AreaPlanFault::kNone)
      folded.emplace_back(area, after);
  }
  return folded;
}

std::pair<const AREA*, const AREA*> AreasOfAMove::OntoOneAnother() const {
  if (reshaped.empty()) return {nullptr, nullptr};
  const auto placeAfter = [this](const Node* node) { return PlaceAfter(node); };
  // Two moved areas that land on one another.
  std::map<Places, const AREA*> byPlaces;
  std::vector<Places> placesAfter;
  placesAfter.reserve(reshaped.size());
  for (const AREA* area : reshaped) {
    const Node* const own[4] = {area->node1, area->node2, area->node3, area->node4};
    placesAfter.push_back(SortedPlaces(own, placeAfter));
    const auto [it, fresh] = byPlaces.try_emplace(placesAfter.back(), area);
    if (!fresh) return {it->second, area};
  }
  // A moved area that lands on one staying where it is: the one staying has
  // a corner, not moved, at the first of the places the moved one takes.
  // The area that stays is named first.
  const std::unordered_set<const AREA*> touched(reshaped.begin(), reshaped.end());
  for (std::size_t k = 0; k < reshaped.size(); ++k) {
    const Place& first = placesAfter[k][0];
    for (const Node* node : NodeDB::Instance()->PrimeNodesAt(first[0], first[1], first[2])) {
      if (Moves(node)) continue;
      for (const AREA* still : node->Areas())
        if (!touched.count(still) && StandsAt(still, placesAfter[k], PlaceOfNode)) return {still, reshaped[k]};
    }
  }
  return {nullptr, nullptr};
}

AreaPlanFault PlanFaultOf(const std::vector<Node*>& corners) {
  if (corners.size() != 4 || std::find(corners.begin(), corners.end(), nullptr) != corners.end())
    return AreaPlanFault::kNoArea;
  return PlanFaultOfPlaces(
      {PlaceOfNode(corners[0]), PlaceOfNode(corners[1]), PlaceOfNode(corners[2]), PlaceOfNode(corners[3])});
}
