#include "editing/NodalMassAssignment.h"

#include "editing/ListedNodes.h"
#include "model/Node.h"

bool ShowNodalMass(const std::vector<Node*>& nodes, NodalLoadFields& fields) {
  if (nodes.size() == 1 && nodes.front()->HasMass()) {
    for (int i = 0; i < 6; ++i) fields[i].Show(nodes.front()->mass[i]);
    return true;
  }
  for (NumberField& field : fields) field.SetText("0.");
  return false;
}

bool ApplyNodalMass(const std::vector<Node*>& nodes, const NodalLoadFields& fields) {
  std::array<double, 6> values{};
  if (!ReadNodeFields(fields, kNodalMassLabels, values)) return false;
  for (Node* node : nodes) {
    if (!IsListedNode(node)) continue;
    node->mass.assign(values.begin(), values.end());
    node->CompactMass();
  }
  return true;
}
