/*
 * Stores one fiber record, moving the strings in and keeping number order.
 */
#include "properties/Fiber.h"

#include <utility>

Fiber::Fiber(std::string fiberTag, float first, float second, float third, std::string materialName)
    : FiberTag(std::move(fiberTag)),
      Values{first, second, third},
      MaterialName(std::move(materialName)) {}
