/*
 * Hands out equal slots cut from slabs mapped with mmap, or, under AddressSanitizer, forwards each
 * request to operator new and keeps only the count. Allocate takes a freed slot first, then
 * advances bump_ through the newest slab, then maps another. Free links the slot into the free
 * list, until live_ drops to zero and the pool starts over on its first slab. One mutex guards all
 * this state; NewSlab and ReleaseAllButFirstSlab rely on their caller holding it.
 */
#include "util/SlabPool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define KELMIR_SLAB_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELMIR_SLAB_POOL_PASS_THROUGH 1
#endif
#endif

namespace {

std::size_t RoundUp(std::size_t value, std::size_t to) { return (value + to - 1) / to * to; }

}  // namespace

// A slot must hold a FreeSlot once freed, so size and alignment are raised to at least those of a
// pointer. Size 20 with alignment 8 gives slots of 24 bytes, which keeps each following slot
// aligned.
SlabPool::SlabPool(std::size_t objectSize, std::size_t alignment)
    : slotBytes_(RoundUp(objectSize < sizeof(FreeSlot) ? sizeof(FreeSlot) : objectSize,
                         alignment < alignof(FreeSlot) ? alignof(FreeSlot) : alignment)),
      alignment_(alignment < alignof(FreeSlot) ? alignof(FreeSlot) : alignment) {
  if (slotBytes_ > kSlabBytes || alignment_ > 4096 || (alignment_ & (alignment_ - 1)) != 0)
    throw std::invalid_argument("SlabPool: slot does not fit a slab");
}

SlabPool::~SlabPool() {
  for (void* slab : slabs_) munmap(slab, kSlabBytes);
}

bool SlabPool::PassesThrough() {
#ifdef KELMIR_SLAB_POOL_PASS_THROUGH
  return true;
#else
  return false;
#endif
}

#ifdef KELMIR_SLAB_POOL_PASS_THROUGH

void* SlabPool::Allocate() {
  void* p = ::operator new(slotBytes_, std::align_val_t{alignment_});
  std::lock_guard<std::mutex> lock(mutex_);
  ++live_;
  return p;
}

void SlabPool::Free(void* slot) noexcept {
  if (!slot) return;
  ::operator delete(slot, std::align_val_t{alignment_});
  std::lock_guard<std::mutex> lock(mutex_);
  --live_;
}

#else

void* SlabPool::Allocate() {
  std::lock_guard<std::mutex> lock(mutex_);
  void* slot;
  if (freeList_) {
    slot = freeList_;
    freeList_ = freeList_->next;
  } else {
    // A remainder smaller than one slot is left unused: slots of 96 bytes leave 32 bytes at the
    // end of a slab.
    if (bump_ == nullptr || static_cast<std::size_t>(bumpEnd_ - bump_) < slotBytes_) {
      char* slab = static_cast<char*>(NewSlab());
      bump_ = slab;
      bumpEnd_ = slab + kSlabBytes;
    }
    slot = bump_;
    bump_ += slotBytes_;
  }
  ++live_;
  return slot;
}

void SlabPool::Free(void* slot) noexcept {
  if (!slot) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // The last slot is not linked into the list, since its slab may be unmapped here and the list is
  // dropped anyway.
  if (--live_ == 0) {
    ReleaseAllButFirstSlab();
    return;
  }
  auto* freed = static_cast<FreeSlot*>(slot);
  freed->next = freeList_;
  freeList_ = freed;
}

#endif

void* SlabPool::NewSlab() {
  // Map twice the slab and keep the aligned middle, so that the slab can
  // sit on one huge page.
  void* mapped = mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  // With start at 3 MiB, aligned is 4 MiB: the first 1 MiB is unmapped, then the 1 MiB from 6 to 7
  // MiB.
  const std::uintptr_t aligned = (start + kSlabBytes - 1) & ~(kSlabBytes - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t tail = aligned + kSlabBytes;
  const std::uintptr_t end = start + 2 * kSlabBytes;
  if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
  void* slab = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  madvise(slab, kSlabBytes, MADV_HUGEPAGE);  // advice only: fine if refused
#endif
  try {
    slabs_.push_back(slab);
  } catch (...) {
    // Until push_back succeeds nothing else records the slab, so it would stay mapped for good.
    munmap(slab, kSlabBytes);
    throw;
  }
  return slab;
}

void SlabPool::ReleaseAllButFirstSlab() noexcept {
  for (std::size_t i = 1; i < slabs_.size(); ++i) munmap(slabs_[i], kSlabBytes);
  freeList_ = nullptr;
  if (slabs_.empty()) {
    bump_ = bumpEnd_ = nullptr;
    return;
  }
  slabs_.resize(1);
  // With no live objects the first slab is carved again from its start, so its old free links no
  // longer matter.
  bump_ = static_cast<char*>(slabs_.front());
  bumpEnd_ = bump_ + kSlabBytes;
}

std::size_t SlabPool::LiveCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return live_;
}

std::size_t SlabPool::SlabCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return slabs_.size();
}
