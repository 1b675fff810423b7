#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/TagTable.h"

// The ordered list of a registry with an index by tag. Lookups answer the
// first entry of a tag in list order (or the last), as a scan of the list
// would, without scanning it; some registries allow repeated tags. Entries
// are appended at the end and may be removed anywhere; the index follows
// every change, renames included.
template <class T>
class TagIndexedList {
 public:
  const std::vector<T*>& Items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  bool Contains(const T* item) const { return order_.count(item) != 0; }

  void Append(T* item, const std::string& tag) {
    const std::uint64_t order = next_++;
    items_.push_back(item);
    order_[item] = order;
    AddToTag(item, order, tag);
  }

  // Takes `item` (listed under `tag`) out; false when it is not listed.
  bool Remove(T* item, const std::string& tag) {
    auto it = order_.find(item);
    if (it == order_.end()) return false;
    order_.erase(it);
    items_.erase(std::find(items_.begin(), items_.end(), item));
    EraseFromTag(item, tag);
    return true;
  }

  // The listed `item` changes its tag from `oldTag` to `newTag`.
  void Rename(T* item, const std::string& oldTag, const std::string& newTag) {
    auto it = order_.find(item);
    if (it == order_.end() || oldTag == newTag) return;
    EraseFromTag(item, oldTag);
    AddToTag(item, it->second, newTag);
  }

  T* First(const std::string& tag) const { return Pick(tag, true); }
  T* Last(const std::string& tag) const { return Pick(tag, false); }
  bool Has(const std::string& tag) const { return byTag_.Contains(tag); }

  void Clear() {
    items_.clear();
    order_.clear();
    byTag_.Clear();
  }

  // Replaces the list by `items` (in that order) and rebuilds the index.
  template <class TagOf>
  void Reset(const std::vector<T*>& items, TagOf tagOf) {
    Clear();
    for (T* item : items) Append(item, tagOf(item));
  }

 private:
  // The entries of one tag: nearly always one, kept inline with its place in
  // the list so that a lookup touches nothing else.
  struct Entry {
    T* first = nullptr;
    std::uint64_t firstOrder = 0;
    std::vector<std::pair<std::uint64_t, T*>> more;
  };

  void AddToTag(T* item, std::uint64_t order, const std::string& tag) {
    bool inserted = false;
    Entry& e = byTag_.Get(tag, &inserted);
    if (inserted) {
      e.first = item;
      e.firstOrder = order;
    } else {
      e.more.emplace_back(order, item);
    }
  }

  void EraseFromTag(T* item, const std::string& tag) {
    Entry* found = byTag_.Find(tag);
    if (!found) return;
    Entry& e = *found;
    if (e.first == item) {
      if (e.more.empty()) {
        byTag_.Erase(tag);
        return;
      }
      e.first = e.more.back().second;
      e.firstOrder = e.more.back().first;
      e.more.pop_back();
    } else {
      std::erase_if(e.more, [item](const auto& p) { return p.second == item; });
    }
  }

  T* Pick(const std::string& tag, bool first) const {
    const Entry* found = byTag_.Find(tag);
    if (!found) return nullptr;
    const Entry& e = *found;
    T* best = e.first;
    std::uint64_t bestOrder = e.firstOrder;
    for (const auto& [order, item] : e.more) {
      if (first ? order < bestOrder : order > bestOrder) {
        best = item;
        bestOrder = order;
      }
    }
    return best;
  }

  std::vector<T*> items_;
  std::unordered_map<const T*, std::uint64_t> order_;
  TagTable<Entry> byTag_;
  std::uint64_t next_ = 0;
};
