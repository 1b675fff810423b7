#pragma once

#include <cstddef>

// Asks the processor to start loading an object that the code reads a few
// steps later. Walks over the model's objects (elements, nodes) in list
// order meet each at a scattered address; asking for the next ones early
// lets their loads overlap instead of waiting for each in turn. Only a hint:
// nothing changes for the program but the time.
template <class T>
inline void PrefetchObject(const T* object) {
  if (!object) return;
  const char* bytes = reinterpret_cast<const char*>(object);
  for (std::size_t offset = 0; offset < sizeof(T); offset += 64) __builtin_prefetch(bytes + offset);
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
