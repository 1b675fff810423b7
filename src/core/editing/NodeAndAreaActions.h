#pragma once

#include <string>
#include <utility>

class ElementEditHost;
class Node;
class Selection;
struct ProjectSession;

// The main window's actions that make joints, panels and load areas from the
// selected nodes, rename a node, and change how area loads reach the solver.
// Joints and panels are undoable edit commands; an AREA and a rename are not
// (a rename clears the history first). Each action asks and tells the user
// through the user port and leaves the selection empty when it has made
// something.
//
// Each gives true when it ran to its end and the views are to be repainted;
// false when it stopped (the selection does not fit, a refused name).
class NodeAndAreaActions {
 public:
  NodeAndAreaActions(Selection& selection, ElementEditHost& host) : selection(selection), host(host) {}

  // A joint element between the two selected prime nodes, which must stand
  // at exactly the same place: "Two nodes must be selected!" for another
  // count, "Two nodes share the same location must be selected!" when x, y
  // or z differ.
  bool AddJointElement();
  // A panel on the four in-plane selected prime nodes, its corners ordered
  // in the plane of `viewType` (the plane view's kind); for any other count
  // the user is told how many are selected.
  bool AddPanelElement(int viewType);
  // Renames the first selected prime node (else the first selected
  // secondary node) to the text of an input box, carrying the name over to
  // the references to it. "Incorrect Format" for a blank, "Invalid Tag!"
  // for a name the project file cannot carry; a name in use, its own name
  // and Cancel change nothing, silently. With no node selected the user is
  // told and nothing is asked.
  bool RenameNode();
  // A load area "A_" + number on the four in-plane selected nodes, ordered
  // in plan. Only in a story plane (`viewType`), from exactly four nodes
  // that enclose an area in plan (not on one line) and that are not the
  // corners of an AREA already (a second AREA there would carry the floor's
  // load twice); otherwise the user is told why and the selection stays.
  // Not undoable, the history is left alone.
  bool AddArea(int viewType);
  // Move Nodes' check before its dialog opens: true when a prime or
  // secondary node is selected; otherwise the user is told.
  bool NodesToMoveSelected() const;
  // The two nodes the node-to-element relationship dialog works on: two
  // selected prime nodes, or a prime node and a secondary node (a search
  // selects those), the prime node first. For any other selection the user
  // is told, and both are null.
  std::pair<Node*, Node*> RelationshipNodes() const;

 private:
  Selection& selection;
  ElementEditHost& host;
};

// Makes `mode` ("BY_BEAN_SPAN_LOAD" or "BY_NODAL_LOAD") the area-load mode
// of the session and of the load-case registry, distributes the area loads
// again through the host and shows "Done!".
void ChangeAreaLoadMode(ProjectSession& session, const std::string& mode, ElementEditHost& host);
