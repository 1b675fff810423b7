#pragma once

#include <array>
#include <cstddef>
#include <memory>

// A fixed array of N values that takes no room until it is first written:
// an object held by the hundred thousand (a line element) keeps rarely used
// arrays this way and carries only a pointer for them. Reading an array that
// was never written gives default values; writing through the non-const
// index or fill() makes it.
template <class T, std::size_t N>
class LazyArray {
 public:
  LazyArray() = default;
  LazyArray(const LazyArray& other)
      : values_(other.values_ ? std::make_unique<std::array<T, N>>(*other.values_) : nullptr) {}
  LazyArray& operator=(const LazyArray& other) {
    if (this != &other)
      values_ = other.values_ ? std::make_unique<std::array<T, N>>(*other.values_) : nullptr;
    return *this;
  }
  LazyArray(LazyArray&&) noexcept = default;
  LazyArray& operator=(LazyArray&&) noexcept = default;

  static constexpr std::size_t size() { return N; }
  T& operator[](std::size_t k) { return Made()[k]; }
  const T& operator[](std::size_t k) const { return values_ ? (*values_)[k] : Empty()[k]; }
  void fill(const T& value) { Made().fill(value); }
  // Iteration over a never-written array visits the default values.
  T* begin() { return Made().data(); }
  T* end() { return Made().data() + N; }
  const T* begin() const { return values_ ? values_->data() : Empty().data(); }
  const T* end() const { return begin() + N; }
  bool operator==(const std::array<T, N>& other) const {
    return values_ ? *values_ == other : Empty() == other;
  }
  // True once written.
  bool made() const { return values_ != nullptr; }

 private:
  std::array<T, N>& Made() {
    if (!values_) values_ = std::make_unique<std::array<T, N>>();
    return *values_;
  }
  static const std::array<T, N>& Empty() {
    static const std::array<T, N> empty{};
    return empty;
  }
  std::unique_ptr<std::array<T, N>> values_;
};
