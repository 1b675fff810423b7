// The node store's records of the project file: the node block and the two
// output-node lists.
#include <string_view>

#include "model/ModelRevision.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "util/FileNumberFormat.h"
#include "util/LineText.h"
#include "util/ListLines.h"
#include "util/NumberText.h"
#include "util/WalkAhead.h"

void NodeDB::Write(std::ostream& os) {
  FileNumberFormat format(os);
  // The load lines name the cases of the analyses as they are now, like the
  // analysis block written before them.
  AnalysisFactory::Instance()->CollectAnalysisLoadCases();

  // Each record is gathered and written at once.
  LineText line;
  // Every node gets its number on the way; the model's revision moves once
  // for all of them, when the walk ends (however it ends).
  struct NoteChangeAtEnd {
    ~NoteChangeAtEnd() { NoteModelChange(); }
  } noteChange;
  int count = 0;
  auto writeNode = [&](Node* n) {
    n->number = ++count;
    line.Clear();
    line << "Node  " << n->Name() << ' ' << FileNumber(n->X()) << ' ' << FileNumber(n->Y()) << ' '
         << FileNumber(n->Z()) << '\n';
    line.WriteTo(os);
  };
  // Each walk over the nodes asks ahead for what it reads of them: the
  // nodes lie far apart in memory.
  const std::vector<Node*> prime = primeNodes.ToVector();
  const std::vector<Node*> secondary = secondaryNodes.ToVector();
  auto askNode = [](const Node* n) {
    Prefetch(&n->number);
    PrefetchRange(&n->Name(), sizeof(std::string));
  };
  WalkAhead(prime, writeNode, askNode);
  WalkAhead(secondary, writeNode, askNode);

  // Secondary nodes get no DOF line: their links to the prime node are not
  // written.
  auto writeDof = [&](const Node* n) {
    if (!n->HasDofCodes()) return;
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
  };
  WalkAhead(prime, writeDof, [](const Node* n) { Prefetch(n->dofCodes.data()); });

  auto writeMass = [&](const Node* n) {
    if (!n->HasMass()) return;
    line.Clear();
    line << "Mass  " << n->Name() << ' ';
    for (double m : n->mass) line << FileNumber(m) << ' ';
    line << '\n';
    line.WriteTo(os);
  };
  auto askMass = [](const Node* n) { Prefetch(&n->mass); };
  WalkAhead(prime, writeMass, askMass);
  WalkAhead(secondary, writeMass, askMass);

  auto writeLoads = [&os](const Node* n) {
    if (n->HasNodalLoads()) n->WriteNodalLoads(os);
  };
  auto askLoads = [](const Node* n) { Prefetch(&n->nodalLoads); };
  WalkAhead(prime, writeLoads, askLoads);
  WalkAhead(secondary, writeLoads, askLoads);

  auto writeSprings = [&os](const Node* n) {
    if (n->HasSprings()) n->WriteSprings(os);
  };
  auto askSprings = [](const Node* n) { Prefetch(&n->springs); };
  WalkAhead(prime, writeSprings, askSprings);
  WalkAhead(secondary, writeSprings, askSprings);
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
  // Two blanks before each name, one where two would make the line longer
  // than a reader takes whole; a list too long for one line even so goes
  // on several, whose names the reader joins.
  auto writeLines = [&](const char* keyword) {
    ListLines lines(keyword, 2, false, keyword);
    for (const std::string& name : absOutputNodes) lines.Add(name);
    lines.Write(os);
  };
  writeLines("GUI_Output  NodeAbs");
  if (absOutputOn) writeLines("Output  NodeAbs");
}

void NodeDB::WriteRelOutputNodes(std::ostream& os) {
  if (relOutputNodes.empty()) return;
  ValidateRelOutputNodes();
  // As the absolute list, a pair never cut between two lines: the reader
  // adds the pairs of every line of a direction.
  auto writeLines = [&](const char* keyword) {
    for (const auto& [group, pairs] : relOutputNodes) {
      if (pairs.empty()) continue;
      const std::string head = keyword + group;
      ListLines lines(head, 3, false, head);
      for (const auto& [first, second] : pairs) lines.Add({first, second});
      lines.Write(os);
    }
  };
  writeLines("GUI_Output  NodeRel  ");
  if (relOutputOn) writeLines("Output  NodeRel  ");
}
