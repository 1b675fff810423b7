#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

#include "editing/Selection.h"

// Selection by criteria: replaces part of a selection with the objects of the
// model that meet a set of criteria. An element search (line elements,
// joints, panels and areas) and a node search (prime and secondary nodes)
// each load their candidates, either every object of the model ("All", into
// the whole lists) or the objects of the current working plane ("In-Plane",
// into the in-plane lists), then narrow them with one filter per ticked
// criterion. A filter never adds an object and keeps the survivors' order.
// The search then brings the other group of lists into line.
//
// Each filter has an "All" form working on the whole lists and an
// "In-Plane" form working on the in-plane lists; the two differ only where
// said.
class SelectionSearch {
 public:
  // X min, X max, Y min, Y max, Z min, Z max in model units (Y vertical).
  // A point lies in the box when every tested coordinate lies between its
  // bounds, both bounds included, each compared as the project file writes
  // it (six significant digits): a level summed in single precision is
  // found by the number the plane caption and the file show for it.
  using Box = std::array<float, 6>;
  using NameSet = std::set<std::string>;
  // Element kind code (0 Truss, 1 BeamColumn, 2 Joint, 4 Panel, 5 Damper,
  // 7 AREA) to ticked; an absent code counts as not ticked.
  using ElementTypes = std::map<int, bool>;
  // "BEAM", "COLUMN", "BRACE" (member kinds) or "PRIME", "SECONDARY" (node
  // types) to ticked; an absent text counts as not ticked.
  using Flags = std::map<std::string, bool>;

  enum class Range { All, InPlane };

  // The criteria of one element search; a filter runs only when its switch
  // is on.
  struct ElementCriteria {
    bool byType = false;
    ElementTypes types;
    Flags memberKinds;
    bool byCoordinate = false;
    Box box{};
    bool byTag = false;
    NameSet tags;
    bool byGroup = false;
    bool energyGroups = false;  // else force groups
    NameSet groups;
    bool byLoadCase = false;
    NameSet loadCases;
  };

  // The criteria of one node search.
  struct NodeCriteria {
    bool byType = false;
    Flags types;
    bool byCoordinate = false;
    Box box{};
    bool byConstraint = false;
    NameSet constraintNodes;  // see CollectConstraintNodeNames
    bool byTag = false;
    NameSet tags;
    bool byLoadCase = false;
    NameSet loadCases;
    bool byMass = false;
  };

  // Which members of a constraint its name stands for.
  enum class ConstraintNodes { All = 0, Master = 1, Slave = 2 };

  explicit SelectionSearch(Selection& selection) : selection(selection) {}

  // --- whole searches ---------------------------------------------------------
  // Loads the candidates, keeps those that pass the filters whose switches
  // are on (type, which also tests the member kind, coordinates, tag,
  // group, load case), and finishes: "All" updates the in-plane element
  // lists from the survivors; "In-Plane" commits the in-plane lists (every
  // kind) to the whole lists.
  void SearchElements(Range range, const ElementCriteria& criteria);
  // Loads the candidates, keeps those that pass the filters whose switches
  // are on (type, coordinates, constraint, tag, load case, mass), and
  // finishes: "All" updates the in-plane node lists; "In-Plane" copies the
  // two in-plane node lists to the whole lists and leaves the element lists
  // alone.
  void SearchNodes(Range range, const NodeCriteria& criteria);

  // What the user is told after the searches that ran (`elementsSearched`,
  // `nodesSearched`) when `selection` holds nothing: which objects no
  // candidate of them met the criteria. Empty when something is selected
  // or no search ran.
  static std::string NothingSelectedNotice(bool elementsSearched, bool nodesSearched, const Selection& selection);

  // The names of the nodes the listed constraints stand for, in name order:
  // all members, the first member (the master) or the members after it. A
  // name that no constraint is registered under, or a constraint without
  // members, adds nothing.
  static NameSet CollectConstraintNodeNames(const NameSet& constraints, ConstraintNodes which);

  // --- candidates -------------------------------------------------------------
  // Empties the in-plane and whole line, joint, panel and area lists, then
  // fills the whole lists with every object of the model.
  void BeginElementSearch();
  // Empties the same lists, then fills the in-plane lists with the current
  // plane's line elements, joints and panels, and with the areas that lie
  // in the plane.
  void BeginPlaneElementSearch();
  // Empties the in-plane and whole node and secondary-node lists, then fills
  // the whole lists with every prime and every secondary node.
  void BeginNodeSearch();
  // The same lists emptied, then the in-plane lists := the prime and the
  // secondary nodes in the current plane.
  void BeginPlaneNodeSearch();

