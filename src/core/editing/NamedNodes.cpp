/*
 * Warns before an edit removes nodes that analyses, plot functions or output lists refer to by
 * name. The constructor collects those references by node name; FreedByDeletion, RemovedWithNodes
 * and FreedByMerge then work out which of the named nodes a planned edit would take away. Confirm
 * turns that result into a question, with a longer text to unfold when the question leaves
 * something out. The nodes are passed on as plain pointers, so the question has to be asked before
 * the edit is carried out.
 */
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
#include "util/ShortText.h"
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
  // A node without any element is not freed by deleting elements, so it must not count.
  bool any = false;
  // Elements of three types are compared by plain address. Both sides have to come from the same
  // pointer type, as a pointer to another base class of the same object may hold a different
  // address.
  auto all = [&](const auto& attached) {
    for (const auto* e : attached) {
      if (!doomed.count(e)) return false;
      any = true;
    }
    return true;
  };
  // The flag is tested last because the three calls before it set it.
  return all(node.LineElements()) && all(node.JointElements()) && all(node.PanelElements()) && any;
}

}  // namespace

// Takes a snapshot: an analysis, recorder or output list changed afterwards is not seen, so an
// object of this class should be made fresh for each edit.
NamedNodes::NamedNodes() {
  for (const AnalysisCommand* a : AnalysisFactory::Instance()->Queue()) {
    // Other kinds of analysis fail the cast and are passed over. A disabled one still counts and
    // is marked as such in its name.
    const auto* push = dynamic_cast<const DispControlNLSAnalysisCommand*>(a);
    if (push && !push->MonitorNode.empty())
      Add(push->MonitorNode,
          {"the monitor node of", "analysis", "analyses", push->Tag() + (push->enabled ? "" : " (disabled)")});
  }
  // A node plot function names its node in its first item.
  const auto& recorders = RecorderDB::Instance()->RecordersByKind();
  if (const auto it = recorders.find(kNodeResponse); it != recorders.end())
    for (const Recorder* r : it->second)
      if (!r->items.empty()) Add(r->items.front(), {"the node of", "plot function", "plot functions", r->Name()});
  // The output lists drop a name of no node when the project is written.
  const NodeDB* nodes = NodeDB::Instance();
  for (const std::string& name : nodes->absOutputNodes)
    Add(name, {"in the absolute response output list", "", "", "", false});
  for (const auto& [direction, pairs] : nodes->relOutputNodes)
    for (const auto& [first, second] : pairs) {
      // The direction is part of the text, so the same node listed in two directions has two uses.
      // With the pairs A-B and A-C in one direction, A gets one use, and B and C one each.
      const Use use{"in the relative response output list (" + direction + ")", "", "", "", false};
      Add(first, use);
      Add(second, use);
    }
}

void NamedNodes::Add(const std::string& name, Use use) {
  std::vector<Use>& list = uses[name];
  // A node paired several times in one direction is named once for it.
  if (std::find(list.begin(), list.end(), use) == list.end()) list.push_back(std::move(use));
}

// Null means that nothing names the node. The pointer leads into the map and is good only as long
// as this object is.
const std::vector<NamedNodes::Use>* NamedNodes::UsesOf(const std::string& name) const {
  const auto it = uses.find(name);
  return it == uses.end() ? nullptr : &it->second;
}

// The three lists count together: a node between a deleted line element and a deleted joint is
// freed, while one that also carries a remaining panel is not. Names without a node in the model
// yield nothing.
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

// Prime and secondary nodes go into one set, since a name may lead to either.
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

// Judges each node by the state before the merge. In a chain of elements 1, 2 and 3, the first
// inner node is tested with the pair 1 and 2, the second with 2 and 3, and both are reported if
// each pair can merge.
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
      // Both elements must be in the selection and still listed in the store; a merge involving
      // only one of them leaves the node in use.
      if (!selected.count(a) || !selected.count(b) || !elements->IsListed(a) || !elements->IsListed(b)) continue;
      if (elements->IsMergeable(a, b)) freed.push_back(node);
    }
  }
  return freed;
}

