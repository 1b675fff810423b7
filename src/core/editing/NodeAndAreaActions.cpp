#include "editing/NodeAndAreaActions.h"

#include <string>
#include <vector>

#include "editing/AreaPlaces.h"
#include "editing/ElementEditHost.h"
#include "editing/NodeRename.h"
#include "editing/ProjectSession.h"
#include "editing/Selection.h"
#include "editing/SelectionNeed.h"
#include "model/AREA.h"
#include "model/AddJointElementCommand.h"
#include "model/AddPanelElementCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "properties/LoadCaseFactory.h"
#include "properties/WritableTag.h"
#include "util/UserPort.h"

namespace {

// Runs `command`, then hands it to the history, which owns it from then on;
// it stays undoable.
void ExecuteAndRecord(AbsCommand* command) {
  command->Execute();
  CommandHistoryCenter::Instance()->AddCommand(command);
}

// "no node", "1 node", "3 nodes": how many nodes a refusal found selected.
std::string NodeCountText(std::size_t count) {
  if (count == 0) return "no node";
  return std::to_string(count) + (count == 1 ? " node" : " nodes");
}

// How many nodes a refusal of the plane view's command found selected, and,
// when some of them lie outside the working plane, how many lie in it:
// "3 nodes selected", "4 nodes selected, none of them in this plane".
std::string PlaneNodeCountText(std::size_t selected, std::size_t inPlane) {
  if (selected <= inPlane) return NodeCountText(inPlane) + " selected";
  if (selected == 1) return "1 node selected, not in this plane";
  return NodeCountText(selected) + " selected, " + (inPlane == 0 ? std::string("none") : std::to_string(inPlane)) +
         " of them in this plane";
}

}  // namespace

bool NodeAndAreaActions::AddJointElement() {
  const std::vector<Node*>& nodes = selection.whole.nodes;
  UserPort& user = UserPort::Current();
  if (nodes.size() != 2) {
    user.Notify("Two nodes must be selected!");
    return false;
  }
  Node* first = nodes[0];
  Node* second = nodes[1];
  // The stored coordinates must be equal, not merely close.
  if (first->X() != second->X() || first->Y() != second->Y() || first->Z() != second->Z()) {
    user.Notify("Two nodes share the same location must be selected!");
    return false;
  }
  selection.nodePairs.emplace_back(first, second);
  ExecuteAndRecord(new AddJointElementCommand(selection.nodePairs));
  host.UpdateButtons();
  selection.DeselectAll();
  return true;
}

bool NodeAndAreaActions::AddPanelElement(int viewType) {
  const std::vector<Node*>& corners = selection.inPlane.nodes;
  if (corners.size() != 4) {
    const std::size_t count = corners.size();
    UserPort::Current().Notify("No panel element was added: select the four corner nodes in the plane view first (" +
                               NodeCountText(count) + " selected).");
    return false;
  }
  ExecuteAndRecord(new AddPanelElementCommand(viewType, corners));
  host.UpdateButtons();
  selection.DeselectAll();
  return true;
}

bool NodeAndAreaActions::RenameNode() {
  const Selection::Lists& whole = selection.whole;
  if (!HasSelectionFor(whole, SelectionNeed::kNodes, "No node was renamed")) return false;
  Node* node = !whole.nodes.empty() ? whole.nodes.front() : whole.secondaryNodes.front();

  UserPort& user = UserPort::Current();
  // Cancel ends the action: no name, history or selection changes.
  const std::optional<std::string> typed = user.InputText("Rename this node", "New Tag", node->Name());
  if (!typed) return false;
  host.ClearCommandHistory();
  const std::string& name = *typed;
  if (name.find(' ') != std::string::npos) {
    user.Notify("Incorrect Format");
    return false;
  }
  // A name the project file could not carry back is refused before the
  // store looks for a node that has it (its own name included).
  if (!IsWritableTag(name) || !NodeDB::Instance()->IsNewNodeName(name)) return false;
  RenameNodeAndReferences(node, name);
  selection.DeselectAll();
  return true;
}

