/*
 * Narrows the selected nodes to those that can be master of a new diaphragm and tells the user
 * when none can be used. KeepCandidates removes constrained nodes first and then tests the X
 * spread of the whole working plane, not of the selection.
 */
#include "editing/DiaphragmNodeFilter.h"

#include <algorithm>
#include <string>

#include "model/Node.h"
#include "model/NodeDB.h"
#include "util/UserPort.h"

void DiaphragmNodeFilter::RemoveConstrained(std::vector<Node*>& nodes) {
  nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                             [](const Node* n) { return n->GetConstraint() != nullptr; }),
              nodes.end());
}

bool DiaphragmNodeFilter::PlaneHasTwoDistinctX() {
  const std::vector<Node*> inPlane = NodeDB::Instance()->GetPrimaryNodesInView();
  if (inPlane.empty()) return false;
  const float first = inPlane.front()->X();
  // Comparing with the first node is enough: if none differs from it, all are equal. The
  // comparison is exact, without a tolerance.
  return std::any_of(inPlane.begin(), inPlane.end(), [first](const Node* n) { return n->X() != first; });
}

bool DiaphragmNodeFilter::KeepCandidates(std::vector<Node*>& nodes) {
  const char* why = nullptr;
  if (nodes.empty()) {
    why = "select the nodes of the story plane first (no node of the plane selected)";
  } else {
    // The caller's list is changed even when the plane test then refuses.
    RemoveConstrained(nodes);
    if (nodes.empty())
      why = "every selected node of the plane already belongs to a constraint";
    else if (!PlaneHasTwoDistinctX())
      why = "the nodes of this story plane all stand at one X coordinate, and a rigid diaphragm spans a floor";
  }
  if (!why) return true;
  UserPort::Current().Notify(std::string("No constraint was assigned: ") + why + ".");
  return false;
}
