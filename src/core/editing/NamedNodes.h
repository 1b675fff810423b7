#pragma once

#include <cstddef>
#include <string>
#include <map>
#include <vector>

class JointElement;
class LineElement;
class Node;
class PanelElement;

// The nodes that other parts of the model name by their names rather than
// hold: the monitor node of every displacement-controlled analysis (enabled
// or not), the node of every node plot function, and the nodes of the two
// output lists. An edit that would remove one of them asks first, since the
// names stay as they are and would then name no node (the solver cannot run
// an analysis that monitors no node).
//
// The index is built from those few objects, never from the nodes; an edit
// then looks up the named nodes by name in the node store and tests only
// them, and nothing at all when nothing names a node.
class NamedNodes {
 public:
  // Collects the names from the analysis queue, the plot functions and the
  // node store's output lists as they are now.
  NamedNodes();

  bool Empty() const { return uses.empty(); }
  // One thing that names a node: what it names the node as ("the monitor
  // node of"), its kind ("analysis", "analyses") and name ("DISP1"), and
  // whether it keeps the name once the node is gone (an analysis, a plot
  // function) or drops it at the next save (an output list). An output list
  // has no kind or name: "in the absolute response output list".
  struct Use {
    std::string as;
    std::string one;
    std::string many;
    std::string name;
    bool keepsName = true;
    bool operator==(const Use&) const = default;
  };
  // What names the node `name`, in the order collected; null when nothing
  // does.
  const std::vector<Use>* UsesOf(const std::string& name) const;

  // --- the named nodes an edit would remove ----------------------------------
  // Deleting these elements: the end and corner nodes that no element, load
  // area or constraint uses once they are gone, which the element store
  // removes with them.
  std::vector<const Node*> FreedByDeletion(const std::vector<LineElement*>& lines,
                                           const std::vector<JointElement*>& joints,
                                           const std::vector<PanelElement*>& panels) const;
  // Deleting these nodes: those nothing uses, which the node store removes.
  std::vector<const Node*> RemovedWithNodes(const std::vector<Node*>& primes,
                                            const std::vector<Node*>& secondaries) const;
  // Merging these line elements: a node two of them share, which merge
  // through it, when no other element, load area or constraint uses it.
  std::vector<const Node*> FreedByMerge(const std::vector<LineElement*>& lines) const;

  // The question before an edit removes `named` (nodes something names):
  // one line per node saying what names it, things of one kind counted
  // with their first names ("Node N5 is the monitor node of 81 analyses:
  // D1, M1, M2 and 78 more."), what becomes of the names, then `ask`
  // ("Delete anyway?").
  std::string Question(const std::vector<const Node*>& named, const std::string& ask) const;
  // Every node of `named` with everything that names it, one line per
  // node: the part of the question the user unfolds.
  std::string Details(const std::vector<const Node*>& named) const;
  // True when `named` is empty, else the answer to Question (with Details)
  // in a "Please note!" box (OK true).
  bool Confirm(const std::vector<const Node*>& named, const std::string& ask) const;

  // Nodes listed by name in the question before "and N more".
  static constexpr std::size_t kNodesShown = 10;

 private:
  void Add(const std::string& name, Use use);
  // What names `node`, each kind once: counted with its first names
  // (`shown`), or every name when `shown` is 0.
  std::string Said(const std::vector<Use>& what, std::size_t shown) const;

  // By node name, in byte order.
  std::map<std::string, std::vector<Use>> uses;
};
