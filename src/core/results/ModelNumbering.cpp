#include "results/ModelNumbering.h"

#include <vector>

#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"

namespace {

// Marks the numbers 1..count; false at a number out of range or used twice.
class NumberMarks {
 public:
  explicit NumberMarks(int count) : seen_(static_cast<std::size_t>(count) + 1, false) {}
  bool Mark(long long number) {
    if (number < 1 || number >= static_cast<long long>(seen_.size())) return false;
    if (seen_[static_cast<std::size_t>(number)]) return false;
    seen_[static_cast<std::size_t>(number)] = true;
    return true;
  }

 private:
  std::vector<bool> seen_;
};

}  // namespace

bool NodeNumbersMatch() {
  const NodeDB* db = NodeDB::Instance();
  const int count = db->GetNodeCount();
  if (count <= 0) return false;
  NumberMarks marks(count);
  for (const Node* n : db->PrimeNodes())
    if (!marks.Mark(n->number)) return false;
  for (const Node* n : db->SecondaryNodes())
    if (!marks.Mark(n->number)) return false;
  return true;
}

bool ElementNumbersMatch() {
  const ElementDB* db = ElementDB::Instance();
  const int count = db->GetElementCount();
  if (count <= 0) return false;
  NumberMarks marks(count);
  for (const auto* list : {&db->beams, &db->columns, &db->braces})
    for (const LineElement* e : *list)
      if (!marks.Mark(e->solverNumber)) return false;
  for (const PanelElement* e : db->panels)
    if (!marks.Mark(e->solverNumber)) return false;
  for (const JointElement* e : db->joints)
    if (!marks.Mark(e->solverNumber)) return false;
  return true;
}
