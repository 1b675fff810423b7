#pragma once

#include <vector>

class Node;

// The nodes one edit added and removed. It refers to nodes and owns none.
class NodeDBMemento {
 public:
  NodeDBMemento() = default;
  NodeDBMemento(NodeDBMemento&&) = default;
  NodeDBMemento& operator=(NodeDBMemento&&) = default;
  virtual ~NodeDBMemento() = default;

  std::vector<Node*> addedPrimeNodes;
  std::vector<Node*> removedPrimeNodes;
  std::vector<Node*> addedSecondaryNodes;
  std::vector<Node*> removedSecondaryNodes;
};
