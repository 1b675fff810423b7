#include "properties/EndForces.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "util/SlabPool.h"

namespace {

// Never destroyed: loads freed after static destruction still find it.
SlabPool& TwelvePool() {
  static SlabPool* pool = new SlabPool(EndForces::kTwelve * sizeof(double), alignof(double));
  return *pool;
}

}  // namespace

std::size_t EndForces::PooledCount() { return TwelvePool().LiveCount(); }

std::uintptr_t EndForces::NewBlock(std::size_t count) {
  if (count == kTwelve) return reinterpret_cast<std::uintptr_t>(TwelvePool().Allocate());
  // The count, then the values; both 8-byte aligned, so the lowest bit of
  // the address is free for the mark.
  static_assert(sizeof(std::size_t) == sizeof(double) && alignof(std::size_t) >= 2);
  auto* header = static_cast<std::size_t*>(::operator new(sizeof(std::size_t) + count * sizeof(double)));
  *header = count;
  return reinterpret_cast<std::uintptr_t>(header) | kOtherCount;
}

void EndForces::FreeBlock(std::uintptr_t word) noexcept {
  if (word == 0) return;
  if (word & kOtherCount)
    ::operator delete(reinterpret_cast<void*>(word & ~kOtherCount));
  else
    TwelvePool().Free(reinterpret_cast<void*>(word));
}

void EndForces::Set(const double* values, std::size_t count) {
  if (count == size()) {
    // The block is kept; `values` may be this very block.
    if (count != 0) std::memmove(data(), values, count * sizeof(double));
    return;
  }
  std::uintptr_t old = word_;
  word_ = count == 0 ? 0 : NewBlock(count);
  if (count != 0) std::memcpy(data(), values, count * sizeof(double));
  FreeBlock(old);
}

void EndForces::assign(std::size_t count, double value) {
  if (count != size()) {
    const std::uintptr_t old = word_;
    word_ = count == 0 ? 0 : NewBlock(count);
    FreeBlock(old);
  }
  std::fill_n(data(), count, value);
}

void EndForces::Release() noexcept {
  FreeBlock(word_);
  word_ = 0;
}

bool EndForces::Equal(std::span<const double> a, std::span<const double> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
