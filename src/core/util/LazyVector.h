#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// A std::vector that takes no more than a pointer's room until something is
// put in it: an object held by the hundred thousand (a line element, a node)
// keeps result values, drawing caches and rare data that most of them never
// get this way. Reading one never
// filled gives an empty vector; the calls that add values make it. Clearing
// keeps a made vector (and its capacity), as std::vector does.
template <class T>
class LazyVector {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;

  LazyVector() = default;
  LazyVector(const LazyVector& other)
      : values_(other.values_ ? std::make_unique<std::vector<T>>(*other.values_) : nullptr) {}
  LazyVector& operator=(const LazyVector& other) {
    if (this != &other)
      values_ = other.values_ ? std::make_unique<std::vector<T>>(*other.values_) : nullptr;
    return *this;
  }
  LazyVector(LazyVector&&) noexcept = default;
  LazyVector& operator=(LazyVector&&) noexcept = default;

  // --- reading ---------------------------------------------------------------
  const std::vector<T>& get() const { return values_ ? *values_ : Empty(); }
  operator const std::vector<T>&() const { return get(); }  // NOLINT: reads like the vector
  std::size_t size() const { return values_ ? values_->size() : 0; }
  bool empty() const { return size() == 0; }
  const T& operator[](std::size_t k) const { return get()[k]; }
  const T& front() const { return get().front(); }
  const T& back() const { return get().back(); }
  const T* data() const { return values_ ? values_->data() : nullptr; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }
  friend bool operator==(const LazyVector& a, const std::vector<T>& b) { return a.get() == b; }
  friend bool operator==(const LazyVector& a, const LazyVector& b) { return a.get() == b.get(); }

  // --- writing ---------------------------------------------------------------
  // The vector itself, made when there is none yet.
  std::vector<T>& Writable() {
    if (!values_) values_ = std::make_unique<std::vector<T>>();
    return *values_;
  }
  T& operator[](std::size_t k) { return Writable()[k]; }
  T& front() { return Writable().front(); }
  T& back() { return Writable().back(); }
  T* data() { return values_ ? values_->data() : nullptr; }
  T* begin() { return data(); }
  T* end() { return data() + size(); }
  void clear() {
    if (values_) values_->clear();
  }
  void reserve(std::size_t n) {
    if (n > 0) Writable().reserve(n);
  }
  void push_back(const T& value) { Writable().push_back(value); }
  void assign(std::size_t n, const T& value) {
    if (values_ || n > 0) Writable().assign(n, value);
  }
  template <std::input_iterator Iterator>
  void assign(Iterator first, Iterator last) {
    if (values_ || first != last) Writable().assign(first, last);
  }
  LazyVector& operator=(const std::vector<T>& values) {
    if (values_ || !values.empty()) Writable() = values;
    return *this;
  }
  LazyVector& operator=(std::vector<T>&& values) {
    if (values_ || !values.empty()) Writable() = std::move(values);
    return *this;
  }
  LazyVector& operator=(std::initializer_list<T> values) {
    if (values_ || values.size() > 0) Writable().assign(values);
    return *this;
  }
  void resize(std::size_t n) {
    if (values_ || n > 0) Writable().resize(n);
  }
  // True once made.
  bool made() const { return values_ != nullptr; }

 private:
  static const std::vector<T>& Empty() {
    static const std::vector<T> empty;
    return empty;
  }
  std::unique_ptr<std::vector<T>> values_;
};
