#pragma once

#include <string>
#include <utility>
#include <vector>

class AREA;
class JointElement;
class LineElement;
class Node;
class PanelElement;

// The one shared selection of the program: the whole selection (what is
// selected anywhere in the model) and the in-plane selection (its members in
// the current working plane), six kinds each, plus the node pairs that the
// joint creation builds. It refers to objects owned by the model stores and
// owns nothing.
class Selection {
 public:
  struct Lists {
    std::vector<LineElement*> lineElements;
    std::vector<Node*> nodes;
    std::vector<JointElement*> jointElements;
    std::vector<PanelElement*> panelElements;
    std::vector<Node*> secondaryNodes;
    std::vector<AREA*> areas;

    void Clear();
    bool Empty() const;
  };

  Lists whole;
  Lists inPlane;
  std::vector<std::pair<Node*, Node*>> nodePairs;

  // Empties the node pairs, the in-plane lists and the whole lists.
  void DeselectAll();
  // The "Deselect" command: empties the twelve lists, not the node pairs.
  void ClearLists();
  // Each in-plane list := the members of its whole list that lie in the
  // element store's current working plane, in whole-selection order.
  void UpdatePlaneSelection();

  // The status-bar summary of the whole selection, for example
  // "2 BeamColumns, 1 Truss, 3 Nodes selected"; empty when nothing is
  // selected.
  std::string Summary() const;
};
