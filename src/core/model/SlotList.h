#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "model/SlotIterator.h"

// An ordered list of object pointers with constant-time append and removal.
// Every object records its own position (T::ListSlot()), so an object belongs
// to at most one SlotList at a time. Removal leaves a hole that is closed by a
// compaction once holes outnumber live entries; compaction keeps the order,
// so slots always grow in list order and compare like list positions.
template <class T>
class SlotList {
 public:
  static constexpr std::size_t kNoSlot = SIZE_MAX;

  using const_iterator = SlotIterator<T>;

  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

  std::size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  bool Contains(const T* item) const {
    if (!item) return false;
    const std::size_t s = item->ListSlot();
    return s < slots_.size() && slots_[s] == item;
  }
  // First and last entry in list order, or null.
  T* Front() const { return empty() ? nullptr : *begin(); }
  T* Back() const {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
      if (*it) return *it;
    return nullptr;
  }

  // Appends `item`; an item already in this list is left where it is.
  void PushBack(T* item) {
    if (Contains(item)) return;
    item->ListSlot() = slots_.size();
    slots_.push_back(item);
    ++live_;
  }

  // Takes `item` out; nothing happens when it is not in this list.
  bool Remove(T* item) {
    if (!Contains(item)) return false;
    slots_[item->ListSlot()] = nullptr;
    item->ListSlot() = kNoSlot;
    --live_;
    if (live_ == 0)
      slots_.clear();
    else if (slots_.size() > 64 && live_ < slots_.size() / 2)
      Compact();
    return true;
  }

  void Clear() {
    for (T* item : slots_)
      if (item) item->ListSlot() = kNoSlot;
    slots_.clear();
    live_ = 0;
  }

  std::vector<T*> ToVector() const {
    std::vector<T*> out;
    out.reserve(live_);
    for (T* item : slots_)
      if (item) out.push_back(item);
    return out;
  }

 private:
  void Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < slots_.size(); ++r) {
      if (T* item = slots_[r]) {
        item->ListSlot() = w;
        slots_[w++] = item;
      }
    }
    slots_.resize(w);
  }

  std::vector<T*> slots_;
  std::size_t live_ = 0;
};
