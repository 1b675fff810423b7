/*
 * Gives the base eighteen zeros, the count taken from kValueCount.
 */
#include "properties/BuckleFlyweight.h"

#include <utility>
#include <vector>

BuckleFlyweight::BuckleFlyweight(std::string tag)
    : MaterialFlyweight(std::move(tag), "Buckle", std::vector<double>(kValueCount, 0.0)) {}
