#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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
    items_.push_back(item);
    order_[item] = next_++;
    byTag_[tag].push_back(item);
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
    if (!Contains(item) || oldTag == newTag) return;
    EraseFromTag(item, oldTag);
    byTag_[newTag].push_back(item);
  }

  T* First(const std::string& tag) const { return Pick(tag, true); }
  T* Last(const std::string& tag) const { return Pick(tag, false); }
  bool Has(const std::string& tag) const { return byTag_.count(tag) != 0; }

  void Clear() {
    items_.clear();
    order_.clear();
    byTag_.clear();
  }

  // Replaces the list by `items` (in that order) and rebuilds the index.
  template <class TagOf>
  void Reset(const std::vector<T*>& items, TagOf tagOf) {
    Clear();
    for (T* item : items) Append(item, tagOf(item));
  }

 private:
  void EraseFromTag(T* item, const std::string& tag) {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
    if (v.empty()) byTag_.erase(it);
  }

  T* Pick(const std::string& tag, bool first) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    T* best = nullptr;
    std::uint64_t bestOrder = 0;
    for (T* item : it->second) {
      std::uint64_t o = order_.at(item);
      if (!best || (first ? o < bestOrder : o > bestOrder)) {
        best = item;
        bestOrder = o;
      }
    }
    return best;
  }

  std::vector<T*> items_;
  std::unordered_map<const T*, std::uint64_t> order_;
  std::unordered_map<std::string, std::vector<T*>> byTag_;
  std::uint64_t next_ = 0;
};
