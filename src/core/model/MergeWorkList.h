#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// An ordered working list for merging line elements: entries can be put at
// either end and taken out anywhere, and the entries that share an end node
// (by name) with a given one are found in list order without walking the
// list. Refers to its entries and owns none. `T` gives its end nodes with
// GetNodeI() and GetNodeJ() (a line element, or a draft of one that a merge
// would make); end-node names are taken when an entry is put in and must not
// change while it is listed.
template <class T>
class MergeWorkList {
 public:
  void PushFront(T* element) {
    if (!element || Contains(element)) return;
    Insert(element, nextFront--);
  }
  void PushBack(T* element) {
    if (!element || Contains(element)) return;
    Insert(element, nextBack++);
  }
  // False when the element was not listed.
  bool Remove(const T* element) {
    auto it = entries.find(element);
    if (it == entries.end()) return false;
    const Entry& entry = it->second;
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
  bool Contains(const T* element) const { return entries.count(element) != 0; }
  T* Front() const { return order.empty() ? nullptr : order.begin()->second; }
  bool empty() const { return order.empty(); }
  std::size_t size() const { return order.size(); }
  void Clear() {
    order.clear();
    entries.clear();
    keysByNode.clear();
    nextFront = -1;
    nextBack = 0;
  }
  std::vector<T*> ToVector() const {
    std::vector<T*> out;
    out.reserve(order.size());
    for (const auto& [key, e] : order) out.push_back(e);
    return out;
  }

  // The listed entries other than `element` with an end node named like
  // one of its end nodes, in list order.
  std::vector<T*> SharingNodeWith(const T* element) const {
    if (!element) return {};
    std::set<std::int64_t> keys;
    std::string i, j;
    EndNames(element, i, j);
    if (element->GetNodeI())
      if (auto it = keysByNode.find(i); it != keysByNode.end()) keys.insert(it->second.begin(), it->second.end());
    if (element->GetNodeJ())
      if (auto it = keysByNode.find(j); it != keysByNode.end()) keys.insert(it->second.begin(), it->second.end());
    std::vector<T*> out;
    for (std::int64_t key : keys) {
      T* e = order.at(key);
      if (e != element) out.push_back(e);
    }
    return out;
  }

 private:
  struct Entry {
    std::int64_t key;
    std::string nodeI, nodeJ;
  };
  void Insert(T* element, std::int64_t key) {
    Entry entry{key, {}, {}};
    EndNames(element, entry.nodeI, entry.nodeJ);
    order.emplace(key, element);
    if (element->GetNodeI()) keysByNode[entry.nodeI].insert(key);
    if (element->GetNodeJ()) keysByNode[entry.nodeJ].insert(key);
    entries.emplace(element, std::move(entry));
  }
  static void EndNames(const T* e, std::string& i, std::string& j) {
    i = e->GetNodeI() ? e->GetNodeI()->Name() : std::string();
    j = e->GetNodeJ() ? e->GetNodeJ()->Name() : std::string();
  }

  std::map<std::int64_t, T*> order;
  std::unordered_map<const T*, Entry> entries;
  std::unordered_map<std::string, std::set<std::int64_t>> keysByNode;
  std::int64_t nextFront = -1;
  std::int64_t nextBack = 0;
};
