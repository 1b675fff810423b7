#pragma once

#include <string>
#include <vector>

class Constraint;
class Node;

// One line of the constraint dialog's list: a registered constraint, greyed
// when it has more than one member already.
struct ConstraintItem {
  Constraint* constraint = nullptr;
  std::string name;
  bool enabled = true;
};

// The registered constraints in registry order.
std::vector<ConstraintItem> ListConstraintItems();

// Before the constraint dialog opens: true when it has a constraint to
// offer (one registered with at most one member). Otherwise the user is
// told why nothing can be assigned (no constraint is defined, or every
// constraint has its members already) and false is answered.
bool OffersAConstraint();

// The constraint dialog's OK: makes the candidates members of `chosen` with
// the master named `masterName` first, then frees the members' in-plane
// degrees of freedom (asking whether the master is to be restrained).
//
// Nothing happens, the user is told why ("No constraint was assigned: no
// constraint is ticked.") and false is answered, when `chosen` is null (no
// constraint ticked), no longer registered or has more than one member by
// now; when the master is not one of the candidates (a typed name of another
// node could pull it out of its diaphragm); or, with a single candidate,
// when the working plane's prime nodes stand at fewer than two X
// coordinates. With several candidates the members become the master, then
// the other candidates in order; with one, the master, then every prime node
// of the working plane that belongs to no constraint, by increasing X.
// Candidates the store no longer lists, or that have joined another
// constraint since, are left out.
bool ApplyConstraint(Constraint* chosen, const std::string& masterName, const std::vector<Node*>& candidates);
