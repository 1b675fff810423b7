/*
 * Builds the twenty-value list either as zeros or from four leading values and a placeholder
 * backbone.
 */
#include "properties/FractureSecondFlyweight.h"

#include <utility>
#include <vector>

FractureSecondFlyweight::FractureSecondFlyweight(std::string tag)
    : MaterialFlyweight(std::move(tag), "Fracture02", std::vector<double>(kValueCount, 0.0)) {}

// Four given values plus sixteen placeholders must total kValueCount; dropping one would shift
// those after it.
FractureSecondFlyweight::FractureSecondFlyweight(std::string tag, float Ei, float fy, float Nu, float Ufac)
    : MaterialFlyweight(std::move(tag), "Fracture02",
                        std::vector<double>{Ei, fy, Nu, Ufac,
                                            100, 100, 200, 200, 300, 300, 400, 400,
                                            -100, -100, -200, -200, -300, -300, -400, -400}) {}
