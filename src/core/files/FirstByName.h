#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The first of each name among objects given in order, for a reading step
// that looks many objects up by name: it answers what the stores' own
// "first in list order" searches answer, without their per-lookup cost.
// Each object kept gets an ordinal (its place among the kept ones), so that
// a step can keep its own data per object in plain arrays.
//
// Names made of a prefix and a number written without leading zeros (such
// as "E12" or "A_7") are kept in an array indexed by the number, which costs
// no hashing and keeps neighbouring names together; other names go to a
// flat open-addressed table. The table keeps views of the names: they must
// outlive it and stay as they are.
template <class T>
class FirstByName {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // `prefix` starts the numbered names; `expected` is about how many
  // objects will be given (numbers beyond a few times that go to the table,
  // so that a stray big number costs no big array).
  FirstByName(std::string_view prefix, std::size_t expected)
      : prefix_(prefix), numberLimit_(4 * expected + 64) {
    numbered_.reserve(expected + 1);
    items_.reserve(expected);
  }

  // Keeps `item` under `name` unless an object given before holds the name.
  // Gives the ordinal of the object that holds the name: the new one's, or
  // that of the object given before.
  std::uint32_t Add(T* item, std::string_view name) {
    const auto next = static_cast<std::uint32_t>(items_.size());
    std::size_t number;
    if (Numbered(name, number)) {
      if (number >= numbered_.size()) numbered_.resize(number + 1, kNone);
      if (numbered_[number] != kNone) return numbered_[number];
      numbered_[number] = next;
      items_.push_back(item);
      return next;
    }
    if (2 * (others_ + 1) > slots_.size()) Grow();
    const std::size_t h = std::hash<std::string_view>()(name);
    for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.ordinal == kNone) {
        slot = Slot{h, name, next};
        items_.push_back(item);
        ++others_;
        return next;
      }
      if (slot.hash == h && slot.name == name) return slot.ordinal;
    }
  }

  // The ordinal of the object of that name, kNone when there is none.
  std::uint32_t Find(std::string_view name) const {
    std::size_t number;
    if (Numbered(name, number)) return number < numbered_.size() ? numbered_[number] : kNone;
    if (slots_.empty()) return kNone;
    const std::size_t h = std::hash<std::string_view>()(name);
    for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.ordinal == kNone) return kNone;
      if (slot.hash == h && slot.name == name) return slot.ordinal;
    }
  }
  T* Item(std::uint32_t ordinal) const { return items_[ordinal]; }
  // The object of that name, null when there is none.
  T* FindItem(std::string_view name) const {
    const std::uint32_t ordinal = Find(name);
    return ordinal == kNone ? nullptr : items_[ordinal];
  }
  // How many objects have an ordinal.
  std::size_t Count() const { return items_.size(); }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::string_view name;
    std::uint32_t ordinal = kNone;
  };

  // Whether `name` is the prefix and a number below the limit without
  // leading zeros (one name per number); gives the number.
  bool Numbered(std::string_view name, std::size_t& number) const {
    if (name.size() <= prefix_.size() || name.size() > prefix_.size() + 9) return false;
    for (std::size_t k = 0; k < prefix_.size(); ++k)
      if (name[k] != prefix_[k]) return false;
    const std::string_view digits = name.substr(prefix_.size());
    if (digits[0] == '0' && digits.size() > 1) return false;
    std::size_t value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    if (value >= numberLimit_) return false;
    number = value;
    return true;
  }

  // Doubles the table (at least 16 slots), keeping its entries.
  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 16 : 2 * old.size());
    mask_ = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.ordinal == kNone) continue;
      std::size_t i = s.hash & mask_;
      while (slots_[i].ordinal != kNone) i = (i + 1) & mask_;
      slots_[i] = s;
    }
  }

  std::string_view prefix_;
  std::size_t numberLimit_;
  std::vector<T*> items_;
  std::vector<std::uint32_t> numbered_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t others_ = 0;
};
