#include "editing/SelectionSearch.h"

#include <algorithm>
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
  if (c.byType) {
    ByType(range, c.types);
    ByMemberType(range, c.memberKinds);
  }
  if (c.byCoordinate) ElementsByCoordinate(range, c.box);
  if (c.byTag) ElementsByTag(range, c.tags);
  if (c.byGroup) {
    if (c.energyGroups)
      ByEnergyGroup(range, c.groups);
    else
      ByForceGroup(range, c.groups);
  }
  if (c.byLoadCase) ElementsByLoadCase(range, c.loadCases);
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
  if (c.byType) NodesByType(range, c.types);
  if (c.byCoordinate) NodesByCoordinate(range, c.box);
  if (c.byConstraint) NodesByName(range, c.constraintNodes);
  if (c.byTag) NodesByName(range, c.tags);
  if (c.byLoadCase) NodesByLoadCase(range, c.loadCases);
  if (c.byMass) NodesByMass(range);
  if (range == Range::All) {
    selection.UpdatePlaneNodeSelection();
  } else {
    selection.whole.nodes = selection.inPlane.nodes;
    selection.whole.secondaryNodes = selection.inPlane.secondaryNodes;
  }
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
// Element filters

void SelectionSearch::ByType(Range range, const ElementTypes& types) {
  Selection::Lists& l = ListsOf(range);
  KeepIf(l.lineElements, [&types](const LineElement* e) { return Ticked(types, e->Kind()); });
  if (!Ticked(types, kJoint)) l.jointElements.clear();
  if (!Ticked(types, kPanel)) l.panelElements.clear();
  if (!Ticked(types, kAreaFilter)) l.areas.clear();
}

void SelectionSearch::ByMemberType(Range range, const Flags& kinds) {
  KeepIf(ListsOf(range).lineElements, [&kinds](const LineElement* e) { return Ticked(kinds, e->GetGeometricType()); });
}

void SelectionSearch::ElementsByCoordinate(Range range, const Box& box) {
  const Axes axes = AxesOf(range);
  Selection::Lists& l = ListsOf(range);
  KeepIf(l.lineElements, [&](const LineElement* e) {
    return InBox(e->GetNodeI(), box, axes) && InBox(e->GetNodeJ(), box, axes);
  });
  KeepIf(l.jointElements, [&](const JointElement* e) { return InBox(e->GetNodeI(), box, axes); });
  KeepIf(l.panelElements, [&](const PanelElement* e) {
    return InBox(e->GetCorner1(), box, axes) && InBox(e->GetCorner2(), box, axes) &&
           InBox(e->GetCorner3(), box, axes) && InBox(e->GetCorner4(), box, axes);
  });
  KeepIf(l.areas, [&](const AREA* a) {
    return InBox(a->node1, box, axes) && InBox(a->node2, box, axes) && InBox(a->node3, box, axes) &&
           InBox(a->node4, box, axes);
  });
}

void SelectionSearch::ElementsByTag(Range range, const NameSet& tags) {
  const NameLookup names = Lookup(tags);
  Selection::Lists& l = ListsOf(range);
  KeepIf(l.lineElements, [&names](const LineElement* e) { return Listed(names, e->Name()); });
  KeepIf(l.jointElements, [&names](const JointElement* e) { return Listed(names, e->Name()); });
  KeepIf(l.panelElements, [&names](const PanelElement* e) { return Listed(names, e->Name()); });
}

void SelectionSearch::ByForceGroup(Range range, const NameSet& groups) {
  const NameLookup names = Lookup(groups);
  Selection::Lists& l = ListsOf(range);
  KeepIf(l.lineElements, [&names](const LineElement* e) { return GroupListed(names, e->GetForceGroup()); });
  if (range == Range::All) l.jointElements.clear();
  KeepIf(l.panelElements, [&names](const PanelElement* e) { return GroupListed(names, e->GetForceGroup()); });
}

void SelectionSearch::ByEnergyGroup(Range range, const NameSet& groups) {
  const NameLookup names = Lookup(groups);
  Selection::Lists& l = ListsOf(range);
  KeepIf(l.lineElements, [&names](const LineElement* e) { return GroupListed(names, e->GetEnergyGroup()); });
  KeepIf(l.jointElements, [&names](const JointElement* e) { return GroupListed(names, e->GetEnergyGroup()); });
  KeepIf(l.panelElements, [&names](const PanelElement* e) { return GroupListed(names, e->GetEnergyGroup()); });
}

void SelectionSearch::ElementsByLoadCase(Range range, const NameSet& names) {
  KeepIf(ListsOf(range).lineElements, [&names](const LineElement* e) { return e->HasElementLoadIn(names); });
}

