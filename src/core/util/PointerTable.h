#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A hash table from object addresses to small values, stored in one flat
// array (open addressing with linear probing). Registries keep one entry per
// listed object; a node-based map would make one heap block per entry, and
// filling, purging or clearing a list of 100 000 objects would then spend
// most of its time in the allocator. Erasing shifts the following entries of
// the probe run back, so lookups never meet tombstones.
template <class Key, class Value>
class PointerTable {
 public:
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  bool Contains(const Key* key) const { return Find(key) != nullptr; }

  Value* Find(const Key* key) {
    return const_cast<Value*>(static_cast<const PointerTable*>(this)->Find(key));
  }

  const Value* Find(const Key* key) const {
    if (count_ == 0 || key == nullptr) return nullptr;
    for (std::size_t i = Home(key);; i = Next(i)) {
      const Slot& slot = slots_[i];
      if (slot.key == key) return &slot.value;
      if (slot.key == nullptr) return nullptr;
    }
  }

  // Asks for the memory a lookup of `key` will read first, so that a loop
  // over many keys can overlap the waits.
  void Prefetch(const Key* key) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Home(key)]);
  }

  // Stores `value` under `key` (a null key is never stored).
  void Set(const Key* key, Value value) {
    if (key == nullptr) return;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    for (std::size_t i = Home(key);; i = Next(i)) {
      Slot& slot = slots_[i];
      if (slot.key == key) {
        slot.value = std::move(value);
        return;
      }
      if (slot.key == nullptr) {
        slot.key = key;
        slot.value = std::move(value);
        ++count_;
        return;
      }
    }
  }

  // Takes `key` out; false when it was not there.
  bool Erase(const Key* key) {
    if (count_ == 0 || key == nullptr) return false;
    std::size_t hole = Home(key);
    while (slots_[hole].key != key) {
      if (slots_[hole].key == nullptr) return false;
      hole = Next(hole);
    }
    // Move back every later entry of the run whose home does not lie
    // between the hole and its own place (cyclically).
    for (std::size_t i = Next(hole);; i = Next(i)) {
      Slot& slot = slots_[i];
      if (slot.key == nullptr) break;
      const std::size_t home = Home(slot.key);
      const bool staysPut = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
      if (staysPut) continue;
      slots_[hole] = slot;
      hole = i;
    }
    slots_[hole] = Slot{};
    --count_;
    return true;
  }

  void Clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
  }

  void Reserve(std::size_t entries) {
    if (entries * 2 > slots_.size()) Rehash(Capacity(entries * 2));
  }

 private:
  struct Slot {
    const Key* key = nullptr;
    Value value{};
  };

  static std::size_t Capacity(std::size_t atLeast) {
    std::size_t capacity = 16;
    while (capacity < atLeast) capacity *= 2;
    return capacity;
  }

  std::size_t Home(const Key* key) const {
    // Fibonacci hashing of the address: allocations are aligned, so the low
    // bits alone would crowd the table.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }

  std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void Grow() { Rehash(slots_.empty() ? 16 : slots_.size() * 2); }

  void Rehash(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    for (Slot& slot : old) {
      if (slot.key == nullptr) continue;
      std::size_t i = Home(slot.key);
      while (slots_[i].key != nullptr) i = Next(i);
      slots_[i] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};
