#pragma once

#include <cstddef>

// Asks for the cache line that holds `address`. The empty statement after
// the request tells the compiler that the request matters: a stage that
// only reads and asks would otherwise count as a function without effect,
// and its calls would be dropped with everything in them.
inline void Prefetch(const void* address) {
  __builtin_prefetch(address);
  asm volatile("" : : "r"(address));
}

// Asks for the cache lines of [begin, begin + size).
inline void PrefetchRange(const void* begin, std::size_t size) {
  const char* p = static_cast<const char*>(begin);
  const char* end = p + size;
  for (; p < end; p += 64) Prefetch(p);
  Prefetch(end - 1);
}

// Asks the processor to start loading an object that the code reads a few
// steps later. Walks over the model's objects (elements, nodes) in list
// order meet each at a scattered address; asking for the next ones early
// lets their loads overlap instead of waiting for each in turn. Only a hint:
// nothing changes for the program but the time.
template <class T>
inline void PrefetchObject(const T* object) {
  if (!object) return;
  PrefetchRange(object, sizeof(T));
}

// The same for a range walked with a forward iterator: `ahead` runs the
// given number of steps in front of the walk and prefetches what it passes.
template <class Iterator>
class PrefetchAhead {
 public:
  PrefetchAhead(Iterator begin, Iterator end, int steps) : ahead_(begin), end_(end) {
    for (int k = 0; k < steps && ahead_ != end_; ++k, ++ahead_) PrefetchObject(*ahead_);
  }
  // Called once per step of the walk.
  void Step() {
    if (ahead_ == end_) return;
    PrefetchObject(*ahead_);
    ++ahead_;
  }

 private:
  Iterator ahead_;
  Iterator end_;
};
