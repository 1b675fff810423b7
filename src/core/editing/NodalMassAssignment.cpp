/*
 * Shows the lumped masses common to a group of nodes and writes back only the directions the user
 * changed. It shares the field type and ReadNodeFields with the nodal loads.
 */
#include "editing/NodalMassAssignment.h"

#include "editing/ListedNodes.h"
#include "model/Node.h"
#include "util/UserPort.h"

bool ShowNodalMass(const std::vector<Node*>& nodes, NodalLoadFields& fields) {
  if (nodes.empty()) {
    for (NumberField& field : fields) field.SetText("0.");
    return false;
  }
  for (int i = 0; i < 6; ++i) {
    std::vector<double> values;
    values.reserve(nodes.size());
    for (const Node* node : nodes) values.push_back(node->HasMass() ? node->mass[i] : 0.0);
    fields[i].ShowCommon(values);
  }
  return nodes.size() == 1 && nodes.front()->HasMass();
}

bool ApplyNodalMass(const std::vector<Node*>& nodes, const NodalLoadFields& fields) {
  std::array<double, 6> values{};
  if (!ReadNodeFields(fields, kNodalMassLabels, values)) return false;
  std::array<bool, 6> typed{};
  for (int i = 0; i < 6; ++i) typed[i] = fields[i].Touched();
  for (Node* node : nodes) {
    if (!IsListedNode(node)) continue;
    // A field left as shown keeps the node's own mass of that direction.
    std::array<double, 6> own{};
    if (node->HasMass())
      for (int i = 0; i < 6; ++i) own[i] = node->mass[i];
    // Merges the changed directions over the node's own. With masses 5, 5, 0, 0, 0, 0 and only the
    // first field changed to 2, the node gets 2, 5, 0, 0, 0, 0.
    for (int i = 0; i < 6; ++i)
      if (typed[i]) own[i] = values[i];
    node->mass.assign(own.begin(), own.end());
    node->CompactMass();
  }
  return true;
}
