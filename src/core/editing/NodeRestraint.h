#pragma once

#include <array>
#include <string>
#include <vector>

class Node;
class NodeDB;

// The choice of the node restraint dialog for the six degrees of freedom
// UX, UY, UZ, RX, RY, RZ: what each radio group shows and the text of its
// "Identical to" box.
struct NodeRestraintChoice {
  // kMixed: no radio button chosen, the selected nodes differ.
  enum Kind { kMixed = -1, kActive = 0, kIdenticalTo = 1, kRestrained = 2 };
  std::array<int, 6> kinds{};
  std::array<std::string, 6> links;
};

// The dialog's four fast-set buttons, in their order.
enum class RestraintFastSet { kFixed, kPin, kRoller, kFree };

// What the dialog shows for one node: "Restrained" for code -1, "Identical
// to" with the link name for a link to a node (prime or secondary) that
// exists, "Active" otherwise. The lookup is silent.
NodeRestraintChoice ShowNodeRestraint(const Node& node, const NodeDB& nodes);

// What the dialog shows for the selected nodes: for each degree of freedom
// what every node shows (as ShowNodeRestraint), kMixed where they differ.
NodeRestraintChoice ShowNodeRestraints(const std::vector<Node*>& nodes, const NodeDB& store);

// The six groups a fast-set button sets.
NodeRestraintChoice FastSetRestraint(RestraintFastSet button);

// Turns the choice into six codes and six link names: "Active" 0, "Restrained"
// -1, "Identical to" the link code with the text, or 0 when the text is empty.
// A link text the project file cannot carry (see IsWritableTag) shows
// "Invalid Tag!" and answers false.
bool ReadNodeRestraint(const NodeRestraintChoice& choice, std::array<int, 6>& codes,
                       std::array<std::string, 6>& links);

// Gives every node of `nodes` that the node store still lists the codes and
// link names of the choice and recomputes its support symbol. A bad link
// text changes nothing (false).
bool ApplyNodeRestraint(const std::vector<Node*>& nodes, const NodeRestraintChoice& choice);
// The dialog's OK: as above, but a degree of freedom whose group the user
// left as `shown` (the same button, and for "Identical to" the same name)
// keeps every node's own code and link.
bool ApplyNodeRestraint(const std::vector<Node*>& nodes, const NodeRestraintChoice& choice,
                        const NodeRestraintChoice& shown);
