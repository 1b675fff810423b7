#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// The fixed-end forces a load keeps: none, or the twelve of a member fixed
// at both ends (a user-defined load read from a file or typed in may hold
// another count; it is kept as it came). It reads like a
// std::vector<double>, but a big building holds some 130 000 of them, most
// either empty or twelve values, so it holds a single word:
//   - null when empty;
//   - a block of twelve values from one pool of fixed-size slots (no
//     allocator header, no capacity);
//   - for any other count, a heap block of the count followed by the values,
//     marked by the lowest bit of the word.
// The twelve-value slots live in a SlabPool; when the last is freed (the
// model is closed) the pool gives its slabs back.
class EndForces {
 public:
  using value_type = double;
  using size_type = std::size_t;
  using iterator = double*;
  using const_iterator = const double*;
  using reference = double&;
  using const_reference = const double&;

  // The count kept in a pool slot.
  static constexpr std::size_t kTwelve = 12;

  EndForces() noexcept = default;
  EndForces(std::initializer_list<double> values) { Set(values.begin(), values.size()); }
  explicit EndForces(std::span<const double> values) { Set(values.data(), values.size()); }
  EndForces(const EndForces& other) { Set(other.data(), other.size()); }
  EndForces(EndForces&& other) noexcept : word_(other.word_) { other.word_ = 0; }
  ~EndForces() { Release(); }

  EndForces& operator=(const EndForces& other) {
    if (this != &other) Set(other.data(), other.size());
    return *this;
  }
  EndForces& operator=(EndForces&& other) noexcept {
    if (this != &other) {
      Release();
      word_ = other.word_;
      other.word_ = 0;
    }
    return *this;
  }
  EndForces& operator=(std::initializer_list<double> values) {
    Set(values.begin(), values.size());
    return *this;
  }
  EndForces& operator=(const std::vector<double>& values) {
    Set(values.data(), values.size());
    return *this;
  }

  bool empty() const noexcept { return word_ == 0; }
  std::size_t size() const noexcept {
    if (word_ == 0) return 0;
    return (word_ & kOtherCount) ? *Header() : kTwelve;
  }
  double* data() noexcept { return Values(); }
  const double* data() const noexcept { return Values(); }
  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + size(); }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size(); }
  double& operator[](std::size_t i) noexcept { return data()[i]; }
  const double& operator[](std::size_t i) const noexcept { return data()[i]; }

  // `count` copies of `value`; a block of the same count is reused.
  void assign(std::size_t count, double value);
  // A copy of `values`; a block of the same count is reused.
  void assign(std::span<const double> values) { Set(values.data(), values.size()); }
  void clear() noexcept { Release(); }

  std::span<const double> span() const noexcept { return {data(), size()}; }
  operator std::span<const double>() const noexcept { return span(); }
  operator std::vector<double>() const { return std::vector<double>(begin(), end()); }

  friend bool operator==(const EndForces& a, const EndForces& b) { return Equal(a.span(), b.span()); }
  friend bool operator==(const EndForces& a, const std::vector<double>& b) { return Equal(a.span(), b); }

  // Twelve-value blocks in use, for tests.
  static std::size_t PooledCount();

 private:
  static constexpr std::uintptr_t kOtherCount = 1;

  double* Values() const noexcept {
    if (word_ & kOtherCount) return reinterpret_cast<double*>(Header() + 1);
    return reinterpret_cast<double*>(word_);
  }
  std::size_t* Header() const noexcept { return reinterpret_cast<std::size_t*>(word_ & ~kOtherCount); }
  // A block for `count` (> 0) values, their contents unspecified.
  static std::uintptr_t NewBlock(std::size_t count);
  static void FreeBlock(std::uintptr_t word) noexcept;
  void Set(const double* values, std::size_t count);
  void Release() noexcept;
  static bool Equal(std::span<const double> a, std::span<const double> b);

  std::uintptr_t word_ = 0;
};
