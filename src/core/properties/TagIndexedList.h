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
    moreByTag_.clear();
  }

  // Takes every entry for which `remove` is true out in one pass; the
  // others keep their order. Costs grow with the list and the entries
  // removed, not with a rebuild of the whole index. Gives how many went.
  template <class Remove, class TagOf>
  std::size_t RemoveIf(Remove remove, TagOf tagOf) {
    std::size_t kept = 0;
    for (T* item : items_) {
      if (remove(item)) {
        order_.erase(item);
        EraseFromTag(item, tagOf(item));
      } else {
        items_[kept++] = item;
      }
    }
    const std::size_t removed = items_.size() - kept;
    items_.resize(kept);
    return removed;
  }

  // Replaces the list by `items` (in that order) and rebuilds the index.
  template <class TagOf>
  void Reset(const std::vector<T*>& items, TagOf tagOf) {
    Clear();
    for (T* item : items) Append(item, tagOf(item));
  }

 private:
  // The index holds, for every tag, the entry that comes first in the list:
  // one pointer, so that a lookup touches nothing else. Further entries of
  // the same tag, with their places in the list, live in a side table that
  // only repeated tags use.
  using Others = std::vector<std::pair<std::uint64_t, T*>>;

  void AddToTag(T* item, std::uint64_t order, const std::string& tag) {
    bool inserted = false;
    T*& first = byTag_.Get(tag, &inserted);
    if (inserted) {
      first = item;
      return;
    }
    // A renamed entry may come before the present first one.
    if (order < order_.at(first)) std::swap(first, item);
    moreByTag_[tag].emplace_back(order_.at(item), item);
  }

  void EraseFromTag(T* item, const std::string& tag) {
    T** found = byTag_.Find(tag);
    if (!found) return;
    auto more = moreByTag_.find(tag);
    if (*found == item) {
      if (more == moreByTag_.end()) {
        byTag_.Erase(tag);
        return;
      }
      Others& others = more->second;
      auto next = std::min_element(others.begin(), others.end());
      *found = next->second;
      others.erase(next);
    } else if (more != moreByTag_.end()) {
      std::erase_if(more->second, [item](const auto& p) { return p.second == item; });
    }
    if (more != moreByTag_.end() && more->second.empty()) moreByTag_.erase(more);
  }

  T* Pick(const std::string& tag, bool first) const {
    T* const* found = byTag_.Find(tag);
    if (!found) return nullptr;
    if (first) return *found;
    auto more = moreByTag_.find(tag);
    if (more == moreByTag_.end()) return *found;
    return std::max_element(more->second.begin(), more->second.end())->second;
  }

  std::vector<T*> items_;
  std::unordered_map<const T*, std::uint64_t> order_;
  TagTable<T*> byTag_;
  std::unordered_map<std::string, Others> moreByTag_;
  std::uint64_t next_ = 0;
};
