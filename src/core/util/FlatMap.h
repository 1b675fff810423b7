#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <tuple>
#include <utility>

// A map kept as an array of (key, value) pairs sorted by key, for the small
// maps an object held by the ten thousand carries (an area's loads, nearly
// always one entry). One entry lies in the map itself, so such a map takes
// no heap block at all; from the second entry on the entries lie in one heap
// block. It iterates in key order and answers lookups as std::map does;
// unlike std::map, an insert or erase moves the entries after it, so
// iterators and references into the map do not survive a change of its keys.
template <class K, class V>
class FlatMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using size_type = std::size_t;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  FlatMap() noexcept {}
  FlatMap(const FlatMap& other) : FlatMap() {
    for (const value_type& entry : other) Insert(size_, value_type(entry));
  }
  FlatMap& operator=(const FlatMap& other) {
    if (this != &other) {
      FlatMap copy(other);
      clear();
      for (value_type& entry : copy) Insert(size_, std::move(entry));
    }
    return *this;
  }
  ~FlatMap() { clear(); }

  iterator begin() { return Data(); }
  iterator end() { return Data() + size_; }
  const_iterator begin() const { return Data(); }
  const_iterator end() const { return Data() + size_; }
  size_type size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Gives the room back as well.
  void clear() noexcept {
    std::destroy(Data(), Data() + size_);
    if (capacity_ > 1) std::allocator<value_type>().deallocate(many_, capacity_);
    size_ = 0;
    capacity_ = 1;
  }

  // The first entry whose key is not less than `key`.
  iterator lower_bound(const K& key) { return std::lower_bound(begin(), end(), key, KeyLess); }
  const_iterator lower_bound(const K& key) const {
    return std::lower_bound(begin(), end(), key, KeyLess);
  }
  iterator find(const K& key) {
    iterator it = lower_bound(key);
    return it != end() && !(key < it->first) ? it : end();
  }
  const_iterator find(const K& key) const {
    const_iterator it = lower_bound(key);
    return it != end() && !(key < it->first) ? it : end();
  }
  size_type count(const K& key) const { return find(key) != end() ? 1 : 0; }
  bool contains(const K& key) const { return find(key) != end(); }
  V& at(const K& key) {
    iterator it = find(key);
    if (it == end()) throw std::out_of_range("FlatMap::at");
    return it->second;
  }
  const V& at(const K& key) const {
    const_iterator it = find(key);
    if (it == end()) throw std::out_of_range("FlatMap::at");
    return it->second;
  }

  // The entry of the key and true when it was inserted with `args` as its
  // value, or the entry already there (unchanged) and false.
  template <class... A>
  std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
    iterator it = lower_bound(key);
    if (it != end() && !(key < it->first)) return {it, false};
    const size_type at = static_cast<size_type>(it - begin());
    Insert(at, value_type(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<A>(args)...)));
    return {begin() + at, true};
  }
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  size_type erase(const K& key) {
    const_iterator it = find(key);
    if (it == end()) return 0;
    erase(it);
    return 1;
  }
  // Erases the entry at `it`; the entry after it.
  iterator erase(const_iterator it) {
    const size_type at = static_cast<size_type>(it - begin());
    value_type* data = Data();
    std::move(data + at + 1, data + size_, data + at);
    std::destroy_at(data + size_ - 1);
    --size_;
    return data + at;
  }

  friend bool operator==(const FlatMap& a, const FlatMap& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static bool KeyLess(const value_type& entry, const K& key) { return entry.first < key; }
  value_type* Data() { return capacity_ > 1 ? many_ : &one_; }
  const value_type* Data() const { return capacity_ > 1 ? many_ : &one_; }

  // Puts `entry` at position `at` (0 to size), moving the entries from there
  // one place on. Only the allocation can throw, before anything moves.
  void Insert(size_type at, value_type&& entry) {
    if (size_ < capacity_) {
      value_type* data = Data();
      if (at == size_) {
        std::construct_at(data + size_, std::move(entry));
      } else {
        std::construct_at(data + size_, std::move(data[size_ - 1]));
        std::move_backward(data + at, data + size_ - 1, data + size_);
        data[at] = std::move(entry);
      }
      ++size_;
      return;
    }
    const std::uint32_t grown = capacity_ * 2;
    value_type* fresh = std::allocator<value_type>().allocate(grown);
    value_type* old = Data();
    std::uninitialized_move(old, old + at, fresh);
    std::construct_at(fresh + at, std::move(entry));
    std::uninitialized_move(old + at, old + size_, fresh + at + 1);
    std::destroy(old, old + size_);
    if (capacity_ > 1) std::allocator<value_type>().deallocate(many_, capacity_);
    many_ = fresh;
    capacity_ = grown;
    ++size_;
  }

  // With capacity 1 the entry (when there is one) is `one_`; above 1 the
  // entries lie in the heap block `many_`.
  union {
    value_type one_;
    value_type* many_;
  };
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 1;
};
