#pragma once

#include <cstddef>
#include <vector>

// A walk over objects that lie far apart in memory (elements, nodes, their
// loads), asking for their memory ahead of use: the writers of the project
// file visit every object once and spend most of their time waiting for it
// otherwise.
//
// WalkAhead(items, visit, stages...) calls `visit` on every item in order.
// Before each visit, stage k of n is called on the item (n - k) * kStride
// places further on. A stage asks for memory (PrefetchRange) and may read
// what the stage before it asked for: the first stage asks for the object,
// the next follows a pointer in it, and so on, so that the visit finds the
// whole chain in the cache. Stages only read; what they ask for changes
// nothing that is visited.
namespace walk_ahead {
constexpr std::size_t kStride = 2;
}  // namespace walk_ahead

// Asks for the cache lines of [begin, begin + size).
inline void PrefetchRange(const void* begin, std::size_t size) {
  const char* p = static_cast<const char*>(begin);
  const char* end = p + size;
  for (; p < end; p += 64) __builtin_prefetch(p);
  __builtin_prefetch(end - 1);
}

template <class T, class Visit, class... Stages>
void WalkAhead(const std::vector<T*>& items, Visit&& visit, Stages&&... stages) {
  constexpr std::size_t count = sizeof...(Stages);
  const std::size_t size = items.size();
  for (std::size_t i = 0; i < size; ++i) {
    std::size_t distance = count * walk_ahead::kStride;
    (
        [&] {
          if (i + distance < size) stages(items[i + distance]);
          distance -= walk_ahead::kStride;
        }(),
        ...);
    visit(items[i]);
  }
}
