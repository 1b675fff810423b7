#pragma once

#include <string>

class AREA;
class LineElement;
class Node;
class OneStepNLSAnalysisCommand;

// One AREA of 6 x 4 at Y = 3 with intensity 2 in case DL of an enabled
// gravity analysis, framed by four beam-columns of lengths 6, 4, 6, 4
// (corner k to corner k + 1), filed in the element store; the area loads are
// not distributed yet. Each beam takes 2 x 24 / 20 = 2.4 when they are.
struct LoadedAreaFloor {
  Node* corners[4]{};
  LineElement* beams[4]{};
  AREA* area = nullptr;
  OneStepNLSAnalysisCommand* gravity = nullptr;

  static LoadedAreaFloor Build();
  // The grid of the floor (X 0 and 6, Z 0 and 4, stories at 0 and 3), with
  // the story plane Y = 3 made the element store's working plane.
  static void UseFloorGrid();
};

// The sum of the uniform values of the element's loads of case `caseName`
// (0 when it has none).
double UniformLoadOf(const LineElement* element, const std::string& caseName);
