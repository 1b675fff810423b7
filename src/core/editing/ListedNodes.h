#pragma once

#include "model/NodeDB.h"

// True when the node store still lists `node`: a node removed since a dialog
// opened stays alive, unlisted, until the model reset.
inline bool IsListedNode(const Node* node) {
  const NodeDB* store = NodeDB::Instance();
  return store->PrimeNodes().Contains(node) || store->SecondaryNodes().Contains(node);
}
