#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

class ElementLoad;

// The parts of a composite element load, in order. Nearly every composite
// holds one part: that one is kept in place, so that such a composite takes
// no heap block for its list; more parts go to a heap array. Iterators are
// plain pointers.
class PartList {
 public:
  using value_type = ElementLoad*;
  using iterator = ElementLoad**;
  using const_iterator = ElementLoad* const*;

  PartList() = default;
  PartList(const_iterator first, const_iterator last) {
    for (; first != last; ++first) push_back(*first);
  }
  PartList(const PartList& other) : PartList(other.begin(), other.end()) {}
  PartList& operator=(const PartList&) = delete;
  ~PartList() { Free(); }

  iterator begin() { return Data(); }
  iterator end() { return Data() + size_; }
  const_iterator begin() const { return Data(); }
  const_iterator end() const { return Data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  ElementLoad* operator[](std::size_t i) const { return Data()[i]; }

  void push_back(ElementLoad* part) {
    if (size_ == capacity_) Grow();
    Data()[size_++] = part;
  }
  // Takes out every entry of `part`, keeping the order of the others.
  void Erase(const ElementLoad* part) {
    iterator kept = std::remove(begin(), end(), part);
    size_ = static_cast<std::uint32_t>(kept - begin());
  }
  void swap(PartList& other) {
    std::swap(slot_, other.slot_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  ElementLoad** Data() { return capacity_ > 1 ? slot_.many : &slot_.one; }
  ElementLoad* const* Data() const { return capacity_ > 1 ? slot_.many : &slot_.one; }
  void Grow() {
    const std::uint32_t capacity = capacity_ * 2;
    auto* grown = new ElementLoad*[capacity];
    std::copy(begin(), end(), grown);
    Free();
    slot_.many = grown;
    capacity_ = capacity;
  }
  void Free() {
    if (capacity_ > 1) delete[] slot_.many;
  }

  // The one part in place, or (with room for more) the heap array.
  union Slot {
    ElementLoad* one;
    ElementLoad** many;
  };
  Slot slot_{nullptr};
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 1;
};
