#pragma once

#include <array>

// What an element load needs to know of the line element it acts on: the
// distance L between the end nodes (no rigid end zone is subtracted) and the
// element's unit local axes in global components. The line element fills it
// from its end nodes and local-axis angle.
struct ElementGeometry {
  double length = 0;
  std::array<double, 3> x{};
  std::array<double, 3> y{};
  std::array<double, 3> z{};
};
