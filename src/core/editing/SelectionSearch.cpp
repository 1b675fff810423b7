#include "editing/SelectionSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

#include "model/AREA.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGroup.h"
#include "util/NumberText.h"

namespace {

// Keeps the members of `list` for which `keep` is true, in their order.
template <class T, class Keep>
void KeepIf(std::vector<T*>& list, Keep keep) {
  list.erase(std::remove_if(list.begin(), list.end(), [&keep](T* item) { return !keep(item); }), list.end());
}

bool Ticked(const SelectionSearch::ElementTypes& types, int code) {
  auto it = types.find(code);
  return it != types.end() && it->second;
}

bool Ticked(const SelectionSearch::Flags& flags, const std::string& key) {
  auto it = flags.find(key);
  return it != flags.end() && it->second;
}

// The names of a filter, hashed: a search over a big building looks up one
// name per candidate.
using NameLookup = std::unordered_set<std::string>;

NameLookup Lookup(const SelectionSearch::NameSet& names) { return NameLookup(names.begin(), names.end()); }

bool Listed(const NameLookup& names, const std::string& name) { return names.count(name) != 0; }

template <class Group>
bool GroupListed(const NameLookup& names, const Group* group) {
  return group && Listed(names, group->Name());
}

// Which coordinates a box test looks at.
struct Axes {
  bool x, y, z;
};

constexpr Axes kAllAxes{true, true, true};

// The two coordinates that vary in the current plane; all three on an
// inclined plane, which has no two fixed axes to test.
Axes PlaneAxes() {
  switch (ElementDB::Instance()->GetViewType()) {
    case kPlaneX: return {false, true, true};
    case kPlaneStory: return {true, false, true};
    case kPlaneZ: return {true, true, false};
    default: return kAllAxes;
  }
}

// Floats in an order-keeping code: a < b exactly when Code(a) < Code(b)
// (the two zeros apart, which the file writes alike).
std::uint32_t Code(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

float FromCode(std::uint32_t code) {
  return std::bit_cast<float>((code & 0x80000000u) ? (code & 0x7fffffffu) : ~code);
}

// The first float, from `from` up to `to` (codes, `to` passing), that
// `passes`; the test must hold from some point on and from then on always.
template <class Test>
float FirstPassing(std::uint32_t from, std::uint32_t to, Test passes) {
  while (from < to) {
    const std::uint32_t mid = from + (to - from) / 2;
    if (passes(FromCode(mid)))
      to = mid;
    else
      from = mid + 1;
  }
  return FromCode(to);
}

// The code of `value` moved by `share` of its size (down for a negative
// share) and by 64 floats at least (zero has no size), or of the largest
// float that way when that is not finite.
std::uint32_t CodeMovedBy(float value, double share) {
  const double moved = static_cast<double>(value) + share * std::fabs(static_cast<double>(value));
  const float limit = std::numeric_limits<float>::max();
  const std::uint32_t end = Code(share < 0 ? -limit : limit);
  if (!(std::fabs(moved) < limit)) return end;
  const std::uint32_t code = Code(static_cast<float>(moved)), at = Code(value);
  if (share < 0) return std::min({code, at > end + 64 ? at - 64 : end});
  return std::max({code, at < end - 64 ? at + 64 : end});
}

// The box as the project file shows its numbers, six significant digits:
// a coordinate lies in it when, so written, it lies between the bounds so
// written. A level summed in single precision (4.2 + 3.6 gives
// 7.7999997) is then found by the number the plane caption and the file
// show for it (7.8), as it is after the file is saved and opened again;
// a coordinate a digit away in the sixth place is still outside. Each
// bound is moved out once to the last float written as it is, so that the
// test of a candidate stays two comparisons. A bound that is not finite
// stays as it is.
SelectionSearch::Box AsTheFileShows(const SelectionSearch::Box& box) {
  // Six significant digits move a number by at most half a unit of the
  // sixth digit, 5e-6 of its size: the floats written as a bound lie
  // within 2e-5 of its size around it. The search for the last of them
  // starts there (or, should it not, at the largest floats).
  constexpr double kReach = 2e-5;
  const std::uint32_t lowest = Code(-std::numeric_limits<float>::max());
  const std::uint32_t highest = Code(std::numeric_limits<float>::max());
  SelectionSearch::Box shown = box;
  for (std::size_t i = 0; i < box.size(); i += 2) {
    const float low = box[i], high = box[i + 1];
    if (std::isfinite(low)) {
      const double written = FileRounded(low);
      const auto atLeast = [written](float v) { return FileRounded(v) >= written; };
      std::uint32_t from = CodeMovedBy(low, -kReach);
      if (atLeast(FromCode(from))) from = lowest;
      shown[i] = FirstPassing(from, Code(low), atLeast);
    }
    if (std::isfinite(high)) {
      const double written = FileRounded(high);
      const auto above = [written](float v) { return FileRounded(v) > written; };
      std::uint32_t to = CodeMovedBy(high, kReach);
      if (!above(FromCode(to))) to = highest;
      // The last float written at most as the bound: the one before the
      // first written above it (the largest float, when none is).
      const std::uint32_t first = Code(FirstPassing(Code(high), to, above));
      shown[i + 1] = above(FromCode(first)) ? FromCode(first - 1) : FromCode(first);
    }
  }
  return shown;
}

bool InBox(const Node* n, const SelectionSearch::Box& b, Axes axes) {
  if (!n) return false;
  const float x = n->X(), y = n->Y(), z = n->Z();
  if (axes.x && !(b[0] <= x && x <= b[1])) return false;
  if (axes.y && !(b[2] <= y && y <= b[3])) return false;
  if (axes.z && !(b[4] <= z && z <= b[5])) return false;
  return true;
}

Axes AxesOf(SelectionSearch::Range range) {
  return range == SelectionSearch::Range::All ? kAllAxes : PlaneAxes();
}

}  // namespace

// ---------------------------------------------------------------------------
// Whole searches

void SelectionSearch::SearchElements(Range range, const ElementCriteria& c) {
  if (range == Range::All)
    BeginElementSearch();
  else
    BeginPlaneElementSearch();
  // The filters are independent tests that each keep a subset in order, so
  // they run as one pass that visits each candidate once.
  ElementTests tests;
  tests.types = c.byType ? &c.types : nullptr;
  tests.memberKinds = c.byType ? &c.memberKinds : nullptr;
  tests.box = c.byCoordinate ? &c.box : nullptr;
  tests.tags = c.byTag ? &c.tags : nullptr;
  tests.forceGroups = c.byGroup && !c.energyGroups ? &c.groups : nullptr;
  tests.energyGroups = c.byGroup && c.energyGroups ? &c.groups : nullptr;
  tests.loadCases = c.byLoadCase ? &c.loadCases : nullptr;
  FilterElements(range, tests);
  if (range == Range::All)
    selection.UpdatePlaneElementSelection();
  else
    selection.CommitPlaneSelection();
}

void SelectionSearch::SearchNodes(Range range, const NodeCriteria& c) {
  if (range == Range::All)
    BeginNodeSearch();
  else
    BeginPlaneNodeSearch();
  NodeTests tests;
  tests.types = c.byType ? &c.types : nullptr;
  tests.box = c.byCoordinate ? &c.box : nullptr;
  tests.constraintNodes = c.byConstraint ? &c.constraintNodes : nullptr;
  tests.tags = c.byTag ? &c.tags : nullptr;
  tests.loadCases = c.byLoadCase ? &c.loadCases : nullptr;
  tests.mass = c.byMass;
  FilterNodes(range, tests);
  if (range == Range::All) {
    selection.UpdatePlaneNodeSelection();
  } else {
    selection.whole.nodes = selection.inPlane.nodes;
    selection.whole.secondaryNodes = selection.inPlane.secondaryNodes;
  }
}

std::string SelectionSearch::NothingSelectedNotice(bool elementsSearched, bool nodesSearched,
                                                   const Selection& selection) {
  if ((!elementsSearched && !nodesSearched) || !selection.whole.Empty()) return {};
  const char* what = !nodesSearched    ? "no element or AREA meets"
                     : !elementsSearched ? "no node meets"
                                         : "no element, AREA or node meets";
  return std::string("Nothing was selected: ") + what + " the criteria of the search.";
}

SelectionSearch::NameSet SelectionSearch::CollectConstraintNodeNames(const NameSet& constraints,
                                                                     ConstraintNodes which) {
  NameSet names;
  const ConstraintDB* db = ConstraintDB::Instance();
  for (const std::string& name : constraints) {
    const Constraint* c = db->GetRegistered(name);
    if (!c || !c->HasMembers()) continue;
    bool first = true;
    for (const Node* member : c->Members()) {
      const bool wanted = which == ConstraintNodes::All || (which == ConstraintNodes::Master) == first;
      if (wanted && member) names.insert(member->Name());
      first = false;
      if (which == ConstraintNodes::Master) break;
    }
  }
  return names;
}

// ---------------------------------------------------------------------------
// Candidates

void SelectionSearch::ClearElementLists() {
  for (Selection::Lists* lists : {&selection.inPlane, &selection.whole}) {
    lists->lineElements.clear();
    lists->jointElements.clear();
    lists->panelElements.clear();
    lists->areas.clear();
  }
}

void SelectionSearch::ClearNodeLists() {
  for (Selection::Lists* lists : {&selection.inPlane, &selection.whole}) {
    lists->nodes.clear();
    lists->secondaryNodes.clear();
  }
}

void SelectionSearch::BeginElementSearch() {
  ClearElementLists();
  const ElementDB* db = ElementDB::Instance();
  selection.whole.lineElements = db->GetLineElements();
  selection.whole.jointElements = db->GetJointElements();
  selection.whole.panelElements = db->GetPanelElements();
  selection.whole.areas = db->GetAreas();
}

void SelectionSearch::BeginPlaneElementSearch() {
  ClearElementLists();
  const ElementDB* db = ElementDB::Instance();
  selection.inPlane.lineElements = db->GetViewLineElements();
  selection.inPlane.jointElements = db->GetViewJointElements();
  selection.inPlane.panelElements = db->GetViewPanelElements();
  for (AREA* area : db->areas)
    if (db->IsAreaInView(area)) selection.inPlane.areas.push_back(area);
}

void SelectionSearch::BeginNodeSearch() {
  ClearNodeLists();
  const NodeDB* db = NodeDB::Instance();
  selection.whole.nodes = db->GetPrimaryNodes();
  selection.whole.secondaryNodes = db->GetSecondaryNodes();
}

void SelectionSearch::BeginPlaneNodeSearch() {
  ClearNodeLists();
  const NodeDB* db = NodeDB::Instance();
  selection.inPlane.nodes = db->GetPrimaryNodesInView();
  selection.inPlane.secondaryNodes = db->GetSecondaryNodesInView();
}

// ---------------------------------------------------------------------------
// Filters

namespace {

// A name test, or none.
struct NameTest {
  explicit NameTest(const SelectionSearch::NameSet* names) : on(names != nullptr) {
    if (names) lookup = Lookup(*names);
  }
  bool Keeps(const std::string& name) const { return !on || Listed(lookup, name); }
  // The group is asked for only when the test runs: reading a field that no
  // test needs costs a cache miss per candidate on a big building.
  template <class Element, class Group>
  bool KeepsGroup(const Element* e, Group* (Element::*group)() const) const {
    return !on || GroupListed(lookup, (e->*group)());
  }
  bool on;
  NameLookup lookup;
};

// Tests with only `member` set.
template <class Tests, class Value>
Tests With(Value Tests::*member, Value value) {
  Tests tests;
  tests.*member = value;
  return tests;
}

bool AllInBox(std::initializer_list<const Node*> nodes, const SelectionSearch::Box& box, Axes axes) {
  for (const Node* n : nodes)
    if (!InBox(n, box, axes)) return false;
  return true;
}

}  // namespace

void SelectionSearch::FilterElements(Range range, const ElementTests& t) {
  const Axes axes = AxesOf(range);
  const NameTest tags(t.tags), forceGroups(t.forceGroups), energyGroups(t.energyGroups);
  const SelectionSearch::ElementTypes* types = t.types;
  const Box shown = t.box ? AsTheFileShows(*t.box) : Box{};
  const Box* box = t.box ? &shown : nullptr;
  Selection::Lists& l = ListsOf(range);

  // The tests that read only the element come before those that visit its
  // nodes, so that on a big building most candidates are decided without
  // touching their nodes.
  KeepIf(l.lineElements, [&](const LineElement* e) {
    if (types && !Ticked(*types, e->Kind())) return false;
    if (!tags.Keeps(e->Name()) || !forceGroups.KeepsGroup(e, &LineElement::GetForceGroup) ||
        !energyGroups.KeepsGroup(e, &LineElement::GetEnergyGroup) ||
        (t.loadCases && !e->HasElementLoadIn(*t.loadCases)))
      return false;
    if (t.memberKinds && !Ticked(*t.memberKinds, e->GetGeometricType())) return false;
    return !box || AllInBox({e->GetNodeI(), e->GetNodeJ()}, *box, axes);
  });
  // Joints have no force group: the model-wide search drops them all, the
  // plane's search lets them pass.
  if ((types && !Ticked(*types, kJoint)) || (forceGroups.on && range == Range::All)) l.jointElements.clear();
  KeepIf(l.jointElements, [&](const JointElement* e) {
    if (!tags.Keeps(e->Name()) || !energyGroups.KeepsGroup(e, &JointElement::GetEnergyGroup)) return false;
    return !box || InBox(e->GetNodeI(), *box, axes);
  });
  if (types && !Ticked(*types, kPanel)) l.panelElements.clear();
  KeepIf(l.panelElements, [&](const PanelElement* e) {
    if (!tags.Keeps(e->Name()) || !forceGroups.KeepsGroup(e, &PanelElement::GetForceGroup) ||
        !energyGroups.KeepsGroup(e, &PanelElement::GetEnergyGroup))
      return false;
    return !box || AllInBox({e->GetCorner1(), e->GetCorner2(), e->GetCorner3(), e->GetCorner4()}, *box, axes);
  });
  // Areas pass the tag, group and load-case tests.
  if (types && !Ticked(*types, kAreaFilter)) l.areas.clear();
  if (box)
    KeepIf(l.areas, [&](const AREA* a) { return AllInBox({a->node1, a->node2, a->node3, a->node4}, *box, axes); });
}

void SelectionSearch::FilterNodes(Range range, const NodeTests& t) {
  const Axes axes = AxesOf(range);
  const NameTest constraintNodes(t.constraintNodes), tags(t.tags);
  const Box shown = t.box ? AsTheFileShows(*t.box) : Box{};
  const Box* box = t.box ? &shown : nullptr;
  Selection::Lists& l = ListsOf(range);
  const auto keep = [&](const Node* n) {
    if (box && !InBox(n, *box, axes)) return false;
    return constraintNodes.Keeps(n->Name()) && tags.Keeps(n->Name()) &&
           (!t.loadCases || n->HasLoadCaseIn(*t.loadCases)) && (!t.mass || n->HasMass());
  };
  // Node types: both ticked keep every prime node; only "PRIME" keeps those
  // whose degrees of freedom are their own, only "SECONDARY" those with one
  // linked to another node; neither drops them all. Secondary nodes pass.
  const bool prime = t.types && Ticked(*t.types, "PRIME");
  const bool secondary = t.types && Ticked(*t.types, "SECONDARY");
  const bool byType = t.types && !(prime && secondary);
  if (t.types && !prime && !secondary) l.nodes.clear();
  KeepIf(l.nodes, [&](const Node* n) { return (!byType || n->HasNoLinkedDof() == prime) && keep(n); });
  KeepIf(l.secondaryNodes, keep);
}

// The single filters: one test each.

void SelectionSearch::FilterElementsByType(const ElementTypes& types) {
  FilterElements(Range::All, With(&ElementTests::types, &types));
}
void SelectionSearch::FilterPlaneElementsByType(const ElementTypes& types) {
  FilterElements(Range::InPlane, With(&ElementTests::types, &types));
}
void SelectionSearch::FilterLineElementsByMemberType(const Flags& kinds) {
  FilterElements(Range::All, With(&ElementTests::memberKinds, &kinds));
}
void SelectionSearch::FilterPlaneLineElementsByMemberType(const Flags& kinds) {
  FilterElements(Range::InPlane, With(&ElementTests::memberKinds, &kinds));
}
void SelectionSearch::FilterElementsByCoordinate(const Box& box) {
  FilterElements(Range::All, With(&ElementTests::box, &box));
}
void SelectionSearch::FilterPlaneElementsByCoordinate(const Box& box) {
  FilterElements(Range::InPlane, With(&ElementTests::box, &box));
}
void SelectionSearch::FilterElementsByTag(const NameSet& names) {
  FilterElements(Range::All, With(&ElementTests::tags, &names));
}
void SelectionSearch::FilterPlaneElementsByTag(const NameSet& names) {
  FilterElements(Range::InPlane, With(&ElementTests::tags, &names));
}
void SelectionSearch::FilterElementsByForceGroup(const NameSet& names) {
  FilterElements(Range::All, With(&ElementTests::forceGroups, &names));
}
void SelectionSearch::FilterPlaneElementsByForceGroup(const NameSet& names) {
  FilterElements(Range::InPlane, With(&ElementTests::forceGroups, &names));
}
void SelectionSearch::FilterElementsByEnergyGroup(const NameSet& names) {
  FilterElements(Range::All, With(&ElementTests::energyGroups, &names));
}
void SelectionSearch::FilterPlaneElementsByEnergyGroup(const NameSet& names) {
  FilterElements(Range::InPlane, With(&ElementTests::energyGroups, &names));
}
void SelectionSearch::FilterElementsByLoadCase(const NameSet& names) {
  FilterElements(Range::All, With(&ElementTests::loadCases, &names));
}
void SelectionSearch::FilterPlaneElementsByLoadCase(const NameSet& names) {
  FilterElements(Range::InPlane, With(&ElementTests::loadCases, &names));
}
void SelectionSearch::FilterNodesByType(const Flags& types) {
  FilterNodes(Range::All, With(&NodeTests::types, &types));
}
void SelectionSearch::FilterPlaneNodesByType(const Flags& types) {
  FilterNodes(Range::InPlane, With(&NodeTests::types, &types));
}
void SelectionSearch::FilterNodesByCoordinate(const Box& box) {
  FilterNodes(Range::All, With(&NodeTests::box, &box));
}
void SelectionSearch::FilterPlaneNodesByCoordinate(const Box& box) {
  FilterNodes(Range::InPlane, With(&NodeTests::box, &box));
}
void SelectionSearch::FilterNodesByConstraint(const NameSet& names) {
  FilterNodes(Range::All, With(&NodeTests::constraintNodes, &names));
}
void SelectionSearch::FilterPlaneNodesByConstraint(const NameSet& names) {
  FilterNodes(Range::InPlane, With(&NodeTests::constraintNodes, &names));
}
void SelectionSearch::FilterNodesByTag(const NameSet& names) {
  FilterNodes(Range::All, With(&NodeTests::tags, &names));
}
void SelectionSearch::FilterPlaneNodesByTag(const NameSet& names) {
  FilterNodes(Range::InPlane, With(&NodeTests::tags, &names));
}
void SelectionSearch::FilterNodesByLoadCase(const NameSet& names) {
  FilterNodes(Range::All, With(&NodeTests::loadCases, &names));
}
void SelectionSearch::FilterPlaneNodesByLoadCase(const NameSet& names) {
  FilterNodes(Range::InPlane, With(&NodeTests::loadCases, &names));
}
void SelectionSearch::FilterNodesByMass() { FilterNodes(Range::All, With(&NodeTests::mass, true)); }
void SelectionSearch::FilterPlaneNodesByMass() { FilterNodes(Range::InPlane, With(&NodeTests::mass, true)); }
