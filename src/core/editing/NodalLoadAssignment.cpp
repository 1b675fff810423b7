/*
 * Fills the six load fields from a node and applies them to a group of nodes under one load case.
 * ApplyNodalLoad does everything that can refuse first: the case name, the fields, then for an
 * addition the sums at the nodes. Only after that does it create a missing case and change nodes,
 * so a refusal leaves both as they were.
 */
#include "editing/NodalLoadAssignment.h"

#include <cmath>

#include "editing/DefinitionFields.h"
#include "editing/ListedNodes.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/WritableTag.h"
#include "util/ShortText.h"
#include "util/UserPort.h"

// Tests the sums without storing them. With 1e308 already stored, adding 1e308 passes the largest
// double (about 1.8e308) and gives infinity, so the answer is false; one such component is enough.
bool AddsToFiniteLoad(const Node& node, const std::string& caseName, const std::array<double, 6>& values) {
  const auto it = node.nodalLoads.find(caseName);
  for (std::size_t i = 0; i < 6; ++i) {
    const double sum = (it == node.nodalLoads.end() ? 0.0 : it->second[i]) + values[i];
    if (!std::isfinite(sum)) return false;
  }
  return true;
}

// Stops at the first text that fails, so on false `values` is only partly filled and must not be
// used.
bool ReadNodeFields(const NodalLoadFields& fields, const NodeFieldLabels& labels, std::array<double, 6>& values) {
  for (int i = 0; i < 6; ++i) {
    values[i] = 0;
    if (fields[i].Text().empty()) continue;
    if (!fields[i].Read(values[i])) {
      const std::string why = NumberFieldSentence(labels[i], fields[i].Text(), FieldKind::Double);
      UserPort::Current().Notify(WithRefusal("Invalid Value", why));
      return false;
    }
  }
  return true;
}

void ShowNodalLoad(const std::vector<Node*>& nodes, const std::string& caseName, NodalLoadFields& fields) {
  if (nodes.size() == 1) {
    const auto found = nodes.front()->nodalLoads.find(caseName);
    // Looked up with find, since indexing the map would give the node an empty load just by
    // showing it.
    if (found != nodes.front()->nodalLoads.end()) {
      for (int i = 0; i < 6; ++i) fields[i].Show(found->second[i]);
      return;
    }
  }
  for (NumberField& field : fields) field.SetText("0");
}

bool ApplyNodalLoad(const std::vector<Node*>& nodes, const std::string& caseName, NodalLoadOption option,
                    const NodalLoadFields& fields) {
  if (caseName.empty()) {
    UserPort::Current().Notify("Please select a load case.");
    return false;
  }
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  LoadCase* loadCase = cases->FindLoadCase(caseName);
  // Only a name that has no case yet is tested; an existing case is accepted under the name it
  // has.
  if (!loadCase && !IsWritableLoadCaseTag(caseName)) return false;

  Load6 values{};
  if (option != NodalLoadOption::kDelete) {
    if (!ReadNodeFields(fields, kNodalLoadLabels, values)) return false;
  }
  if (option == NodalLoadOption::kAdd) {
    // A sum beyond the range of a double would be kept and saved as "inf":
    // the addition is refused as a whole, and every load stays as it was.
    std::vector<std::string> refused;
    // A full pass over the nodes before the first change, so one overflow stops the addition for
    // all of them and the notice can name each node concerned.
    for (Node* node : nodes)
      if (IsListedNode(node) && !AddsToFiniteLoad(*node, caseName, values)) refused.push_back(node->Name());
    if (!refused.empty()) {
      ListedText notice("The loads added to the existing loads of case " + caseName +
                        " would be too large to keep at " + std::to_string(refused.size()) +
                        (refused.size() == 1 ? " node:" : " nodes:"));
      notice.AddNames(refused, 10, kCommaList);
      // After a list given one name a line, the sentence goes on a line of its own.
      notice.Add(". No load was added.", notice.Cut() ? "\nNo load was added." : ". No load was added.");
      notice.Notify();
      return false;
    }
  }
  if (!loadCase) loadCase = cases->GetLoadCase(caseName);
  for (Node* node : nodes) {
    if (!IsListedNode(node)) continue;
    switch (option) {
      case NodalLoadOption::kAdd: node->AddNodalLoad(loadCase, values); break;
      case NodalLoadOption::kReplace: node->SetNodalLoad(loadCase, values); break;
      case NodalLoadOption::kDelete: node->RemoveNodalLoad(loadCase); break;
    }
  }
  return true;
}
