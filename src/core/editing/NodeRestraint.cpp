#include "editing/NodeRestraint.h"

#include "editing/ListedNodes.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/WritableTag.h"

NodeRestraintChoice ShowNodeRestraint(const Node& node, const NodeDB& nodes) {
  NodeRestraintChoice choice;
  for (int dof = 0; dof < 6; ++dof) {
    const int code = node.dofCodes[dof];
    if (code == -1) {
      choice.kinds[dof] = NodeRestraintChoice::kRestrained;
    } else if (code == kLinkedDof) {
      const std::string& link = node.LinkName(dof);
      // An empty name names no node; IsNewNodeName is asked only otherwise.
      if (!link.empty() && !nodes.IsNewNodeName(link)) {
        choice.kinds[dof] = NodeRestraintChoice::kIdenticalTo;
        choice.links[dof] = link;
      }
    }
  }
  return choice;
}

NodeRestraintChoice FastSetRestraint(RestraintFastSet button) {
  constexpr int A = NodeRestraintChoice::kActive;
  constexpr int R = NodeRestraintChoice::kRestrained;
  NodeRestraintChoice choice;
  switch (button) {
    case RestraintFastSet::kFixed: choice.kinds = {R, R, R, R, R, R}; break;
    case RestraintFastSet::kPin: choice.kinds = {R, R, R, A, A, A}; break;
    case RestraintFastSet::kRoller: choice.kinds = {A, R, A, A, A, A}; break;
    case RestraintFastSet::kFree: choice.kinds = {A, A, A, A, A, A}; break;
  }
  return choice;
}

bool ReadNodeRestraint(const NodeRestraintChoice& choice, std::array<int, 6>& codes,
                       std::array<std::string, 6>& links) {
  for (int dof = 0; dof < 6; ++dof) {
    codes[dof] = 0;
    links[dof].clear();
    switch (choice.kinds[dof]) {
      case NodeRestraintChoice::kRestrained: codes[dof] = -1; break;
      case NodeRestraintChoice::kIdenticalTo:
        if (choice.links[dof].empty()) break;
        // The DOF line separates its fields by blanks and reads "0" and a
        // leading "<" as words of its own.
        if (!IsWritableTag(choice.links[dof])) return false;
        codes[dof] = kLinkedDof;
        links[dof] = choice.links[dof];
        break;
      default: break;
    }
  }
  return true;
}

bool ApplyNodeRestraint(const std::vector<Node*>& nodes, const NodeRestraintChoice& choice) {
  std::array<int, 6> codes{};
  std::array<std::string, 6> links;
  if (!ReadNodeRestraint(choice, codes, links)) return false;
  for (Node* node : nodes) {
    if (!IsListedNode(node)) continue;
    for (int dof = 0; dof < 6; ++dof) node->SetLinkName(dof, links[dof]);
    node->dofCodes = codes;
    node->UpdateSupportSymbol();
  }
  return true;
}
