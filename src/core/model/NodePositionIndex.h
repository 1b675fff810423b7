#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Node;

// Listed prime nodes by their full 3D position, for find-or-create lookups
// that must not confuse nodes which share an in-plane position but lie at
// different heights or depths. Nodes are filed in cubic cells more than
// twice as wide as the search radius, so a lookup visits at most eight cells
// whatever the size of the model. The owner files a node when it is listed, takes it
// out when it is unlisted and re-files it when it moves.
//
// Filing is put off: inserted nodes wait in a list and go into their cells
// all at once when the index is first asked or changed otherwise, so that
// reading a model files nothing unless an edit looks for a node by position.
class NodePositionIndex {
 public:
  void Insert(Node* node) {
    if (node) waiting.push_back(node);
  }
  void Erase(Node* node);
  // Re-files a filed node after its position changed.
  void Move(Node* node);
  void Clear();
  // Makes room for `count` nodes to be inserted.
  void Reserve(std::size_t count) { waiting.reserve(count); }
  std::size_t size() {
    FileWaiting();
    return filed.size();
  }

  // Of the filed nodes whose distance from (x, y, z) is strictly less than
  // `radius`, the one first in list order (smallest list slot); null when
  // there is none or the radius is not positive.
  Node* FindNear(float x, float y, float z, float radius);
  // The filed nodes standing exactly at (x, y, z), in no set order: one
  // cell is asked, whatever its width.
  std::vector<Node*> NodesAt(float x, float y, float z);

 private:
  struct Cell {
    std::int64_t i, j, k;
    bool operator==(const Cell& o) const { return i == o.i && j == o.j && k == o.k; }
  };
  struct CellHash {
    std::size_t operator()(const Cell& c) const;
  };

  std::int64_t Coordinate(double v) const;
  Cell CellOf(const Node* node) const;
  void File(Node* node);
  // Files the nodes inserted since the last time (each once).
  void FileWaiting();
  void Unfile(Node* node, const Cell& cell);
  // Files every node again in cells of the given width.
  void Rebuild(double width);

  double cellWidth = 1.0;
  std::unordered_map<Cell, std::vector<Node*>, CellHash> cells;
  std::unordered_map<const Node*, Cell> filed;
  std::vector<Node*> waiting;
};
