#pragma once

#include <array>
#include <cstddef>

// Distinct addresses standing in for users that only register (elements,
// damper sets): a property set or section stores the pointers and never
// follows them.
template <class T>
T* FakeUser(std::size_t i) {
  static std::array<std::max_align_t, 16> storage;
  return reinterpret_cast<T*>(&storage[i]);
}
