#include "editing/DiaphragmNodeFilter.h"

#include <algorithm>

#include "model/Node.h"
#include "model/NodeDB.h"

void DiaphragmNodeFilter::RemoveConstrained(std::vector<Node*>& nodes) {
  nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                             [](const Node* n) { return n->GetConstraint() != nullptr; }),
              nodes.end());
}

bool DiaphragmNodeFilter::PlaneHasTwoDistinctX() {
  const std::vector<Node*> inPlane = NodeDB::Instance()->GetPrimaryNodesInView();
  if (inPlane.empty()) return false;
  const float first = inPlane.front()->X();
  return std::any_of(inPlane.begin(), inPlane.end(), [first](const Node* n) { return n->X() != first; });
}
