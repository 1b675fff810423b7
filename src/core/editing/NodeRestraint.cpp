/*
 * Converts between the restraint codes and link names stored in nodes and the choice a dialog
 * shows for six degrees of freedom. The Show functions read nodes into a choice, ReadNodeRestraint
 * turns a choice back into codes and names, and both ApplyNodeRestraint overloads write to the
 * nodes only after that reading has succeeded, so a refused link text leaves them unchanged.
 */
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
      // A link to a name that no node carries leaves the group at its default, kActive, with an
      // empty link.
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

NodeRestraintChoice ShowNodeRestraints(const std::vector<Node*>& nodes, const NodeDB& store) {
  NodeRestraintChoice common;
  if (nodes.empty()) return common;
  common = ShowNodeRestraint(*nodes.front(), store);
  for (std::size_t n = 1; n < nodes.size(); ++n) {
    const NodeRestraintChoice one = ShowNodeRestraint(*nodes[n], store);
    for (int dof = 0; dof < 6; ++dof)
      if (one.kinds[dof] != common.kinds[dof] || one.links[dof] != common.links[dof]) {
        // ShowNodeRestraint never gives kMixed, so a group once marked stays marked: kRestrained,
        // kActive, kActive turns to kMixed at the second node, and the third differs from kMixed
        // again.
        common.kinds[dof] = NodeRestraintChoice::kMixed;
        common.links[dof].clear();
      }
  }
  return common;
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
    // Code 0 with no link is the result for kActive, for kMixed and for an empty link text.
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

namespace {

// True when the group of `dof` is as the dialog showed it.
bool LeftAsShown(const NodeRestraintChoice& choice, const NodeRestraintChoice& shown, int dof) {
  if (choice.kinds[dof] != shown.kinds[dof]) return false;
  return choice.kinds[dof] != NodeRestraintChoice::kIdenticalTo || choice.links[dof] == shown.links[dof];
}

}  // namespace

bool ApplyNodeRestraint(const std::vector<Node*>& nodes, const NodeRestraintChoice& choice,
                        const NodeRestraintChoice& shown) {
  std::array<bool, 6> changed{};
  NodeRestraintChoice read = choice;
  for (int dof = 0; dof < 6; ++dof) {
    // With UX shown as kMixed and UY changed from kActive to kRestrained, only changed[1] is true:
    // the nodes get code -1 for UY and keep their differing UX.
    changed[dof] = !LeftAsShown(choice, shown, dof);
    // A group left as shown is not read: a mixed one has no button chosen.
    if (!changed[dof]) read.kinds[dof] = NodeRestraintChoice::kActive;
  }
  std::array<int, 6> codes{};
  std::array<std::string, 6> links;
  // Groups set to kActive above yield code 0 here, but the write loop skips them by their changed
  // flag, so that 0 reaches no node.
  if (!ReadNodeRestraint(read, codes, links)) return false;
  for (Node* node : nodes) {
    if (!IsListedNode(node)) continue;
    for (int dof = 0; dof < 6; ++dof) {
      if (!changed[dof]) continue;
      node->SetLinkName(dof, links[dof]);
      node->dofCodes[dof] = codes[dof];
    }
    node->UpdateSupportSymbol();
  }
  return true;
}

// Writes all six groups, so a kMixed one becomes code 0 with no link on each listed node.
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