void SelectionSearch::FilterElementsByType(const ElementTypes& t) { ByType(Range::All, t); }
void SelectionSearch::FilterPlaneElementsByType(const ElementTypes& t) { ByType(Range::InPlane, t); }
void SelectionSearch::FilterLineElementsByMemberType(const Flags& k) { ByMemberType(Range::All, k); }
void SelectionSearch::FilterPlaneLineElementsByMemberType(const Flags& k) { ByMemberType(Range::InPlane, k); }
void SelectionSearch::FilterElementsByCoordinate(const Box& b) { ElementsByCoordinate(Range::All, b); }
void SelectionSearch::FilterPlaneElementsByCoordinate(const Box& b) { ElementsByCoordinate(Range::InPlane, b); }
void SelectionSearch::FilterElementsByTag(const NameSet& n) { ElementsByTag(Range::All, n); }
void SelectionSearch::FilterPlaneElementsByTag(const NameSet& n) { ElementsByTag(Range::InPlane, n); }
void SelectionSearch::FilterElementsByForceGroup(const NameSet& n) { ByForceGroup(Range::All, n); }
void SelectionSearch::FilterPlaneElementsByForceGroup(const NameSet& n) { ByForceGroup(Range::InPlane, n); }
void SelectionSearch::FilterElementsByEnergyGroup(const NameSet& n) { ByEnergyGroup(Range::All, n); }
void SelectionSearch::FilterPlaneElementsByEnergyGroup(const NameSet& n) { ByEnergyGroup(Range::InPlane, n); }
void SelectionSearch::FilterElementsByLoadCase(const NameSet& n) { ElementsByLoadCase(Range::All, n); }
void SelectionSearch::FilterPlaneElementsByLoadCase(const NameSet& n) { ElementsByLoadCase(Range::InPlane, n); }

// ---------------------------------------------------------------------------
// Node filters

void SelectionSearch::NodesByType(Range range, const Flags& types) {
  const bool prime = Ticked(types, "PRIME");
  const bool secondary = Ticked(types, "SECONDARY");
  std::vector<Node*>& nodes = ListsOf(range).nodes;
  if (prime && secondary) return;
  if (!prime && !secondary) {
    nodes.clear();
    return;
  }
  // Only "PRIME" keeps the nodes whose degrees of freedom are their own;
  // only "SECONDARY" those with a degree of freedom linked to another node.
  KeepIf(nodes, [prime](const Node* n) { return n->HasNoLinkedDof() == prime; });
}

void SelectionSearch::NodesByCoordinate(Range range, const Box& box) {
  const Axes axes = AxesOf(range);
  Selection::Lists& l = ListsOf(range);
  KeepIf(l.nodes, [&](const Node* n) { return InBox(n, box, axes); });
  KeepIf(l.secondaryNodes, [&](const Node* n) { return InBox(n, box, axes); });
}

void SelectionSearch::NodesByName(Range range, const NameSet& nodeNames) {
  const NameLookup names = Lookup(nodeNames);
  Selection::Lists& l = ListsOf(range);
  KeepIf(l.nodes, [&names](const Node* n) { return Listed(names, n->Name()); });
  KeepIf(l.secondaryNodes, [&names](const Node* n) { return Listed(names, n->Name()); });
}

void SelectionSearch::NodesByLoadCase(Range range, const NameSet& names) {
  Selection::Lists& l = ListsOf(range);
  KeepIf(l.nodes, [&names](const Node* n) { return n->HasLoadCaseIn(names); });
  KeepIf(l.secondaryNodes, [&names](const Node* n) { return n->HasLoadCaseIn(names); });
}

void SelectionSearch::NodesByMass(Range range) {
  Selection::Lists& l = ListsOf(range);
  KeepIf(l.nodes, [](const Node* n) { return n->HasMass(); });
  KeepIf(l.secondaryNodes, [](const Node* n) { return n->HasMass(); });
}

void SelectionSearch::FilterNodesByType(const Flags& t) { NodesByType(Range::All, t); }
void SelectionSearch::FilterPlaneNodesByType(const Flags& t) { NodesByType(Range::InPlane, t); }
void SelectionSearch::FilterNodesByCoordinate(const Box& b) { NodesByCoordinate(Range::All, b); }
void SelectionSearch::FilterPlaneNodesByCoordinate(const Box& b) { NodesByCoordinate(Range::InPlane, b); }
void SelectionSearch::FilterNodesByConstraint(const NameSet& n) { NodesByName(Range::All, n); }
void SelectionSearch::FilterPlaneNodesByConstraint(const NameSet& n) { NodesByName(Range::InPlane, n); }
void SelectionSearch::FilterNodesByTag(const NameSet& n) { NodesByName(Range::All, n); }
void SelectionSearch::FilterPlaneNodesByTag(const NameSet& n) { NodesByName(Range::InPlane, n); }
void SelectionSearch::FilterNodesByLoadCase(const NameSet& n) { NodesByLoadCase(Range::All, n); }
void SelectionSearch::FilterPlaneNodesByLoadCase(const NameSet& n) { NodesByLoadCase(Range::InPlane, n); }
void SelectionSearch::FilterNodesByMass() { NodesByMass(Range::All); }
void SelectionSearch::FilterPlaneNodesByMass() { NodesByMass(Range::InPlane); }
