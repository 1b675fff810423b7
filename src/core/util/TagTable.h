#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// A map from text to a small value V (at most eight bytes, trivially
// copyable) for the registries' tag indexes.
//
// Open addressing over buckets of two 32-byte slots, one cache line each.
// A slot holds the key's full hash, the value and the key itself: keys of up
// to 15 characters inline, longer ones in a buffer of their own. A lookup of
// a present key therefore reads one cache line, and it picks between the two
// slots of its home bucket by arithmetic, not by a branch: the processor does
// not guess wrong while the line is still on its way from memory, so that
// lookups one after the other overlap their waits. Keys that find their home
// bucket full go on to the following buckets. Erased slots become tombstones
// that later inserts reuse; the table is rebuilt when they pile up. The table
// is kept at most half full.
//
// Pointers returned by Find and Get stay valid only until the next Get or
// Erase on the same table.
template <class V>
class TagTable {
  static_assert(sizeof(V) <= 8 && std::is_trivially_copyable_v<V>, "TagTable holds small plain values");

 public:
  TagTable() = default;
  TagTable(const TagTable&) = delete;
  TagTable& operator=(const TagTable&) = delete;
  ~TagTable() { Clear(); }

  // The value of `key`, or null.
  V* Find(const std::string& key) {
    Slot* s = Probe(key, Hash(key));
    return s ? &s->value : nullptr;
  }
  const V* Find(const std::string& key) const { return const_cast<TagTable*>(this)->Find(key); }
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }

  // The value of `key`, default-made when missing; `inserted` tells which.
  V& Get(const std::string& key, bool* inserted = nullptr) {
    const std::uint64_t h = Hash(key);
    if (Slot* s = Probe(key, h)) {
      if (inserted) *inserted = false;
      return s->value;
    }
    if (inserted) *inserted = true;
    if ((live_ + tombstones_ + 1) * 2 > buckets_.size() * 2) Rebuild();
    Slot& s = FreeSlotFor(h);
    if (s.hash == kTombstone) --tombstones_;
    s.hash = h;
    s.value = V{};
    s.SetKey(key);
    ++live_;
    return s.value;
  }

  void Erase(const std::string& key) {
    Slot* s = Probe(key, Hash(key));
    if (!s) return;
    s->FreeKey();
    s->hash = kTombstone;
    s->value = V{};
    --live_;
    ++tombstones_;
  }

  // Asks for the bucket a lookup of `key` reads first, so that a loop over
  // many keys can overlap the waits.
  void Prefetch(const std::string& key) const {
    if (!buckets_.empty()) __builtin_prefetch(&buckets_[Hash(key) & (buckets_.size() - 1)]);
  }

  std::size_t size() const { return live_; }

  void Clear() {
    for (Bucket& b : buckets_)
      for (Slot& s : b.cells)
        if (s.hash != kEmpty && s.hash != kTombstone) s.FreeKey();
    buckets_.clear();
    buckets_.shrink_to_fit();
    live_ = tombstones_ = 0;
  }

 private:
  static constexpr std::uint64_t kEmpty = 0;
  static constexpr std::uint64_t kTombstone = 1;  // real hashes have the top bit set
  static constexpr unsigned char kLongKey = 0xFF;

  struct Slot {
    std::uint64_t hash = kEmpty;
    V value{};
    // Inline: the characters, then the length in the last byte. Long: the
    // buffer's address, the length, and kLongKey in the last byte.
    unsigned char key[16] = {};

    bool KeyIs(const std::string& k) const {
      const std::size_t n = k.size();
      if (n < 16) return key[15] == n && std::memcmp(key, k.data(), n) == 0;
      if (key[15] != kLongKey) return false;
      const char* text;
      std::uint32_t length;
      std::memcpy(&text, key, sizeof text);
      std::memcpy(&length, key + 8, sizeof length);
      return length == n && std::memcmp(text, k.data(), n) == 0;
    }
    void SetKey(const std::string& k) {
      std::memset(key, 0, sizeof key);
      const std::size_t n = k.size();
      if (n < 16) {
        std::memcpy(key, k.data(), n);
        key[15] = static_cast<unsigned char>(n);
        return;
      }
      char* text = new char[n];
      std::memcpy(text, k.data(), n);
      const auto length = static_cast<std::uint32_t>(n);
      std::memcpy(key, &text, sizeof text);
      std::memcpy(key + 8, &length, sizeof length);
      key[15] = kLongKey;
    }
    void FreeKey() {
      if (key[15] == kLongKey) {
        char* text;
        std::memcpy(&text, key, sizeof text);
        delete[] text;
      }
      std::memset(key, 0, sizeof key);
    }
  };
  static_assert(sizeof(Slot) == 32);

  struct alignas(64) Bucket {
    Slot cells[2];  // not "slots": Qt defines that word as a macro
  };

  // Never kEmpty or kTombstone: the top bit is set; the low bits pick the
  // home bucket.
  static std::uint64_t Hash(const std::string& key) {
    std::uint64_t h = std::hash<std::string>{}(key);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h | (std::uint64_t{1} << 63);
  }

  Slot* Probe(const std::string& key, std::uint64_t h) {
    if (buckets_.empty()) return nullptr;
    const std::size_t mask = buckets_.size() - 1;
    std::size_t b = h & mask;
    {
      Bucket& home = buckets_[b];
      Slot& s = home.cells[home.cells[0].hash != h];
      if (s.hash == h && s.KeyIs(key)) return &s;
    }
    for (;; b = (b + 1) & mask) {
      for (Slot& s : buckets_[b].cells) {
        if (s.hash == kEmpty) return nullptr;
        if (s.hash == h && s.KeyIs(key)) return &s;
      }
    }
  }

  // The first empty or erased slot along the probe sequence of `h`.
  Slot& FreeSlotFor(std::uint64_t h) {
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t b = h & mask;; b = (b + 1) & mask)
      for (Slot& s : buckets_[b].cells)
        if (s.hash == kEmpty || s.hash == kTombstone) return s;
  }

  // Grows when the live keys need it, and drops the tombstones.
  void Rebuild() {
    std::size_t count = 8;
    while ((live_ + 1) * 4 > count * 2) count *= 2;  // a quarter full after growing
    std::vector<Bucket> old(count);
    old.swap(buckets_);
    tombstones_ = 0;
    for (Bucket& ob : old)
      for (Slot& s : ob.cells)
        if (s.hash != kEmpty && s.hash != kTombstone) FreeSlotFor(s.hash) = s;  // the key moves with it
  }

  std::vector<Bucket> buckets_;
  std::size_t live_ = 0;
  std::size_t tombstones_ = 0;
};
