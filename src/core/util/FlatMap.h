#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

// A map kept as a vector of (key, value) pairs sorted by key, for the small
// maps an object held by the ten thousand carries (an area's loads, nearly
// always one entry): a vector's header and one block of entries instead of a
// tree node per entry. It iterates in key order and answers lookups as
// std::map does; unlike std::map, an insert or erase moves the entries
// after it, so iterators and references into the map do not survive a
// change of its keys.
template <class K, class V>
class FlatMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using size_type = std::size_t;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  FlatMap() = default;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Gives the room back as well.
  void clear() { std::vector<value_type>().swap(entries_); }

  // The first entry whose key is not less than `key`.
  iterator lower_bound(const K& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key, KeyLess);
  }
  const_iterator lower_bound(const K& key) const {
    return std::lower_bound(entries_.begin(), entries_.end(), key, KeyLess);
  }
  iterator find(const K& key) {
    auto it = lower_bound(key);
    return it != entries_.end() && !(key < it->first) ? it : entries_.end();
  }
  const_iterator find(const K& key) const {
    auto it = lower_bound(key);
    return it != entries_.end() && !(key < it->first) ? it : entries_.end();
  }
  size_type count(const K& key) const { return find(key) != end() ? 1 : 0; }
  bool contains(const K& key) const { return find(key) != end(); }
  V& at(const K& key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("FlatMap::at");
    return it->second;
  }
  const V& at(const K& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("FlatMap::at");
    return it->second;
  }

  // The entry of the key and true when it was inserted with `args` as its
  // value, or the entry already there (unchanged) and false.
  template <class... A>
  std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
    auto it = lower_bound(key);
    if (it != entries_.end() && !(key < it->first)) return {it, false};
    it = entries_.emplace(it, std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<A>(args)...));
    return {it, true};
  }
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  size_type erase(const K& key) {
    auto it = find(key);
    if (it == end()) return 0;
    entries_.erase(it);
    return 1;
  }
  iterator erase(const_iterator it) { return entries_.erase(it); }

  friend bool operator==(const FlatMap& a, const FlatMap& b) { return a.entries_ == b.entries_; }

 private:
  static bool KeyLess(const value_type& entry, const K& key) { return entry.first < key; }
  std::vector<value_type> entries_;
};
