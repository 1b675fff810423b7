#pragma once

#include <string>
#include <vector>

class NodeDB;

// The entries of a dialog's node box: every prime node's name, then every
// secondary node's, sorted alphabetically without regard to case (ties in
// byte order), as sorted boxes show them.
std::vector<std::string> SortedNodeBoxNames(const NodeDB& nodes);
