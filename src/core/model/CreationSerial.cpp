/*
 * Keeps the count in a function-local static that outlives each call.
 */
#include "model/CreationSerial.h"

std::uint64_t NextCreationSerial() {
  static std::uint64_t last = 0;
  // Incremented before returning, so the first number is 1.
  return ++last;
}
