#include "results/ModelNumbering.h"

#include <cstdint>
#include <mutex>
#include <vector>

#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/ModelRevision.h"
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

// The answer of one check and the model revision it was found at. A result
// reader asks before every read; walking a big model each time would make
// reading a short series cost as much as the model is big.
class CachedAnswer {
 public:
  template <class Check>
  bool Get(Check check) {
    const std::uint64_t now = ModelRevision();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (valid_ && revision_ == now) return answer_;
    }
    // The revision is taken before the walk: a change during it leaves the
    // answer stale by revision, so the next ask walks again.
    const bool answer = check();
    std::lock_guard<std::mutex> lock(mutex_);
    valid_ = true;
    revision_ = now;
    answer_ = answer;
    return answer;
  }

 private:
  std::mutex mutex_;
  bool valid_ = false;
  std::uint64_t revision_ = 0;
  bool answer_ = false;
};

bool WalkNodeNumbers() {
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

bool WalkElementNumbers() {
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

}  // namespace

bool NodeNumbersMatch() {
  static CachedAnswer cache;
  return cache.Get(WalkNodeNumbers);
}

bool ElementNumbersMatch() {
  static CachedAnswer cache;
  return cache.Get(WalkElementNumbers);
}