  // --- element filters --------------------------------------------------------
  // Line elements by their kind code; joints, panels and areas all kept or
  // all dropped by the flag of their code.
  void FilterElementsByType(const ElementTypes& types);
  void FilterPlaneElementsByType(const ElementTypes& types);
  // Line elements by geometric type; other kinds pass.
  void FilterLineElementsByMemberType(const Flags& kinds);
  void FilterPlaneLineElementsByMemberType(const Flags& kinds);
  // Line elements with both end nodes, joints with node i, panels and areas
  // with all four corners in the box. "All" tests x, y and z; "In-Plane"
  // the two coordinates of the current plane (view type 0: y, z; 1: x, z;
  // 2: x, y) and x, y and z on an inclined plane.
  void FilterElementsByCoordinate(const Box& box);
  void FilterPlaneElementsByCoordinate(const Box& box);
  // Line elements, joints and panels by name; areas pass.
  void FilterElementsByTag(const NameSet& names);
  void FilterPlaneElementsByTag(const NameSet& names);
  // Line elements and panels by the name of their force group. Joints have
  // no force group: "All" drops them all, "In-Plane" lets them pass. Areas
  // pass.
  void FilterElementsByForceGroup(const NameSet& names);
  void FilterPlaneElementsByForceGroup(const NameSet& names);
  // Line elements, joints and panels by the name of their energy group;
  // areas pass.
  void FilterElementsByEnergyGroup(const NameSet& names);
  void FilterPlaneElementsByEnergyGroup(const NameSet& names);
  // Line elements that carry an element load of a listed case; other kinds
  // pass.
  void FilterElementsByLoadCase(const NameSet& names);
  void FilterPlaneElementsByLoadCase(const NameSet& names);

  // --- node filters -----------------------------------------------------------
  // Prime nodes: both types ticked keeps all; only "PRIME" keeps those
  // without a linked degree of freedom, only "SECONDARY" those with one;
  // neither drops all. Secondary nodes pass.
  void FilterNodesByType(const Flags& types);
  void FilterPlaneNodesByType(const Flags& types);
  // Prime and secondary nodes in the box (tested as for elements).
  void FilterNodesByCoordinate(const Box& box);
  void FilterPlaneNodesByCoordinate(const Box& box);
  // Prime and secondary nodes whose names are among the constraint nodes.
  void FilterNodesByConstraint(const NameSet& nodeNames);
  void FilterPlaneNodesByConstraint(const NameSet& nodeNames);
  // Prime and secondary nodes by name.
  void FilterNodesByTag(const NameSet& names);
  void FilterPlaneNodesByTag(const NameSet& names);
  // Prime and secondary nodes with a nodal load of a listed case.
  void FilterNodesByLoadCase(const NameSet& names);
  void FilterPlaneNodesByLoadCase(const NameSet& names);
  // Prime and secondary nodes with a lumped mass.
  void FilterNodesByMass();
  void FilterPlaneNodesByMass();

 private:
  // Empty the element (line, joint, panel, area) or the node (prime,
  // secondary) lists of both groups.
  void ClearElementLists();
  void ClearNodeLists();
  Selection::Lists& ListsOf(Range range) {
    return range == Range::All ? selection.whole : selection.inPlane;
  }
  // The tests of one filter pass; a null test is not run.
  struct ElementTests {
    const ElementTypes* types = nullptr;
    const Flags* memberKinds = nullptr;
    const Box* box = nullptr;
    const NameSet* tags = nullptr;
    const NameSet* forceGroups = nullptr;
    const NameSet* energyGroups = nullptr;
    const NameSet* loadCases = nullptr;
  };
  struct NodeTests {
    const Flags* types = nullptr;
    const Box* box = nullptr;
    const NameSet* constraintNodes = nullptr;
    const NameSet* tags = nullptr;
    const NameSet* loadCases = nullptr;
    bool mass = false;
  };
  // Keeps the candidates of `range` that pass every test, in their order.
  // The filters are independent, so running them together in one pass
  // gives what running them one after the other gives.
  void FilterElements(Range range, const ElementTests& tests);
  void FilterNodes(Range range, const NodeTests& tests);

  Selection& selection;
};
