/*
 * Sizes the zeroed value list by kValueCount, before any filling.
 */
#include "properties/BilinearSecondFlyweight.h"

#include <utility>
#include <vector>

BilinearSecondFlyweight::BilinearSecondFlyweight(std::string tag)
    : MaterialFlyweight(std::move(tag), "Bilinear02", std::vector<double>(kValueCount, 0.0)) {}
