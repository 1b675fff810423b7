/*
 * Hands the base a kind word and zeros, one per value.
 */
#include "properties/BilinearElasticFlyweight.h"

#include <utility>
#include <vector>

BilinearElasticFlyweight::BilinearElasticFlyweight(std::string tag)
    : MaterialFlyweight(std::move(tag), "BilinearElastic", std::vector<double>(kValueCount, 0.0)) {}
