#pragma once

#include <cstddef>
#include <string>
#include <vector>

class AbsElement;
class LineElement;
class Node;
class PanelElement;

// The logic of the node-to-element relationship dialog: the line and panel
// elements attached to two nodes at one place (a prime node and its
// secondary node), each to be attached to the one or the other.
class NodeElementRelationship {
 public:
  struct Row {
    // "Truss", "BeamColumn", "Damper/Bilinear Damper" or "Panel".
    std::string type;
    std::string tag;
    // Attach to node 1 ("Y" in node 1's column), else to node 2.
    bool toNode1 = true;
  };

  // The rows: the line elements at node 1 in the node's order, then those
  // at node 2, then the panels at node 1, then those at node 2. An element
  // at both nodes is listed twice.
  void ShowObservers(Node* node1, Node* node2);

  // A double-click on a data row: column 2 or 3 flips the row; columns 0
  // and 1 change nothing.
  void ToggleRow(std::size_t row, int column);
  // A double-click on the header: column 2 sends every row to node 1,
  // column 3 every row to node 2; columns 0 and 1 change nothing.
  void ToggleAll(int column);

  // Asks "Do you want to modify these elements?" and on OK puts each listed
  // line element, then each panel, row by row on its chosen node (an
  // element moves only between nodes at exactly the same place). True on
  // OK.
  bool Apply();

  Node* Node1() const { return node1; }
  Node* Node2() const { return node2; }
  const std::vector<Row>& Rows() const { return rows; }

 private:
  Node* node1 = nullptr;
  Node* node2 = nullptr;
  std::vector<Row> rows;
  // Grid order: the line elements of the first rows, then the panels.
  std::vector<LineElement*> lines;
  std::vector<PanelElement*> panels;
};
