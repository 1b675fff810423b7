#pragma once

#include "model/ElementType.h"

class ElementEditHost;
class Selection;

// The main window's actions that change or remove the selected elements as a
// whole selection at a time: delete, rename, change type, local-axis angle,
// the geometric-nonlinearity and response-output flags, default local axes,
// merge and divide. Each reads the whole selection, asks and tells the user
// through the user port, edits the model (geometry through an edit command)
// and leaves the selection holding no removed object. When the model holds
// or held load areas, an action that removes or replaces beams, or changes
// their kind, ends with the area-load distribution, so that no load of a
// removed area or beam stays and the beams left carry what a re-read gives.
//
// Each gives true when it ran to its end and the views are to be repainted;
// false when it stopped early (missing selection, Cancel, a refused value).
// An action started with nothing it can work on selected asks nothing and
// says so in one message (SelectionNeed).
class ElementEditActions {
 public:
  ElementEditActions(Selection& selection, ElementEditHost& host) : selection(selection), host(host) {}

  // "Delete Areas, Nodes or Elements?"; with the plane view open: the
  // selected line elements, joints and panels (undoable), or else the
  // selected nodes (undoable), naming those kept because something still
  // uses them; then the selected AREAs (not undoable, "Delete the AREAs
  // Successfully!!"). Selected with elements, nodes go only where the
  // elements free them; the selected nodes left are named at the end. Each
  // kept node is named with what keeps it (elements, load areas, the
  // constraint), counted with the first names, every name in the part the
  // user unfolds. A node it would remove that an analysis, a plot function
  // or an output list names is named in a question first (see NamedNodes).
  // False on Cancel, without the plane view, or when every selected node is
  // still in use: then only the notice, nothing changes.
  bool DeleteSelection();
  // Renames the first selected line element to the text of an input box
  // (default its name). Refuses a name the project file cannot carry and a
  // name in use. Cancel on the box changes nothing.
  bool RenameLineElement();
  // Converts every selected line element to `kind` (kBeamColumn, kTruss or
  // kDamper) after "Convert to ...!"; deselects on OK and on Cancel.
  bool ChangeType(ElementType kind);
  // Gives every selected line element the local-axis angle typed into an
  // input box (default the angle every selected element has, blank where
  // they differ). Cancel, or OK on the text as shown, changes nothing.
  bool AssignPhiAngle();
  // Sets (after "Do you want to set geometric nonlinear?") or clears the
  // geometric-nonlinearity flag of the selected line elements.
  bool SetGeometricNonlinear(bool on);
  // Sets (after "Do you want to output response?") or clears the
  // response-output flag of the selected line elements, joints and panels.
  bool SetOutputResponse(bool on);
  // After "Reset the local axis by the default setting?" puts the end nodes
  // of every line element of the model into the default order. When every
  // element is in that order already, says so instead of asking.
  bool DefaultLocalAxes();
  // Merges the selected line elements that continue one another; "Done!";
  // the history is cleared afterwards. The merged element carries the loads
  // that go over exactly; any other load of the merged elements is named in
  // a question first, and so is a node between two merged elements that an
  // analysis, a plot function or an output list names (see NamedNodes);
  // Cancel changes nothing. When no two of them continue one another (or
  // none is selected), says so, names the first pair and changes nothing.
  bool MergeSelected();
  // Divides every selected line element into `count` pieces, the last
  // `ratio` times as long as the first; the history is cleared afterwards.
  // The pieces carry the loads that go over exactly; any other load is
  // named in a question first, and Cancel changes nothing. With no line
  // element selected, says so and changes nothing.
  bool DivideSelected(int count, float ratio);
  // True when `selection` holds a line element to divide; otherwise tells
  // the user so (the message DivideSelected gives) and answers false. The
  // main window asks before it opens the division dialog.
  static bool HasLinesToDivide(const Selection& selection);

 private:
  // Empties the line-element, joint, panel and prime-node lists of both
  // groups, and drops from the secondary-node lists every node the node
  // store no longer lists.
  void DropRemovedFromSelection();
  // Distributes the area loads again when the model holds areas or held
  // them before the action.
  void RedistributeIf(bool hadAreas);

  Selection& selection;
  ElementEditHost& host;
};
