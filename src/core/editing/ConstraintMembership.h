#pragma once

#include <string>
#include <vector>

class Constraint;

// The logic of the constraint membership dialog: one rigid diaphragm's tag,
// master node and slave nodes, and adding, removing and releasing members.
// Changes take effect at once; nothing is recorded in the command history
// and the nodes' degrees of freedom are left as they are.
class ConstraintMembership {
 public:
  // Takes the constraint and fills the texts; a constraint with fewer than
  // two members leaves them empty (and nothing can be edited).
  void SetConstraint(Constraint* constraint);

  // The slave names (members after the master), sorted.
  void FillMemberList();

  // Adds the prime node named `name` as the last member: nothing for a name
  // already listed or a name of no node; "Unavailable! NODE: <node> Belongs
  // to CONSTRAINT: <constraint>" for a node of a constraint (this one
  // included); otherwise "Add a node to this constraint successfully!".
  // True when added.
  bool Add(const std::string& name);
  // Removes the listed slave `name`: nothing for a name not listed;
  // otherwise "Remove the node form this constraint successfully!". True
  // when removed.
  bool Delete(const std::string& name);
  // Asks "Reset this Constrint<name>?" and on OK releases every member and
  // empties the texts; "Done!". True on OK.
  bool Reset();

  Constraint* GetConstraint() const { return constraint; }

  std::string tag;
  std::string master;
  // Names of the prime nodes at the master's level, in list order.
  std::vector<std::string> nodeChoices;
  // Names of the slaves, sorted.
  std::vector<std::string> slaves;

 private:
  void Empty();
  bool IsListed(const std::string& name) const;

  Constraint* constraint = nullptr;
};
