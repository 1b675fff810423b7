/*
 * Sizes the list to twenty zeros, ready for filling by index.
 */
#include "properties/FractureFlyweight.h"

#include <utility>
#include <vector>

FractureFlyweight::FractureFlyweight(std::string tag)
    : MaterialFlyweight(std::move(tag), "Fracture", std::vector<double>(kValueCount, 0.0)) {}
