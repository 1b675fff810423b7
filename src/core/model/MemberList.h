#pragma once

#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "model/SlotIterator.h"

// An ordered list of registrations by other objects (members of a
// constraint, loaded objects of a load case, elements of a group). Appending
// does not check for an entry already present; removing takes out every entry
// of the object. Both are constant time on average, so that releasing the
// nodes or elements of a big building one by one stays linear: removal leaves
// holes that a compaction closes, keeping the order, once they outnumber the
// live entries.
//
// The position index behind removal and the membership questions is built
// only when first needed and kept up to date from then on. Filling a list
// (a section's elements, a load case's loaded objects while a file is read)
// is then a plain append: no per-entry hash node, no rehashing and no random
// memory traffic for indexes nobody has asked for yet.
template <class T>
class MemberList {
 public:
  using const_iterator = SlotIterator<T>;

  const_iterator begin() const { return const_iterator(&slots_, head_); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

  // Number of entries, an object listed twice counting twice.
  std::size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  bool Contains(const T* item) const { return Index().count(item) != 0; }
  // How many entries the object has.
  std::size_t Count(const T* item) const {
    const auto& positions = Index();
    auto it = positions.find(item);
    return it == positions.end() ? 0 : 1 + it->second.more.size();
  }

  // First entry in list order, or null.
  T* Front() const {
    while (head_ < slots_.size() && slots_[head_] == nullptr) ++head_;
    return head_ < slots_.size() ? slots_[head_] : nullptr;
  }

  void Add(T* item) {
    if (!item) return;
    std::size_t slot = slots_.size();
    slots_.push_back(item);
    ++live_;
    if (indexed_) Note(item, slot);
  }

  // Room for `more` entries after the slots in use.
  void Reserve(std::size_t more) { slots_.reserve(slots_.size() + more); }

  // Removes every entry of `item`; false when it had none.
  bool Remove(const T* item) {
    Index();
    auto it = positions_.find(item);
    if (it == positions_.end()) return false;
    slots_[it->second.first] = nullptr;
    for (std::size_t s : it->second.more) slots_[s] = nullptr;
    live_ -= 1 + it->second.more.size();
    positions_.erase(it);
    if (live_ == 0) {
      slots_.clear();
      head_ = 0;
    } else if (slots_.size() > 32 && live_ < slots_.size() / 2) {
      Compact();
    }
    return true;
  }

  // Removes every entry whose object `drop` picks, in one pass; the others
  // keep their order.
  template <class Pred>
  void RemoveIf(Pred drop) {
    std::vector<T*> kept;
    kept.reserve(live_);
    for (T* item : *this)
      if (!drop(item)) kept.push_back(item);
    if (kept.size() == live_) return;
    Clear();
    slots_ = std::move(kept);
    live_ = slots_.size();
  }

  void Clear() {
    slots_.clear();
    positions_.clear();
    indexed_ = false;
    live_ = 0;
    head_ = 0;
  }

  std::vector<T*> ToVector() const {
    std::vector<T*> out;
    out.reserve(live_);
    for (T* item : *this) out.push_back(item);
    return out;
  }

 private:
  struct Positions {
    std::size_t first = 0;
    std::vector<std::size_t> more;
  };

  // Records `item` at `slot` in the position index.
  void Note(const T* item, std::size_t slot) const {
    auto [it, inserted] = positions_.try_emplace(item);
    if (inserted)
      it->second.first = slot;
    else
      it->second.more.push_back(slot);
  }

  // The position index, built from the slots on first use.
  const std::unordered_map<const T*, Positions>& Index() const {
    if (!indexed_) {
      positions_.clear();
      positions_.reserve(live_);
      for (std::size_t s = head_; s < slots_.size(); ++s)
        if (slots_[s]) Note(slots_[s], s);
      indexed_ = true;
    }
    return positions_;
  }

  void Compact() {
    std::vector<T*> items = ToVector();
    Clear();
    slots_.reserve(items.size());
    for (T* item : items) Add(item);
  }

  std::vector<T*> slots_;
  // Valid only while indexed_ is set.
  mutable std::unordered_map<const T*, Positions> positions_;
  mutable bool indexed_ = false;
  std::size_t live_ = 0;
  // Every slot before it is a hole.
  mutable std::size_t head_ = 0;
};
