/*
 * Hands the base five values in argument order, so Nu comes last.
 */
#include "properties/BilinearFlyweight.h"

#include <utility>
#include <vector>

BilinearFlyweight::BilinearFlyweight(std::string tag, double Ei, double SHR, double fyt, double fyc, double Nu)
    : MaterialFlyweight(std::move(tag), "Bilinear", std::vector<double>{Ei, SHR, fyt, fyc, Nu}) {}
