/*
 * Turns the typed texts of a new-node form into a node in the store. CopyFromNode can prefill the
 * input from an existing node; NewNodeAcceptable checks the tag first, then X, Y and Z, and stops
 * at the first refusal. AddNewNode runs the same checks itself, so nothing is built or counted for
 * a refused input.
 */
#include "editing/NewNodeDefinition.h"

#include "editing/DefinitionFields.h"
#include "editing/StrictNumber.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/WritableTag.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

// Only the space character is dropped; tabs and other white space stay. "N 1 2" gives "N12" with
// `removed` at 2.
std::string RemoveBlanks(const std::string& text, int& removed) {
  std::string kept;
  kept.reserve(text.size());
  removed = 0;
  for (char ch : text) {
    if (ch == ' ')
      ++removed;
    else
      kept += ch;
  }
  return kept;
}

bool CopyFromNode(const std::string& name, NewNodeInput& input) {
  const Node* node = NodeDB::Instance()->FindNode(name);
  if (!node) return false;
  input.x = StreamNumber(node->X());
  input.y = StreamNumber(node->Y());
  input.z = StreamNumber(node->Z());
  input.choices.fill(DofChoice::kIdenticalTo);
  input.links.fill(node->Name());
  return true;
}

bool NewNodeAcceptable(const NewNodeInput& input) {
  // IsWritableTag refuses the empty tag and "Undefined!" too, with the same
  // message the store would give.
  if (!IsWritableTag(input.tag)) return false;
  if (!NodeDB::Instance()->IsNewNodeName(input.tag)) {
    UserPort::Current().Notify("Duplicatec Tag!");
    return false;
  }
  double value = 0;
  return ReadNamedReal("X", input.x, value, FieldKind::Single) && ReadNamedReal("Y", input.y, value, FieldKind::Single) &&
         ReadNamedReal("Z", input.z, value, FieldKind::Single);
}

Node* AddNewNode(const NewNodeInput& input) {
  NodeDB* nodes = NodeDB::Instance();
  if (!NewNodeAcceptable(input)) return nullptr;
  // The results of the three conversions are not tested, because NewNodeAcceptable has already
  // refused coordinates that do not convert. Loosening that check would let a bad text through
  // here as 0.
  double x = 0, y = 0, z = 0;
  ParseStrictReal(input.x, x);
  ParseStrictReal(input.y, y);
  ParseStrictReal(input.z, z);

  // Raised only after the checks pass, so a refused input uses up no number.
  ++nodes->nodeCounter;
  auto* node = new Node(nodes->nodeCounter, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  node->SetName(input.tag);
  for (int dof = 0; dof < 6; ++dof) {
    const auto k = static_cast<std::size_t>(dof);
    switch (input.choices[k]) {
      case DofChoice::kActive:
        node->dofCodes[k] = kFreeDof;
        break;
      case DofChoice::kRestrained:
        node->dofCodes[k] = kRestrainedDof;
        break;
      case DofChoice::kIdenticalTo:
        // The text is taken as it is; it need not name a node.
        if (input.links[k].empty()) {
          node->dofCodes[k] = kFreeDof;
        } else {
          node->dofCodes[k] = kLinkedDof;
          node->SetLinkName(dof, input.links[k]);
        }
        break;
    }
  }
  node->UpdateSupportSymbol();
  nodes->AppendPrimeNode(node);
  UserPort::Current().Notify("Add the new node sucessfully!");
  return node;
}
