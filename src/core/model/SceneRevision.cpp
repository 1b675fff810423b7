#include "model/SceneRevision.h"

#include <atomic>

namespace {

// Result reads may run off the main thread: the count is atomic.
std::atomic<std::uint64_t> revision{1};

}  // namespace

std::uint64_t SceneRevision() { return revision.load(std::memory_order_acquire); }

void NoteSceneChange() { revision.fetch_add(1, std::memory_order_acq_rel); }
