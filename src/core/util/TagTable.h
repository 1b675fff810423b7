#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A map from text to V for the registries' tag indexes. Open addressing over
// a compact slot array (eight bytes a slot: a hash fragment and the entry's
// position), with the entries themselves in a vector in insertion order, so
// that a lookup reads one slot and one entry and lookups in the order the
// entries were made read the entries one after the other.
template <class V>
class TagTable {
 public:
  // The value of `key`, or null.
  V* Find(const std::string& key) {
    std::uint64_t h = Hash(key);
    std::size_t i = Probe(key, h);
    return i == kNone ? nullptr : &entries_[slots_[i].entry - 1].value;
  }
  const V* Find(const std::string& key) const { return const_cast<TagTable*>(this)->Find(key); }
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }

  // The value of `key`, default-made when missing; `inserted` tells which.
  V& Get(const std::string& key, bool* inserted = nullptr) {
    std::uint64_t h = Hash(key);
    std::size_t i = Probe(key, h);
    if (i != kNone) {
      if (inserted) *inserted = false;
      return entries_[slots_[i].entry - 1].value;
    }
    if (inserted) *inserted = true;
    if ((live_ + tombstones_ + 1) * 2 > slots_.size()) Rehash();
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
      entries_[index] = Entry{key, h, V{}, true};
    } else {
      index = static_cast<std::uint32_t>(entries_.size());
      entries_.push_back(Entry{key, h, V{}, true});
    }
    Place(h, index + 1);
    ++live_;
    return entries_[index].value;
  }

  void Erase(const std::string& key) {
    std::size_t i = Probe(key, Hash(key));
    if (i == kNone) return;
    std::uint32_t index = slots_[i].entry - 1;
    slots_[i].entry = kTombstone;
    ++tombstones_;
    --live_;
    entries_[index] = Entry{};
    free_.push_back(index);
  }

  std::size_t size() const { return live_; }

  void Clear() {
    slots_.clear();
    entries_.clear();
    free_.clear();
    live_ = tombstones_ = 0;
  }

 private:
  static constexpr std::size_t kNone = SIZE_MAX;
  static constexpr std::uint32_t kEmpty = 0;
  static constexpr std::uint32_t kTombstone = UINT32_MAX;

  struct Slot {
    std::uint32_t fragment = 0;
    std::uint32_t entry = kEmpty;  // position + 1, or kEmpty / kTombstone
  };
  struct Entry {
    std::string key;
    std::uint64_t hash = 0;
    V value{};
    bool live = false;
  };

  static std::uint64_t Hash(const std::string& key) {
    // Spread the standard hash so that both halves carry information.
    std::uint64_t h = std::hash<std::string>{}(key);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
  }

  std::size_t Probe(const std::string& key, std::uint64_t h) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    const auto fragment = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.entry == kEmpty) return kNone;
      if (s.entry != kTombstone && s.fragment == fragment && entries_[s.entry - 1].key == key) return i;
    }
  }

  void Place(std::uint64_t h, std::uint32_t entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    while (slots_[i].entry != kEmpty && slots_[i].entry != kTombstone) i = (i + 1) & mask;
    if (slots_[i].entry == kTombstone) --tombstones_;
    slots_[i] = Slot{static_cast<std::uint32_t>(h >> 32), entry};
  }

  void Rehash() {
    std::size_t capacity = 16;
    while (capacity < (live_ + 1) * 4) capacity *= 2;
    slots_.assign(capacity, Slot{});
    tombstones_ = 0;
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].live) Place(entries_[i].hash, i + 1);
  }

  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
  std::size_t tombstones_ = 0;
};
