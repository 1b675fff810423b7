/*
 * Backs a growing buffer with private anonymous memory mappings, sized in whole multiples of
 * kHugePage, and unmaps the current one on destruction.
 */
#include "util/PageBuffer.h"

#include <sys/mman.h>

#include <new>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

PageBuffer::~PageBuffer() {
  if (data_) munmap(data_, capacity_);
}

unsigned char* PageBuffer::Reserve(std::size_t bytes) {
  if (bytes <= capacity_) return data_;
  const std::size_t capacity = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* mapped = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(mapped, capacity, MADV_HUGEPAGE);  // advice only: fine if refused
#endif
  // The old block goes only once the new one exists, so a failed mmap leaves the buffer usable.
  if (data_) munmap(data_, capacity_);
  data_ = static_cast<unsigned char*>(mapped);
  capacity_ = capacity;
  return data_;
}
