#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/PointerTable.h"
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
  bool Contains(const T* item) const { return order_.Contains(item); }

  void Append(T* item, const std::string& tag) {
    const std::uint64_t order = next_++;
    items_.push_back(item);
    order_.Set(item, order);
    AddToTag(item, order, tag);
  }

  // Takes `item` (listed under `tag`) out; false when it is not listed.
  bool Remove(T* item, const std::string& tag) {
    if (!order_.Erase(item)) return false;
    items_.erase(std::find(items_.begin(), items_.end(), item));
    EraseFromTag(item, tag);
    return true;
  }

  // The listed `item` changes its tag from `oldTag` to `newTag`.
  void Rename(T* item, const std::string& oldTag, const std::string& newTag) {
    const std::uint64_t* order = order_.Find(item);
    if (order == nullptr || oldTag == newTag) return;
    const std::uint64_t kept = *order;
    EraseFromTag(item, oldTag);
    AddToTag(item, kept, newTag);
  }

  T* First(const std::string& tag) const { return Pick(tag, true); }
  T* Last(const std::string& tag) const { return Pick(tag, false); }
  bool Has(const std::string& tag) const { return byTag_.Contains(tag); }

  void Clear() {
    items_.clear();
    order_.Clear();
    byTag_.Clear();
    moreByTag_.clear();
  }

  // Takes every entry for which `remove` is true out in one pass; the
  // others keep their order. Costs grow with the list and the entries
  // removed, not with a rebuild of the whole index. Gives how many went.
  template <class Remove, class TagOf>
  std::size_t RemoveIf(Remove remove, TagOf tagOf) {
    return RemoveIf(remove, tagOf, [](const T*) {});
  }
  // As above; `ahead(item)` is called a few entries before `remove(item)`,
  // to ask for the memory the test will read.
  template <class Remove, class TagOf, class Ahead>
  std::size_t RemoveIf(Remove remove, TagOf tagOf, Ahead ahead) {
    constexpr std::size_t kAhead = 8;
    std::size_t kept = 0;
    std::vector<T*> gone;
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) ahead(items_[i + kAhead]);
      T* item = items_[i];
      if (remove(item)) {
        gone.push_back(item);
      } else {
        items_[kept++] = item;
      }
    }
    items_.resize(kept);
    // The index entries of the removed lie anywhere in their tables: ask for
    // those a few entries ahead while taking out the present one.
    for (std::size_t i = 0; i < gone.size(); ++i) {
      if (i + kAhead < gone.size()) {
        order_.Prefetch(gone[i + kAhead]);
        byTag_.Prefetch(tagOf(gone[i + kAhead]));
      }
      order_.Erase(gone[i]);
      EraseFromTag(gone[i], tagOf(gone[i]));
    }
    return gone.size();
  }

  // Replaces the list by `items` (in that order) and rebuilds the index.
  template <class TagOf>
  void Reset(const std::vector<T*>& items, TagOf tagOf) {
    Clear();
    items_.reserve(items.size());
    order_.Reserve(items.size());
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
    if (order < *order_.Find(first)) std::swap(first, item);
    moreByTag_[tag].emplace_back(*order_.Find(item), item);
  }

  void EraseFromTag(T* item, const std::string& tag) {
    T** found = byTag_.Find(tag);
    if (!found) return;
    // Most registries hold no repeated tag: skip hashing the tag again.
    if (moreByTag_.empty()) {
      if (*found == item) byTag_.Erase(tag);
      return;
    }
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
    if (first || moreByTag_.empty()) return *found;
    auto more = moreByTag_.find(tag);
    if (more == moreByTag_.end()) return *found;
    return std::max_element(more->second.begin(), more->second.end())->second;
  }

  std::vector<T*> items_;
  PointerTable<T, std::uint64_t> order_;
  TagTable<T*> byTag_;
  std::unordered_map<std::string, Others> moreByTag_;
  std::uint64_t next_ = 0;
};
