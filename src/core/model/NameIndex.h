#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Objects filed by name, several per name allowed, in one flat open-addressed
// table of (name hash, object) pairs: filing a hundred thousand elements
// while a model is read costs no heap block per entry. The table keeps no
// name: an entry is found by the hash of the name it was filed under, so
// callers compare the names of what they find (an object renamed since it
// was filed is still found under its old name until it is refiled).
template <class T>
class NameIndex {
 public:
  void reserve(std::size_t count) {
    if (2 * (count + tombstones_) > slots_.size()) Rebuild(count);
  }
  void clear() {
    slots_.clear();
    size_ = 0;
    tombstones_ = 0;
  }
  std::size_t size() const { return size_; }

  void emplace(std::string_view name, T* item) {
    if (2 * (size_ + tombstones_ + 1) > slots_.size()) Rebuild(size_ + 1);
    Place(Hash(name), item);
    ++size_;
  }

  // Takes out the entry of `item` filed under `name`; false when none.
  bool erase(std::string_view name, const T* item) {
    if (slots_.empty()) return false;
    const std::size_t hash = Hash(name);
    for (std::size_t i = hash & Mask(); slots_[i].item; i = (i + 1) & Mask()) {
      if (slots_[i].item == item && slots_[i].hash == hash) {
        slots_[i].item = Tombstone();
        --size_;
        ++tombstones_;
        return true;
      }
    }
    return false;
  }

  // Calls `visit` with every object filed under a name of the same hash as
  // `name` (the caller compares the names).
  template <class Visit>
  void ForEach(std::string_view name, Visit&& visit) const {
    if (slots_.empty()) return;
    const std::size_t hash = Hash(name);
    for (std::size_t i = hash & Mask(); slots_[i].item; i = (i + 1) & Mask())
      if (slots_[i].hash == hash && slots_[i].item != Tombstone()) visit(slots_[i].item);
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    T* item = nullptr;  // null: empty; Tombstone(): erased
  };

  static std::size_t Hash(std::string_view name) { return std::hash<std::string_view>()(name); }
  static T* Tombstone() { return reinterpret_cast<T*>(std::uintptr_t{1}); }
  std::size_t Mask() const { return slots_.size() - 1; }

  void Place(std::size_t hash, T* item) {
    std::size_t i = hash & Mask();
    while (slots_[i].item && slots_[i].item != Tombstone()) i = (i + 1) & Mask();
    if (slots_[i].item == Tombstone()) --tombstones_;
    slots_[i] = Slot{hash, item};
  }

  // A table for `count` entries at most half full, without tombstones.
  void Rebuild(std::size_t count) {
    std::size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(capacity, Slot{});
    tombstones_ = 0;
    for (const Slot& s : old)
      if (s.item && s.item != Tombstone()) Place(s.hash, s.item);
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  std::size_t tombstones_ = 0;
};
