#pragma once

#include <cstddef>
#include <vector>

#include "util/Prefetch.h"

// A walk over objects that lie far apart in memory (elements, nodes, their
// loads), asking for their memory ahead of use: the writers of the project
// file visit every object once and spend most of their time waiting for it
// otherwise.
//
// WalkAhead(items, visit, stages...) calls `visit` on every item in order.
// Before each visit, stage k of n is called on the item (n - k) * kStride
// places further on. A stage asks for memory (Prefetch, PrefetchRange) and
// may read what the stage before it asked for: the first stage asks for the
// object, the next follows a pointer in it, and so on, so that the visit
// finds the whole chain in the cache. Stages only read; what they ask for
// changes nothing that is visited.
namespace walk_ahead {
constexpr std::size_t kStride = 2;
}  // namespace walk_ahead

// Stage `stage` on the item at `at`, when there is one.
template <class T, class Stage>
inline void AskAhead(const std::vector<T*>& items, std::size_t at, Stage& stage) {
  if (at < items.size()) stage(items[at]);
}

template <class T, class Visit, class... Stages>
void WalkAhead(const std::vector<T*>& items, Visit&& visit, Stages&&... stages) {
  const std::size_t size = items.size();
  for (std::size_t i = 0; i < size; ++i) {
    std::size_t distance = sizeof...(Stages) * walk_ahead::kStride;
    ((AskAhead(items, i + distance, stages), distance -= walk_ahead::kStride), ...);
    visit(items[i]);
  }
}
