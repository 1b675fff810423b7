/*
 * Hands E and Nu to the material base, E at index 0.
 */
#include "properties/ElasticFlyweight.h"

#include <utility>
#include <vector>

ElasticFlyweight::ElasticFlyweight(std::string tag, double E, double Nu)
    : MaterialFlyweight(std::move(tag), "Elastic", std::vector<double>{E, Nu}) {}
