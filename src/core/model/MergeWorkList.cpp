/*
 * Keeps line elements in the order of signed keys, with two lookups beside it: from an element to
 * its key and end-node names, and from a node name to keys. Insert writes all three and Remove
 * clears all three by the recorded names, so they have to change together.
 */
#include "model/MergeWorkList.h"

#include "model/LineElement.h"

void MergeWorkList::EndNames(const LineElement* e, std::string& i, std::string& j) {
  i = e->GetNodeI() ? e->GetNodeI()->Name() : std::string();
  j = e->GetNodeJ() ? e->GetNodeJ()->Name() : std::string();
}

void MergeWorkList::Insert(LineElement* element, std::int64_t key) {
  Entry entry{key, {}, {}};
  EndNames(element, entry.nodeI, entry.nodeJ);
  order.emplace(key, element);
  if (element->GetNodeI()) keysByNode[entry.nodeI].insert(key);
  if (element->GetNodeJ()) keysByNode[entry.nodeJ].insert(key);
  entries.emplace(element, std::move(entry));
}

void MergeWorkList::PushFront(LineElement* element) {
  if (!element || Contains(element)) return;
  // Front keys run -1, -2 and on down, back keys 0, 1 and on up, so either end can grow without
  // renumbering.
  Insert(element, nextFront--);
}

void MergeWorkList::PushBack(LineElement* element) {
  if (!element || Contains(element)) return;
  Insert(element, nextBack++);
}

bool MergeWorkList::Remove(const LineElement* element) {
  auto it = entries.find(element);
  if (it == entries.end()) return false;
  const Entry& entry = it->second;
  // If both ends bear one name, the first pass may already have erased its key set; the second
  // then finds none.
  for (const std::string* name : {&entry.nodeI, &entry.nodeJ}) {
    auto k = keysByNode.find(*name);
    if (k == keysByNode.end()) continue;
    k->second.erase(entry.key);
    if (k->second.empty()) keysByNode.erase(k);
  }
  order.erase(entry.key);
  entries.erase(it);
  return true;
}

void MergeWorkList::Clear() {
  order.clear();
  entries.clear();
  keysByNode.clear();
  nextFront = -1;
  nextBack = 0;
}

std::vector<LineElement*> MergeWorkList::ToVector() const {
  std::vector<LineElement*> out;
  out.reserve(order.size());
  for (const auto& [key, e] : order) out.push_back(e);
  return out;
}

std::vector<LineElement*> MergeWorkList::SharingNodeWith(const LineElement* element) const {
  std::set<std::int64_t> keys;
  if (!element) return {};
  std::string i, j;
  EndNames(element, i, j);
  if (element->GetNodeI())
    if (auto it = keysByNode.find(i); it != keysByNode.end()) keys.insert(it->second.begin(), it->second.end());
  if (element->GetNodeJ())
    if (auto it = keysByNode.find(j); it != keysByNode.end()) keys.insert(it->second.begin(), it->second.end());
  std::vector<LineElement*> out;
  // The set holds a key once even when an element shares both nodes, and its ascending order is
  // the list order.
  for (std::int64_t key : keys) {
    LineElement* e = order.at(key);
    if (e != element) out.push_back(e);
  }
  return out;
}
