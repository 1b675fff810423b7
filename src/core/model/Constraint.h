#pragma once

#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/MemberList.h"

class Node;

// A named rigid-floor diaphragm: the nodes of one floor whose in-plane motion
// the solver ties together. The first member is the master node. Each member
// points back at the constraint (Node::GetConstraint); Node::SetConstraint,
// Node::ReleaseConstraint and the operations here keep the two sides in step.
// A constraint does not own its nodes.
class Constraint final {
 public:
  explicit Constraint(std::string name);
  Constraint(const Constraint&) = delete;
  Constraint& operator=(const Constraint&) = delete;

  const std::string& Name() const { return name; }

  // Appends the node to the members (no duplicate check). The node's own
  // link is set by Node::SetConstraint, which calls this.
  void AddNode(Node* node);
  // Clears the node's link when it points here, then removes every entry of
  // the node from the members.
  void RemoveNode(Node* node);
  // Clears the link of every member that points here and empties the members.
  void ReleaseNodes();
  // Clears the link of every member that points here; the members stay
  // listed. Used when the registry refuses the constraint.
  void ClearMemberLinks();

  const MemberList<Node>& Members() const { return members; }
  std::vector<Node*> GetMembers() const { return members.ToVector(); }
  int MemberCount() const { return static_cast<int>(members.size()); }
  bool HasMembers() const { return !members.empty(); }
  // The first member, or null.
  Node* Master() const { return members.Front(); }

  // The Y of the master node; 0 when there is no member.
  float GetElevation() const;

  // Frees the in-plane degrees of freedom of the members and, when the user
  // agrees, restrains the out-of-plane ones of the master.
  void ApplyDiaphragmRestraints();

  // One "Constraint  Diaphragm" record with the members when there is more
  // than one, else one "GUI_Constraint  Diaphragm" record with the name only.
  void Write(std::ostream& os) const;

 private:
  std::string name;
  MemberList<Node> members;
};
