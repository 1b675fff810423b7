// The node store's records of the project file: the node block and the two
// output-node lists.
#include "model/ModelRevision.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "util/FileNumberFormat.h"
#include "util/LineText.h"
#include "util/NumberText.h"

void NodeDB::Write(std::ostream& os) {
  FileNumberFormat format(os);
  // The load lines name the cases of the analyses as they are now, like the
  // analysis block written before them.
  AnalysisFactory::Instance()->CollectAnalysisLoadCases();

  // Each record is gathered and written at once.
  LineText line;
  int count = 0;
  auto writeNode = [&](Node* n) {
    n->number = ++count;
    NoteModelChange();
    line.Clear();
    line << "Node  " << n->Name() << ' ' << FileNumber(n->X()) << ' ' << FileNumber(n->Y()) << ' '
         << FileNumber(n->Z()) << '\n';
    line.WriteTo(os);
  };
  for (Node* n : primeNodes) writeNode(n);
  for (Node* n : secondaryNodes) writeNode(n);

  // Secondary nodes get no DOF line: their links to the prime node are not
  // written.
  for (const Node* n : primeNodes) {
    if (!n->HasDofCodes()) continue;
    line.Clear();
    line << "DOF  " << n->Name() << ' ';
    for (int dof = 0; dof < 6; ++dof) {
      if (n->dofCodes[dof] == kLinkedDof)
        line << n->LinkName(dof) << (dof == 0 ? "  " : " ");
      else
        line << FileInteger(n->dofCodes[dof]) << ' ';
    }
    line << "\n\n";
    line.WriteTo(os);
  }

  auto writeMass = [&](const Node* n) {
    if (!n->HasMass()) return;
    line.Clear();
    line << "Mass  " << n->Name() << ' ';
    for (double m : n->mass) line << FileNumber(m) << ' ';
    line << '\n';
    line.WriteTo(os);
  };
  for (const Node* n : primeNodes) writeMass(n);
  for (const Node* n : secondaryNodes) writeMass(n);

  for (const Node* n : primeNodes)
    if (n->HasNodalLoads()) n->WriteNodalLoads(os);
  for (const Node* n : secondaryNodes)
    if (n->HasNodalLoads()) n->WriteNodalLoads(os);

  for (const Node* n : primeNodes)
    if (n->HasSprings()) n->WriteSprings(os);
  for (const Node* n : secondaryNodes)
    if (n->HasSprings()) n->WriteSprings(os);
}

void NodeDB::ValidateAbsOutputNodes() {
  std::erase_if(absOutputNodes, [this](const std::string& name) { return !FindNode(name); });
}

void NodeDB::ValidateRelOutputNodes() {
  for (auto it = relOutputNodes.begin(); it != relOutputNodes.end();) {
    std::erase_if(it->second, [this](const std::pair<std::string, std::string>& pair) {
      return !FindNode(pair.first) || !FindNode(pair.second);
    });
    it = it->second.empty() ? relOutputNodes.erase(it) : std::next(it);
  }
}

void NodeDB::WriteAbsOutputNodes(std::ostream& os) {
  if (absOutputNodes.empty()) return;
  ValidateAbsOutputNodes();
  // A list emptied by the validation gives no line without names.
  if (absOutputNodes.empty()) return;
  auto writeLine = [&](const char* keyword) {
    os << keyword;
    for (const std::string& name : absOutputNodes) os << "  " << name;
    os << '\n';
  };
  writeLine("GUI_Output  NodeAbs");
  if (absOutputOn) writeLine("Output  NodeAbs");
}

void NodeDB::WriteRelOutputNodes(std::ostream& os) {
  if (relOutputNodes.empty()) return;
  ValidateRelOutputNodes();
  auto writeLines = [&](const char* keyword) {
    for (const auto& [group, pairs] : relOutputNodes) {
      if (pairs.empty()) continue;
      os << keyword << group;
      for (const auto& [first, second] : pairs) os << "  " << first << "  " << second;
      os << '\n';
    }
  };
  writeLines("GUI_Output  NodeRel  ");
  if (relOutputOn) writeLines("Output  NodeRel  ");
}