bool NodeAndAreaActions::AddArea(int viewType) {
  // Areas carry floor loads: they are made from the nodes of a story plane,
  // whose plan area is taken in X-Z. Elsewhere the user is told, and the
  // nodes the AREA tool selected stay selected.
  if (viewType != kPlaneStory) {
    const char* plane = viewType == kPlaneX ? "an X plane" : viewType == kPlaneZ ? "a Z plane" : "an inclined plane";
    UserPort::Current().Notify(std::string("No AREA was added: AREAs are drawn in a story plane (Y), and the plane "
                                           "view shows ") +
                               plane + ".");
    return false;
  }
  // A refusal leaves the selection as it was, its order too.
  std::vector<Node*> corners = selection.inPlane.nodes;
  if (corners.size() != 4) {
    UserPort::Current().Notify("No AREA was added: select the four corner nodes in the plane view first (" +
                               PlaneNodeCountText(selection.whole.nodes.size(), corners.size()) + ").");
    return false;
  }
  ElementDB::OrderAreaCorners(corners);
  // An AREA of no plan area would carry no load to the solver; one on two
  // nodes at one place, or whose edges cross, no floor as drawn.
  switch (PlanFaultOf(corners)) {
    case AreaPlanFault::kNone:
      break;
    case AreaPlanFault::kNoArea:
      UserPort::Current().Notify(
          "No AREA was added: the four selected nodes enclose no area in plan (they lie on one line).");
      return false;
    case AreaPlanFault::kTwoCornersAtOnePlace:
      UserPort::Current().Notify("No AREA was added: two of the four selected nodes stand at one place in plan.");
      return false;
    case AreaPlanFault::kCrossedEdges:
      UserPort::Current().Notify(
          "No AREA was added: the edges of an AREA on the four selected nodes would cross one another in plan.");
      return false;
  }
  // A second AREA on the same corners would be drawn over the first and
  // carry its floor's load a second time.
  if (const AREA* twin = ElementDB::Instance()->FindAreaOnCorners(corners)) {
    UserPort::Current().Notify("No AREA was added: the AREA " + twin->name +
                               " already stands on these four corner nodes.");
    return false;
  }
  // Nor on other nodes at the same four places.
  if (const AREA* twin = AreaAtPlacesOf(corners)) {
    UserPort::Current().Notify("No AREA was added: the AREA " + twin->name +
                               " already stands at the places of these four corner nodes.");
    return false;
  }
  // Not an edit command: the history is left as it is.
  ElementDB::Instance()->AddArea(viewType, corners);
  selection.DeselectAll();
  return true;
}

bool NodeAndAreaActions::NodesToMoveSelected() const {
  const Selection::Lists& whole = selection.whole;
  if (!whole.nodes.empty() || !whole.secondaryNodes.empty()) return true;
  UserPort::Current().Notify("No node was moved: select the nodes to move first (no node selected).");
  return false;
}

std::pair<Node*, Node*> NodeAndAreaActions::RelationshipNodes() const {
  const Selection::Lists& whole = selection.whole;
  if (whole.nodes.size() == 2) return {whole.nodes[0], whole.nodes[1]};
  if (whole.nodes.size() == 1 && whole.secondaryNodes.size() == 1) return {whole.nodes[0], whole.secondaryNodes[0]};
  const std::size_t count = whole.nodes.size() + whole.secondaryNodes.size();
  UserPort::Current().Notify(
      "No node-to-element relationship was set: select two nodes at one place, a node and its secondary node (" +
      NodeCountText(count) + " selected).");
  return {nullptr, nullptr};
}

void ChangeAreaLoadMode(ProjectSession& session, const std::string& mode, ElementEditHost& host) {
  session.areaLoadMode = mode;
  LoadCaseFactory::Instance()->areaLoadMode = mode;
  host.DistributeAreaLoads();
  UserPort::Current().Notify("Done!");
}
