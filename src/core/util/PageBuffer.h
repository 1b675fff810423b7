#pragma once

#include <cstddef>

// A byte buffer for blocks of many megabytes read again and again (a step
// of a result file): mapped straight from the system and offered to the
// kernel for transparent huge pages, so that filling it and walking it meet
// few pages. It only grows; its bytes are not kept when it grows.
class PageBuffer {
 public:
  PageBuffer() = default;
  ~PageBuffer();
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;

  // At least `bytes` bytes; throws std::bad_alloc when none can be had.
  unsigned char* Reserve(std::size_t bytes);
  std::size_t Capacity() const { return capacity_; }

 private:
  unsigned char* data_ = nullptr;
  std::size_t capacity_ = 0;
};
