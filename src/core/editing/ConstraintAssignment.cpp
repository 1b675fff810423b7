/*
 * Fills the constraint list of the dialog, checks before it opens that some constraint can still
 * be assigned, and joins nodes to the chosen rigid diaphragm on OK. A constraint counts as free
 * while it has at most one member, and ApplyConstraint tests this again along with registration
 * and master. All its refusals come before the first SetConstraint, so a refused OK leaves the
 * nodes as they were.
 */
#include "editing/ConstraintAssignment.h"

#include <string>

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

namespace {

// Tells the user why OK assigned nothing; gives false.
bool NoConstraintAssigned(const std::string& why) {
  UserPort::Current().Notify("No constraint was assigned: " + why + ".");
  return false;
}

}  // namespace

bool ApplyConstraint(Constraint* chosen, const std::string& masterName, const std::vector<Node*>& candidates) {
  if (!chosen) return NoConstraintAssigned("no constraint is ticked");
  // The lookup goes by name but the pointers are compared, so another constraint registered under
  // the same name is refused too.
  if (ConstraintDB::Instance()->GetRegistered(chosen->Name()) != chosen)
    return NoConstraintAssigned("the constraint " + chosen->Name() + " is no longer defined");
  if (chosen->MemberCount() > 1)
    return NoConstraintAssigned("the constraint " + chosen->Name() + " has its members already");
  // A node may join only when it is still in the model and in no other
  // diaphragm.
  auto mayJoin = [chosen](const Node* node) {
    // A node already in the chosen constraint passes, because that constraint may have one member
    // at this point.
    return IsListedNode(node) && (!node->GetConstraint() || node->GetConstraint() == chosen);
  };
  Node* master = nullptr;
  for (Node* node : candidates)
    if (node->Name() == masterName && mayJoin(node)) {
      master = node;
      break;
    }
  if (!master || NodeDB::Instance()->FindNode(masterName) != master) {
    if (masterName.empty()) return NoConstraintAssigned("no master node is named");
    return NoConstraintAssigned("the master node \"" + masterName + "\" is none of the nodes the list offers");
  }

  if (candidates.size() > 1) {
    // The master has to join first: ConstraintMembership skips the first member when it lists the
    // slaves.
    master->SetConstraint(chosen);
    for (Node* node : candidates)
      if (mayJoin(node)) node->SetConstraint(chosen);
  } else {
    if (!DiaphragmNodeFilter::PlaneHasTwoDistinctX())
      return NoConstraintAssigned(
          "the nodes of this story plane all stand at one X coordinate, and a rigid diaphragm spans a floor");
    master->SetConstraint(chosen);
    // The plane's table orders its nodes by X.
    for (Node* node : NodeDB::Instance()->GetPrimaryNodesInView())
      if (!node->GetConstraint()) node->SetConstraint(chosen);
  }
  // Runs once the membership is complete, after either branch.
  chosen->ApplyDiaphragmRestraints();
  return true;
}
