#include "model/Constraint.h"

#include <string_view>
#include <utility>

#include "model/Node.h"
#include "util/ListLines.h"
#include "util/UserPort.h"

Constraint::Constraint(std::string name) : name(std::move(name)) {}

void Constraint::AddNode(Node* node) { members.Add(node); }

void Constraint::RemoveNode(Node* node) {
  if (!node) return;
  // A node that has meanwhile joined another constraint keeps that link.
  node->ForgetConstraint(this);
  members.Remove(node);
}

void Constraint::ReleaseNodes() {
  ClearMemberLinks();
  members.Clear();
}

void Constraint::ClearMemberLinks() {
  for (Node* node : members)
    node->ForgetConstraint(this);
}

float Constraint::GetElevation() const {
  Node* master = members.Front();
  return master ? master->Y() : 0.0f;
}

void Constraint::ApplyDiaphragmRestraints() {
  Node* master = members.Front();
  if (!master) return;

  // The floor moves as one rigid plate in its own plane: the in-plane
  // translations and the rotation about the vertical axis of every member are
  // left to the solver's constraint. The master may also carry the
  // out-of-plane restraints of the whole floor.
  const bool restrainMaster = UserPort::Current().Confirm(
      "Do you want to restrain the DOFs(UY, RX, RZ) of the master node?", kPleaseNote);
  if (restrainMaster) master->dofCodes = {kFreeDof, kRestrainedDof, kFreeDof,
                                          kRestrainedDof, kFreeDof, kRestrainedDof};

  for (Node* node : members) {
    node->dofCodes[0] = kFreeDof;  // UX
    node->dofCodes[2] = kFreeDof;  // UZ
    node->dofCodes[4] = kFreeDof;  // RY
  }
  for (Node* node : members) node->UpdateSupportSymbol();
}

void Constraint::Write(std::ostream& os) const {
  if (members.size() > 1) {
    // Two blanks after each word; a line that would then be longer than a
    // reader takes whole gets one blank between words, which reads the
    // same. A floor of more nodes than one line holds even so goes on
    // several lines of its name, each beginning with the master: read as
    // one diaphragm, and, taken line by line, each line ties its nodes to
    // the same master.
    auto member = members.begin();
    const std::string& master = (*member)->Name();
    ListLines lines("Constraint  Diaphragm  " + name + "  " + master + "  ", 4, true,
                    "Constraint Diaphragm " + name + " " + master);
    for (++member; member != members.end(); ++member) lines.Add((*member)->Name());
    lines.Write(os);
  } else {
    os << "GUI_Constraint  Diaphragm  " << name << "\n";
  }
}
