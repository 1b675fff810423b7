#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

class Fiber;

// Keeps the fibers that fiber sections list, for as long as the model holds
// those sections: a fiber section refers to its fibers without owning them,
// and the reader that made them lives only for one read. The model reset
// releases them after the sections are gone.
class FiberStore {
 public:
  static FiberStore* Instance();

  FiberStore(const FiberStore&) = delete;
  FiberStore& operator=(const FiberStore&) = delete;

  // Keeps `fiber` alive until Clear (a fiber kept twice is kept once).
  void Keep(const std::shared_ptr<Fiber>& fiber);
  void Clear() {
    fibers.clear();
    kept.clear();
  }
  std::size_t Count() const { return fibers.size(); }

 private:
  FiberStore() = default;
  std::vector<std::shared_ptr<Fiber>> fibers;
  std::unordered_set<const Fiber*> kept;
};
