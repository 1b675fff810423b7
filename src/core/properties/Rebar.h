#pragma once

#include <string>

// One longitudinal reinforcing bar of a reinforced-concrete section. The
// designation ("#3" to "#18") gives the bar's number, diameter (cm) and
// area (cm^2) from the bar table; an unknown designation gives zeros.
class Rebar {
 public:
  Rebar(const std::string& designation, float depthPosition, float widthPosition,
        float yieldStrength);

  // Number, diameter (cm) and area (cm^2) of a designation of the bar
  // table; false (and zeros) when the designation is not in it. The
  // designation is compared exactly.
  static bool LookUp(const std::string& designation, int& number, float& diameter, float& area);

  std::string BarName;
  std::string BarSize;
  float Area = 0.0f;
  // Working value of the RC evaluation.
  float Strain = 0.0f;
  int BarNumber = 0;
  // Coordinates of the bar along the depth (t3) and the width (t2).
  float DepthPosition = 0.0f;
  float WidthPosition = 0.0f;
  float YieldStrength = 0.0f;
  float Diameter = 0.0f;
  float Radius = 0.0f;
  // Working value of the RC evaluation.
  float Force = 0.0f;
};
