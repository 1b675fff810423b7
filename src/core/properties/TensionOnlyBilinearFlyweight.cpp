/*
 * Passes the tag, the kind word and four values, in fixed order, to MaterialFlyweight.
 */
#include "properties/TensionOnlyBilinearFlyweight.h"

#include <utility>
#include <vector>

TensionOnlyBilinearFlyweight::TensionOnlyBilinearFlyweight(std::string tag, double Ei, double SHR, double fy, double Nu)
    : MaterialFlyweight(std::move(tag), "TensionOnlyBilinear", std::vector<double>{Ei, SHR, fy, Nu}) {}
