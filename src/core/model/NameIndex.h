#pragma once

#include <bit>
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
//
// Filing is put off: new entries wait in a list, with the hash of their name
// taken at once, and go into the table all at once, in the order of their
// places, when the index is next searched or erased from. A model read files
// every element in one sweep over the table instead of a scattered write per
// element, and nothing at all when no one looks an element up by name.
template <class T>
class NameIndex {
 public:
  // Makes room for `count` entries in all; the table itself takes its size
  // when the waiting entries go into it.
  void reserve(std::size_t count) {
    const std::size_t filed = size_ - waiting_.size();
    if (count > filed) waiting_.reserve(count - filed);
  }
  void clear() {
    slots_.clear();
    waiting_.clear();
    size_ = 0;
    tombstones_ = 0;
  }
  std::size_t size() const { return size_; }

  void emplace(std::string_view name, T* item) {
    waiting_.push_back(Slot{Hash(name), item});
    ++size_;
  }

  // Takes out the entry of `item` filed under `name`; false when none.
  bool erase(std::string_view name, const T* item) {
    FileWaiting();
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

  // Puts the waiting entries into the table now, so that the next search
  // does not wait for them.
  void FileNow() const { FileWaiting(); }

  // Calls `visit` with every object filed under a name of the same hash as
  // `name` (the caller compares the names).
  template <class Visit>
  void ForEach(std::string_view name, Visit&& visit) const {
    FileWaiting();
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

  void Place(std::size_t hash, T* item) const {
    std::size_t i = hash & Mask();
    while (slots_[i].item && slots_[i].item != Tombstone()) i = (i + 1) & Mask();
    if (slots_[i].item == Tombstone()) --tombstones_;
    slots_[i] = Slot{hash, item};
  }

  // A table for `count` entries at most half full, without tombstones.
  void Rebuild(std::size_t count) const {
    std::size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(capacity, Slot{});
    tombstones_ = 0;
    for (const Slot& s : old)
      if (s.item && s.item != Tombstone()) Place(s.hash, s.item);
  }

  // Puts the waiting entries into the table. Many entries are first ordered
  // by the region of the table their place lies in (a counting sort on the
  // high bits of the place), so that the table is written region by region.
  void FileWaiting() const {
    if (waiting_.empty()) return;
    if (2 * (size_ + tombstones_) > slots_.size()) Rebuild(size_);
    constexpr std::size_t kRegionBits = 12;
    const std::size_t placeBits = static_cast<std::size_t>(std::countr_zero(slots_.size()));
    if (waiting_.size() < 4096 || placeBits <= kRegionBits) {
      for (const Slot& s : waiting_) Place(s.hash, s.item);
    } else {
      const std::size_t shift = placeBits - kRegionBits;
      std::vector<std::uint32_t> starts((std::size_t{1} << kRegionBits) + 1, 0);
      for (const Slot& s : waiting_) ++starts[((s.hash & Mask()) >> shift) + 1];
      for (std::size_t r = 1; r < starts.size(); ++r) starts[r] += starts[r - 1];
      std::vector<Slot> ordered(waiting_.size());
      for (const Slot& s : waiting_) ordered[starts[(s.hash & Mask()) >> shift]++] = s;
      for (const Slot& s : ordered) Place(s.hash, s.item);
    }
    waiting_.clear();
    waiting_.shrink_to_fit();
  }

  // The table and the waiting list change when a search files the waiting
  // entries; what the index holds does not.
  mutable std::vector<Slot> slots_;
  mutable std::vector<Slot> waiting_;
  std::size_t size_ = 0;
  mutable std::size_t tombstones_ = 0;
};
