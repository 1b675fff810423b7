#include "editing/NamedNodes.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/AnalysisCommand.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/Recorder.h"
#include "properties/RecorderDB.h"
#include "util/UserPort.h"

namespace {

// The nodes of the model named `name`: the prime node, the secondary node,
// or both.
std::vector<const Node*> NodesNamed(const NodeDB& nodes, const std::string& name) {
  std::vector<const Node*> found;
  if (const Node* prime = nodes.FindNode(name)) found.push_back(prime);
  if (const Node* secondary = nodes.FindSecondaryNode(name)) found.push_back(secondary);
  return found;
}

// True when `node` uses nothing but elements of `doomed` (at least one):
// neither another element nor a load area nor a constraint.
bool UsedOnlyBy(const Node& node, const std::unordered_set<const void*>& doomed) {
  if (!node.Areas().empty() || node.GetConstraint()) return false;
  bool any = false;
  auto all = [&](const auto& attached) {
    for (const auto* e : attached) {
      if (!doomed.count(e)) return false;
      any = true;
    }
    return true;
  };
  return all(node.LineElements()) && all(node.JointElements()) && all(node.PanelElements()) && any;
}

}  // namespace

NamedNodes::NamedNodes() {
  for (const AnalysisCommand* a : AnalysisFactory::Instance()->Queue()) {
    const auto* push = dynamic_cast<const DispControlNLSAnalysisCommand*>(a);
    if (push && !push->MonitorNode.empty())
      Add(push->MonitorNode, {"the monitor node of analysis " + push->Tag() + (push->enabled ? "" : " (disabled)")});
  }
  // A node plot function names its node in its first item.
  const auto& recorders = RecorderDB::Instance()->RecordersByKind();
  if (const auto it = recorders.find(kNodeResponse); it != recorders.end())
    for (const Recorder* r : it->second)
      if (!r->items.empty()) Add(r->items.front(), {"the node of plot function " + r->Name()});
  // The output lists drop a name of no node when the project is written.
  const NodeDB* nodes = NodeDB::Instance();
  for (const std::string& name : nodes->absOutputNodes) Add(name, {"in the absolute response output list", false});
  for (const auto& [direction, pairs] : nodes->relOutputNodes)
    for (const auto& [first, second] : pairs) {
      const Use use{"in the relative response output list (" + direction + ")", false};
      Add(first, use);
      Add(second, use);
    }
}

void NamedNodes::Add(const std::string& name, Use use) {
  std::vector<Use>& list = uses[name];
  // A node paired several times in one direction is named once for it.
  if (std::find(list.begin(), list.end(), use) == list.end()) list.push_back(std::move(use));
}

const std::vector<NamedNodes::Use>* NamedNodes::UsesOf(const std::string& name) const {
  const auto it = uses.find(name);
  return it == uses.end() ? nullptr : &it->second;
}

std::vector<const Node*> NamedNodes::FreedByDeletion(const std::vector<LineElement*>& lines,
                                                     const std::vector<JointElement*>& joints,
                                                     const std::vector<PanelElement*>& panels) const {
  std::vector<const Node*> freed;
  if (Empty()) return freed;
  std::unordered_set<const void*> doomed;
  doomed.reserve(lines.size() + joints.size() + panels.size());
  doomed.insert(lines.begin(), lines.end());
  doomed.insert(joints.begin(), joints.end());
  doomed.insert(panels.begin(), panels.end());
  const NodeDB& nodes = *NodeDB::Instance();
  for (const auto& [name, what] : uses)
    for (const Node* node : NodesNamed(nodes, name))
      if (UsedOnlyBy(*node, doomed)) freed.push_back(node);
  return freed;
}

std::vector<const Node*> NamedNodes::RemovedWithNodes(const std::vector<Node*>& primes,
                                                      const std::vector<Node*>& secondaries) const {
  std::vector<const Node*> removed;
  if (Empty()) return removed;
  std::unordered_set<const Node*> selected(primes.begin(), primes.end());
  selected.insert(secondaries.begin(), secondaries.end());
  const NodeDB& nodes = *NodeDB::Instance();
  for (const auto& [name, what] : uses)
    for (const Node* node : NodesNamed(nodes, name))
      // The store removes only the nodes nothing uses.
      if (selected.count(node) && node->IsFree()) removed.push_back(node);
  return removed;
}

std::vector<const Node*> NamedNodes::FreedByMerge(const std::vector<LineElement*>& lines) const {
  std::vector<const Node*> freed;
  if (Empty()) return freed;
  const std::unordered_set<const LineElement*> selected(lines.begin(), lines.end());
  const NodeDB& nodes = *NodeDB::Instance();
  ElementDB* elements = ElementDB::Instance();
  for (const auto& [name, what] : uses) {
    for (const Node* node : NodesNamed(nodes, name)) {
      // Merging leaves a node only where two elements meet that merge
      // through it: the merged element spans from the one's far end to the
      // other's.
      const auto& attached = node->LineElements();
      if (attached.size() != 2 || !node->JointElements().empty() || !node->PanelElements().empty() ||
          !node->Areas().empty() || node->GetConstraint())
        continue;
      LineElement* a = attached[0];
      LineElement* b = attached[1];
      if (!selected.count(a) || !selected.count(b) || !elements->IsListed(a) || !elements->IsListed(b)) continue;
      if (elements->IsMergeable(a, b)) freed.push_back(node);
    }
  }
  return freed;
}

std::string NamedNodes::Question(const std::vector<const Node*>& named, const std::string& ask) const {
  std::string text;
  std::size_t shown = 0;
  bool kept = false;
  bool dropped = false;
  for (const Node* node : named) {
    const std::vector<Use>* what = UsesOf(node->Name());
    if (!what) continue;
    for (const Use& use : *what) (use.keepsName ? kept : dropped) = true;
    if (shown == kNodesShown) continue;
    ++shown;
    text += "Node " + node->Name() + " is ";
    for (std::size_t k = 0; k < what->size(); ++k)
      text += (k == 0 ? "" : k + 1 == what->size() ? " and " : ", ") + (*what)[k].text;
    text += ".\n";
  }
  if (named.size() > shown) {
    const std::size_t more = named.size() - shown;
    text += "And " + std::to_string(more) + (more == 1 ? " more node.\n" : " more nodes.\n");
  }
  if (kept)
    text += "An analysis or plot function keeps the name of a node that is gone: the solver cannot run an analysis "
            "whose monitor node is gone, and a plot function of it plots nothing.\n";
  if (dropped) text += "The output lists drop a node that is gone at the next save.\n";
  return text + ask;
}

bool NamedNodes::Confirm(const std::vector<const Node*>& named, const std::string& ask) const {
  return named.empty() || UserPort::Current().Confirm(Question(named, ask), kPleaseNote);
}
