#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>

// A standard map that takes only a pointer's room until something is put in
// it: an object held by the ten thousand (a node) keeps maps that are empty
// in nearly every object this way (vectors: LazyVector).
//
// Reading never makes the container: a box that was never filled reads as an
// empty one (size, find, iteration, comparison, a const reference to it).
// Lookups and iteration are const only, so that reading through a non-const
// object makes nothing either; a change goes through a mutator below or
// through edit(), which makes the container. Emptying it (clear, assigning
// an empty container) gives the room back.
template <class C>
class LazyBox {
 public:
  using value_type = typename C::value_type;
  using size_type = typename C::size_type;
  using iterator = typename C::iterator;
  using const_iterator = typename C::const_iterator;

  LazyBox() = default;
  LazyBox(const LazyBox& other) { *this = other.get(); }
  LazyBox& operator=(const LazyBox& other) {
    if (this != &other) *this = other.get();
    return *this;
  }
  LazyBox(LazyBox&&) noexcept = default;
  LazyBox& operator=(LazyBox&&) noexcept = default;

  LazyBox& operator=(const C& values) {
    if (values.empty())
      box_.reset();
    else if (box_)
      *box_ = values;
    else
      box_ = std::make_unique<C>(values);
    return *this;
  }
  LazyBox& operator=(C&& values) {
    if (values.empty())
      box_.reset();
    else if (box_)
      *box_ = std::move(values);
    else
      box_ = std::make_unique<C>(std::move(values));
    return *this;
  }
  LazyBox& operator=(std::initializer_list<value_type> values) { return *this = C(values); }

  // --- reading --------------------------------------------------------------
  const C& get() const { return box_ ? *box_ : Empty(); }
  operator const C&() const { return get(); }
  // True once made (and not emptied since).
  bool made() const { return box_ != nullptr; }
  bool empty() const { return !box_ || box_->empty(); }
  size_type size() const { return box_ ? box_->size() : 0; }
  const_iterator begin() const { return get().begin(); }
  const_iterator end() const { return get().end(); }
  template <class K>
  const_iterator find(const K& key) const {
    return get().find(key);
  }
  template <class K>
  size_type count(const K& key) const {
    return box_ ? box_->count(key) : 0;
  }
  template <class K>
  decltype(auto) at(const K& key) const {
    return get().at(key);
  }
  // Element k of a vector.
  decltype(auto) operator[](size_type k) const { return get()[k]; }

  friend bool operator==(const LazyBox& a, const C& b) { return a.get() == b; }
  friend bool operator==(const LazyBox& a, const LazyBox& b) { return a.get() == b.get(); }

  // --- changing ---------------------------------------------------------------
  // The container itself, made when it was not.
  C& edit() {
    if (!box_) box_ = std::make_unique<C>();
    return *box_;
  }
  // A map's value under the key (inserted when absent), or element k of a
  // vector.
  template <class K>
  decltype(auto) operator[](K&& key) {
    return edit()[std::forward<K>(key)];
  }
  template <class... A>
  decltype(auto) emplace(A&&... args) {
    return edit().emplace(std::forward<A>(args)...);
  }
  template <class... A>
  decltype(auto) try_emplace(A&&... args) {
    return edit().try_emplace(std::forward<A>(args)...);
  }
  template <class V>
  void push_back(V&& value) {
    edit().push_back(std::forward<V>(value));
  }
  template <class... A>
  void assign(A&&... args) {
    edit().assign(std::forward<A>(args)...);
  }
  // Erases a map's entry of the key; the number erased.
  template <class K>
  size_type erase(const K& key) {
    return box_ ? box_->erase(key) : 0;
  }
  void clear() { box_.reset(); }

 private:
  static const C& Empty() {
    static const C empty;
    return empty;
  }
  std::unique_ptr<C> box_;
};
