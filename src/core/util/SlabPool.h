#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

// Storage for many objects of one size, carved from slabs of 2 MiB that are
// aligned to 2 MiB and offered to the kernel for transparent huge pages. A
// big building holds some 100 000 nodes; made one by one with the general
// allocator they lie on 14 000 small pages, and a pass over all of them
// (a playback step, a drawing) spends much of its time on address
// translation and page faults. From slabs they lie on a few dozen pages.
//
// Freed slots are reused first. When the last object is freed (the model is
// closed) every slab but one goes back to the system, so a closed model
// keeps no memory, and making and freeing a single object does not map and
// unmap a slab each time.
//
// Under AddressSanitizer the pool passes every request to the general
// allocator, so that use after free and overruns are still found.
class SlabPool {
 public:
  static constexpr std::size_t kSlabBytes = std::size_t{2} << 20;

  // Slots of `objectSize` bytes at multiples of `alignment` (a power of two
  // of at most 4096).
  SlabPool(std::size_t objectSize, std::size_t alignment);
  ~SlabPool();
  SlabPool(const SlabPool&) = delete;
  SlabPool& operator=(const SlabPool&) = delete;

  // A slot of the object size; throws std::bad_alloc when the system has no
  // memory left.
  void* Allocate();
  // Gives back a slot Allocate returned (null does nothing).
  void Free(void* slot) noexcept;

  std::size_t SlotBytes() const { return slotBytes_; }
  // True when every request goes to the general allocator (under
  // AddressSanitizer); there are no slabs then.
  static bool PassesThrough();
  std::size_t LiveCount() const;
  std::size_t SlabCount() const;

 private:
  struct FreeSlot {
    FreeSlot* next;
  };

  void* NewSlab();
  void ReleaseAllButFirstSlab() noexcept;

  const std::size_t slotBytes_;
  const std::size_t alignment_;
  mutable std::mutex mutex_;
  std::vector<void*> slabs_;
  FreeSlot* freeList_ = nullptr;
  char* bump_ = nullptr;  // next never-used slot of the newest slab
  char* bumpEnd_ = nullptr;
  std::size_t live_ = 0;
};
