#include "editing/ConstraintAssignment.h"

#include "editing/DiaphragmNodeFilter.h"
#include "editing/ListedNodes.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "util/UserPort.h"

std::vector<ConstraintItem> ListConstraintItems() {
  std::vector<ConstraintItem> items;
  for (Constraint* c : ConstraintDB::Instance()->Constraints())
    items.push_back({c, c->Name(), c->MemberCount() <= 1});
  return items;
}

bool OffersAConstraint() {
  const std::vector<ConstraintItem> items = ListConstraintItems();
  for (const ConstraintItem& item : items)
    if (item.enabled) return true;
  UserPort::Current().Notify(
      items.empty()
          ? "No constraint is defined: define one with Define > Define Constraints (Rigid Diaphragms) first."
          : "No constraint was assigned: every constraint has its members already; define a new one with "
            "Define > Define Constraints (Rigid Diaphragms) first.");
  return false;
}

bool ApplyConstraint(Constraint* chosen, const std::string& masterName, const std::vector<Node*>& candidates) {
  if (!chosen || ConstraintDB::Instance()->GetRegistered(chosen->Name()) != chosen) return false;
  if (chosen->MemberCount() > 1) return false;
  // A node may join only when it is still in the model and in no other
  // diaphragm.
  auto mayJoin = [chosen](const Node* node) {
    return IsListedNode(node) && (!node->GetConstraint() || node->GetConstraint() == chosen);
  };
  Node* master = nullptr;
  for (Node* node : candidates)
    if (node->Name() == masterName && mayJoin(node)) {
      master = node;
      break;
    }
  if (!master || NodeDB::Instance()->FindNode(masterName) != master) return false;

  if (candidates.size() > 1) {
    master->SetConstraint(chosen);
    for (Node* node : candidates)
      if (mayJoin(node)) node->SetConstraint(chosen);
  } else {
    if (!DiaphragmNodeFilter::PlaneHasTwoDistinctX()) return false;
    master->SetConstraint(chosen);
    // The plane's table orders its nodes by X.
    for (Node* node : NodeDB::Instance()->GetPrimaryNodesInView())
      if (!node->GetConstraint()) node->SetConstraint(chosen);
  }
  chosen->ApplyDiaphragmRestraints();
  return true;
}
