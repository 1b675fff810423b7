/*
 * Shows and edits the members of one rigid diaphragm. SetConstraint loads the texts, and Add,
 * Delete and Reset then change the model directly. Add and Delete rebuild the sorted slave list
 * from the constraint's members after a change, so the list follows the model.
 */
#include "editing/ConstraintMembership.h"

#include <algorithm>

#include "model/Constraint.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "util/UserPort.h"

void ConstraintMembership::Empty() {
  tag.clear();
  master.clear();
  nodeChoices.clear();
  slaves.clear();
}

void ConstraintMembership::SetConstraint(Constraint* c) {
  constraint = c;
  Empty();
  if (!constraint || constraint->MemberCount() < 2) return;
  tag = constraint->Name();
  Node* first = constraint->Master();
  master = first->Name();
  for (Node* n : NodeDB::Instance()->GetNodesAtLevel(first->Y())) nodeChoices.push_back(n->Name());
  FillMemberList();
}

void ConstraintMembership::FillMemberList() {
  slaves.clear();
  if (!constraint) return;
  bool isMaster = true;
  // The first member is the master, so the flag drops just that one; members N5, N2, N9 give the
  // slaves N2, N9.
  for (Node* n : constraint->Members()) {
    if (!isMaster) slaves.push_back(n->Name());
    isMaster = false;
  }
  // IsListed does a binary search, which gives wrong answers on an unsorted list.
  std::sort(slaves.begin(), slaves.end());
}

bool ConstraintMembership::IsListed(const std::string& name) const {
  return std::binary_search(slaves.begin(), slaves.end(), name);
}

bool ConstraintMembership::Add(const std::string& name) {
  if (!constraint || IsListed(name)) return false;
  Node* node = NodeDB::Instance()->FindNode(name);
  if (!node) {
    FillMemberList();
    return false;
  }
  // The master is not among the slaves, so typing its name gets past IsListed and ends in this
  // notice.
  if (const Constraint* held = node->GetConstraint()) {
    UserPort::Current().Notify("Unavailable! NODE: " + node->Name() + " Belongs to CONSTRAINT: " + held->Name());
    return false;
  }
  node->SetConstraint(constraint);
  FillMemberList();
  UserPort::Current().Notify("Add a node to this constraint successfully!");
  return true;
}

bool ConstraintMembership::Delete(const std::string& name) {
  if (!constraint || !IsListed(name)) return false;
  // The slave of that name, never the master.
  Node* leaving = nullptr;
  bool isMaster = true;
  for (Node* n : constraint->Members()) {
    if (!isMaster && n->Name() == name) {
      leaving = n;
      break;
    }
    isMaster = false;
  }
  // The name can be in the shown list while no slave carries it any more.
  if (!leaving) return false;
  // Released after the loop has ended, so the member list is not changed while it is being walked.
  leaving->ReleaseConstraint();
  FillMemberList();
  UserPort::Current().Notify("Remove the node form this constraint successfully!");
  return true;
}

bool ConstraintMembership::Reset() {
  if (!constraint) return false;
  if (!UserPort::Current().Confirm("Reset this Constrint" + constraint->Name() + "?", kPleaseNote)) return false;
  constraint->ReleaseNodes();
  // Clears the texts but keeps the constraint pointer.
  Empty();
  UserPort::Current().Notify("Done!");
  return true;
}
