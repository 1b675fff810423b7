/*
 * Shares ownership of each distinct non-null fiber, using the raw pointer set to spot repeats.
 */
#include "files/FiberStore.h"

#include "properties/Fiber.h"

FiberStore* FiberStore::Instance() {
  static FiberStore* store = new FiberStore();
  return store;
}

void FiberStore::Keep(const std::shared_ptr<Fiber>& fiber) {
  if (fiber && kept.insert(fiber.get()).second) fibers.push_back(fiber);
}
