#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

// Forward iterator over a vector of object pointers in which removed entries
// are left as null holes: it walks the slots in order and skips the holes.
// The lists that keep their entries this way (SlotList, MemberList,
// ElementDB::List) iterate with it.
template <class T>
class SlotIterator {
 public:
  using value_type = T*;
  using difference_type = std::ptrdiff_t;
  using iterator_category = std::forward_iterator_tag;
  using pointer = T* const*;
  using reference = T* const&;
  SlotIterator() = default;
  // The parameter is not called "slots": Qt defines that word away, which
  // would leave the iterator without its list in code that includes Qt.
  SlotIterator(const std::vector<T*>* entries, std::size_t i) : slots_(entries), i_(i) { Skip(); }
  T* operator*() const { return (*slots_)[i_]; }
  SlotIterator& operator++() {
    ++i_;
    Skip();
    return *this;
  }
  SlotIterator operator++(int) {
    auto c = *this;
    ++*this;
    return c;
  }
  bool operator==(const SlotIterator& o) const { return i_ == o.i_; }
  bool operator!=(const SlotIterator& o) const { return i_ != o.i_; }

 private:
  void Skip() {
    while (i_ < slots_->size() && (*slots_)[i_] == nullptr) ++i_;
  }
  const std::vector<T*>* slots_ = nullptr;
  std::size_t i_ = 0;
};