// Joins the uses of one node into a phrase, grouped by kind. With shown at 0 every name is written
// out; otherwise CountedNames gets the limit. Two plot functions at 0 give "the node of 2 plot
// functions: " and their names, a single one "the node of plot function " and its name.
std::string NamedNodes::Said(const std::vector<Use>& what, std::size_t shown) const {
  // The kinds in the order first met, each with its names.
  std::vector<std::pair<const Use*, std::vector<std::string>>> kinds;
  for (const Use& use : what) {
    auto kind = std::find_if(kinds.begin(), kinds.end(), [&use](const auto& k) {
      return k.first->as == use.as && k.first->one == use.one;
    });
    // Insert returns the new position, which is needed because growing the vector invalidates the
    // old iterator.
    if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {&use, {}});
    if (!use.name.empty()) kind->second.push_back(use.name);
  }
  std::vector<std::string> parts;
  for (const auto& [use, names] : kinds) {
    // Uses without a singular word are the output lists; their phrase is complete without names.
    if (use->one.empty()) {
      parts.push_back(use->as);
      continue;
    }
    const std::size_t count = names.size();
    parts.push_back(use->as + " " +
                    (shown > 0 ? CountedNames(count, use->one, use->many, names, shown)
                               : (count == 1 ? use->one + " " : std::to_string(count) + " " + use->many + ": ") +
                                     ListedNames(names)));
  }
  return ListedParts(parts);
}

// Gives one line per node up to the limit, then a count of the rest, then what becomes of the
// names, and the caller's question last.
std::string NamedNodes::Question(const std::vector<const Node*>& named, const std::string& ask) const {
  // The question names the first nodes; Details names every one.
  std::vector<ListedText> lines;
  bool kept = false;
  bool dropped = false;
  for (const Node* node : named) {
    const std::vector<Use>* what = UsesOf(node->Name());
    if (!what) continue;
    // Set for the nodes beyond the limit as well, so the warnings below cover those that are only
    // counted.
    for (const Use& use : *what) (use.keepsName ? kept : dropped) = true;
    // Past the limit an empty line is enough: it is there to be counted, not shown.
    lines.emplace_back(lines.size() < kNodesShown
                           ? "Node " + CutName(node->Name()) + " is " + Said(*what, kNamesInCount) + ".\n"
                           : std::string());
  }
  ListedText listed;
  listed.AddItems(lines, kNodesShown, ListStyle{"", "", "", "And "});
  std::string text = listed.Shown();
  // Supplies the noun after the count of nodes left out: one over the limit gives " node.", two
  // give " nodes.".
  if (ListedText::Cuts(lines.size(), kNodesShown))
    text += lines.size() - kNodesShown == 1 ? " node.\n" : " nodes.\n";
  if (kept)
    text += "An analysis or plot function keeps the name of a node that is gone: the solver cannot run an analysis "
            "whose monitor node is gone, and a plot function of it plots nothing.\n";
  if (dropped) text += "The output lists drop a node that is gone at the next save.\n";
  return text + ask;
}

// One line per node with no name shortened and no newline at the end; Confirm splits the text at
// these newlines.
std::string NamedNodes::Details(const std::vector<const Node*>& named) const {
  std::string text;
  for (const Node* node : named)
    if (const std::vector<Use>* what = UsesOf(node->Name()))
      text += (text.empty() ? "" : "\n") + ("Node " + node->Name() + " is " + Said(*what, 0) + ".");
  return text;
}

// With no named node there is nothing to warn about, and the edit goes ahead without a question.
bool NamedNodes::Confirm(const std::vector<const Node*>& named, const std::string& ask) const {
  if (named.empty()) return true;
  const std::string question = Question(named, ask);
  std::string details = Details(named);
  // A question that names every node with everything that names it needs
  // nothing to unfold.
  bool whole = named.size() <= kNodesShown;
  // Looks for each line of the details word for word in the question; the first one missing,
  // because a name was cut or only counted, ends the search and keeps the details.
  for (std::size_t start = 0; whole && start < details.size();) {
    // The last line has no newline, so find gives npos and the minimum turns it into the end of
    // the text. For "ab\ncd" the lines are 0 to 2 and 3 to 5, and start 6 ends the loop.
    const std::size_t end = std::min(details.find('\n', start), details.size());
    whole = question.find(details.substr(start, end - start)) != std::string::npos;
    start = end + 1;
  }
  return UserPort::Current().ConfirmWithDetails(question, kPleaseNote, whole ? std::string() : details);
}
