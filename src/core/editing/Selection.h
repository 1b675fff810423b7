#pragma once

#include <cstdint>
#include <map>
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
//
// A pick in a view is merged through five ordered sets, one per kind but
// secondary nodes (which picks never touch): load the sets from the whole
// lists, overwrite the whole lists with the picked objects, toggle them (a
// point pick) or add them (a rubber band) into the sets, and store the sets
// back. The sets order by creation serial, so the merged lists come out in
// the order the objects were made, the same on every run.
class Selection {
 public:
  // A selection set: the objects keyed by the serial they took when they
  // were made, so that it iterates in creation order. Keeping the key in the
  // set lets a merge of a big pick compare without visiting the objects.
  template <class T>
  using Set = std::map<std::uint64_t, T*>;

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

  // The names a pick delivers, one map per kind (the pick counter to the
  // object's name), as the views collect them.
  struct PickedNames {
    std::map<int, std::string> lineElements;
    std::map<int, std::string> panelElements;
    std::map<int, std::string> jointElements;
    std::map<int, std::string> areas;
    std::map<int, std::string> nodes;
  };

  Lists whole;
  Lists inPlane;
  std::vector<std::pair<Node*, Node*>> nodePairs;

  // The five selection sets; between merges their content has no meaning.
  Set<LineElement> lineElementSet;
  Set<Node> nodeSet;
  Set<JointElement> jointElementSet;
  Set<PanelElement> panelElementSet;
  Set<AREA> areaSet;

  // Empties the node pairs, the in-plane lists and the whole lists.
  void DeselectAll();
  // The "Deselect" command: empties the twelve lists, not the node pairs.
  void ClearLists();
  // Each in-plane list := the members of its whole list that lie in the
  // element store's current working plane, in whole-selection order.
  void UpdatePlaneSelection();
  // The element half (line elements, joints, panels, areas) and the node
  // half (prime and secondary nodes) of UpdatePlaneSelection.
  void UpdatePlaneElementSelection();
  void UpdatePlaneNodeSelection();
  // Each whole list := a copy of its in-plane list, for all six kinds.
  void CommitPlaneSelection();

  // --- merging a pick ------------------------------------------------------
  // Empties the five sets, then fills each from its whole list.
  void LoadSelectionSets();
  // Each member of the five whole lists (the picked objects), in list order,
  // leaves its set when there, otherwise joins it.
  void TogglePickedSelection();
  // Each member of the five whole lists joins its set (once).
  void AddPickedSelection();
  // The five whole lists := their sets in set order; then
  // UpdatePlaneSelection.
  void StoreSelectionSets();
  // The five whole lists := the objects the names give (line, panel, joint
  // elements and areas from the element store, prime nodes from the node
  // store); names of objects that no longer exist are skipped. The
  // secondary-node list is left alone.
  void TakePickedObjects(const PickedNames& picked);
  // The merge of one pick: LoadSelectionSets, TakePickedObjects, then
  // TogglePickedSelection for a point pick or AddPickedSelection for a
  // rubber band, then StoreSelectionSets.
  void MergePick(const PickedNames& picked, bool pointPick);

  // The status-bar summary of the whole selection, for example
  // "2 BeamColumns, 1 Truss, 3 Nodes selected"; empty when nothing is
  // selected.
  std::string Summary() const;
};
