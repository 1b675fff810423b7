#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// What the views draw for a load: relative positions along the element, each
// with a load value, in ascending position, at most one value per position
// (positions compare as floats, like the keys of a std::map<float, float>).
// Only the one displayed load of an element fills it, so an empty diagram
// takes one null pointer and no heap memory.
class LoadDiagram {
 public:
  using value_type = std::pair<float, float>;
  using Entries = std::vector<value_type>;
  using iterator = Entries::const_iterator;
  using const_iterator = Entries::const_iterator;
  using const_reverse_iterator = Entries::const_reverse_iterator;

  LoadDiagram() = default;
  LoadDiagram(std::initializer_list<value_type> entries) { *this = entries; }
  LoadDiagram(const LoadDiagram& other)
      : entries_(other.entries_ ? std::make_unique<Entries>(*other.entries_) : nullptr) {}
  LoadDiagram(LoadDiagram&&) noexcept = default;
  LoadDiagram& operator=(const LoadDiagram& other) {
    if (this != &other) entries_ = other.entries_ ? std::make_unique<Entries>(*other.entries_) : nullptr;
    return *this;
  }
  LoadDiagram& operator=(LoadDiagram&&) noexcept = default;
  // Entries as a map would take them: a later value at a position already
  // present is dropped.
  LoadDiagram& operator=(std::initializer_list<value_type> entries) {
    clear();
    for (const value_type& e : entries) Insert(e.first, e.second);
    return *this;
  }

  const_iterator begin() const { return All().begin(); }
  const_iterator end() const { return All().end(); }
  const_reverse_iterator rbegin() const { return All().rbegin(); }
  const_reverse_iterator rend() const { return All().rend(); }
  std::size_t size() const { return entries_ ? entries_->size() : 0; }
  bool empty() const { return size() == 0; }
  void clear() { entries_.reset(); }
  bool contains(float position) const {
    const Entries& all = All();
    auto it = LowerBound(all, position);
    return it != all.end() && !(position < it->first);
  }

  // The value at `position`, a new entry of 0 when there is none.
  float& operator[](float position) { return Insert(position, 0.0f)->second; }

  friend bool operator==(const LoadDiagram& a, const LoadDiagram& b) { return a.All() == b.All(); }
  friend bool operator==(const LoadDiagram& a, const std::map<float, float>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const value_type& x, const auto& y) {
             return x.first == y.first && x.second == y.second;
           });
  }

 private:
  static const Entries& None() {
    static const Entries none;
    return none;
  }
  const Entries& All() const { return entries_ ? *entries_ : None(); }
  static Entries::const_iterator LowerBound(const Entries& all, float position) {
    return std::lower_bound(all.begin(), all.end(), position,
                            [](const value_type& e, float p) { return e.first < p; });
  }
  // The entry at `position`; a new one of `value` when there is none.
  Entries::iterator Insert(float position, float value) {
    if (!entries_) entries_ = std::make_unique<Entries>();
    Entries& all = *entries_;
    // Positions mostly come in ascending order.
    if (all.empty() || all.back().first < position) {
      all.emplace_back(position, value);
      return all.end() - 1;
    }
    auto it = all.begin() + (LowerBound(all, position) - all.cbegin());
    if (it != all.end() && !(position < it->first)) return it;
    return all.insert(it, value_type(position, value));
  }

  std::unique_ptr<Entries> entries_;
};
