#pragma once

#include <string>

class Node;

// Gives `node` the name `newName` and carries the name over to everything
// that names the node in the project file: the degree-of-freedom links of
// other nodes, the absolute and relative output-node lists, the monitor node
// of the displacement-controlled analyses and the node of the node-response
// recorders. Otherwise a saved file would link to a node that no longer
// exists and the output lists would silently drop it.
//
// When another node still carries the old name after the rename, the
// references stay with that node and only `node` itself changes. The name
// is not checked here (the rename action does that).
void RenameNodeAndReferences(Node* node, const std::string& newName);
