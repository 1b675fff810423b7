#include "model/ModelRevision.h"

#include <atomic>

#include "model/SceneRevision.h"

namespace {

// Result reads may run off the main thread: the count is atomic.
std::atomic<std::uint64_t> revision{1};

}  // namespace

std::uint64_t ModelRevision() { return revision.load(std::memory_order_acquire); }

void NoteModelChange() {
  revision.fetch_add(1, std::memory_order_acq_rel);
  NoteSceneChange();
}
