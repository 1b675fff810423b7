/*
 * Renames a node and then rewrites the old name where other objects hold it as text.
 * RenameNodeAndReferences sets the name first, stops when another node still answers to the old
 * one, and otherwise runs the four helpers, each of which searches its own kind of reference for
 * an exact match.
 */
#include "editing/NodeRename.h"

#include <string>
#include <utility>

#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/RecorderDB.h"

namespace {

// A link name counts only while its code is kLinkedDof; text left under another code is not
// touched.
void RelinkDofs(const SlotList<Node>& nodes, const std::string& oldName, const std::string& newName) {
  for (Node* n : nodes) {
    for (int dof = 0; dof < 6; ++dof)
      if (n->dofCodes[dof] == kLinkedDof && n->LinkName(dof) == oldName) n->SetLinkName(dof, newName);
  }
}

void RenameInOutputLists(NodeDB& store, const std::string& oldName, const std::string& newName) {
  // The erase tells whether the old name was listed, so a node outside the list is not added to
  // it.
  if (store.absOutputNodes.erase(oldName) > 0) store.absOutputNodes.insert(newName);
  for (auto& [group, pairs] : store.relOutputNodes) {
    for (auto& [first, second] : pairs) {
      if (first == oldName) first = newName;
      if (second == oldName) second = newName;
    }
  }
}

void RenameMonitorNodes(const std::string& oldName, const std::string& newName) {
  for (AnalysisCommand* command : AnalysisFactory::Instance()->Queue()) {
    auto* push = dynamic_cast<DispControlNLSAnalysisCommand*>(command);
    if (push && push->MonitorNode == oldName) push->MonitorNode = newName;
  }
}

// A node-response recorder names its node in its first item.
void RenameRecordedNodes(const std::string& oldName, const std::string& newName) {
  const auto& byKind = RecorderDB::Instance()->RecordersByKind();
  auto it = byKind.find(kNodeResponse);
  if (it == byKind.end()) return;
  for (Recorder* recorder : it->second)
    if (!recorder->items.empty() && recorder->items.front() == oldName) recorder->items.front() = newName;
}

}  // namespace

void RenameNodeAndReferences(Node* node, const std::string& newName) {
  const std::string oldName = node->Name();
  if (oldName == newName) return;
  // Set before the lookup below, so that a hit on the old name there means another node carries
  // it.
  node->SetName(newName);

  NodeDB* store = NodeDB::Instance();
  // The references still find a node of the old name: they are its.
  if (store->HasNodeNamed(oldName)) return;

  RelinkDofs(store->PrimeNodes(), oldName, newName);
  RelinkDofs(store->SecondaryNodes(), oldName, newName);
  RenameInOutputLists(*store, oldName, newName);
  RenameMonitorNodes(oldName, newName);
  RenameRecordedNodes(oldName, newName);
}
