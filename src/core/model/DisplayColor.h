#pragma once

#include <array>

// A colour of the display settings: red, green, blue and alpha, each from 0
// to 1. Colours of three components keep alpha at 1.
using DisplayColor = std::array<float, 4>;
