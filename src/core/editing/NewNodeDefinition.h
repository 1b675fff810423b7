#pragma once

#include <array>
#include <string>

class Node;

// The logic of the new-node dialog: a prime node at typed coordinates with a
// typed tag, each degree of freedom free, restrained or following the same
// degree of freedom of a named node.

// Choices of a degree of freedom, in the order of the dialog's items.
enum class DofChoice { kActive = 0, kIdenticalTo = 1, kRestrained = 2 };

struct NewNodeInput {
  std::string tag;
  std::string x = "1", y = "1", z = "1";
  // UX, UY, UZ, RX, RY, RZ.
  std::array<DofChoice, 6> choices{};
  // The node box texts beside the choices; read for "Identical to" only.
  std::array<std::string, 6> links;
};

// The tag without its blanks; `removed` counts them.
std::string RemoveBlanks(const std::string& text, int& removed);

// The copy box: when `name` is a prime node, its coordinates in stream
// number text and every degree of freedom "Identical to" that node; true.
// Otherwise false and `input` unchanged.
bool CopyFromNode(const std::string& name, NewNodeInput& input);

// The checks of AddNewNode, made before the dialog asks to add: a tag the
// project file cannot carry, empty or "Undefined!" shows "Invalid Tag!"; a
// tag a prime or secondary node has shows "Duplicatec Tag!"; a coordinate
// that does not convert, or that a float cannot hold, is named ("The X
// "abc" is not a number."). True when the node can be added.
bool NewNodeAcceptable(const NewNodeInput& input);

// Builds the node and appends it to the prime node list:
// - an input NewNodeAcceptable refuses adds nothing, with its message;
// - the node counter is raised and numbers the node, which is named by the
//   tag; "Active" is code 0, "Restrained" -1, "Identical to" the linked code
//   with the box text as link name (free when the text is empty); then
//   "Add the new node sucessfully!".
// The new node, or null when none was added.
Node* AddNewNode(const NewNodeInput& input);
