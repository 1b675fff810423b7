/*
 * Resolves a bar designation to its number, diameter and area through a fixed table that a linear
 * search walks. The constructor feeds the stored designation through the same lookup and then
 * derives the radius.
 */
#include "properties/Rebar.h"

#include <array>

namespace {

struct BarRow {
  const char* designation;
  int number;
  float diameter;
  float area;
};

// Eight-per-inch bar sizes in centimetres.
constexpr std::array<BarRow, 11> kBarTable{{
    {"#3", 3, 0.953f, 0.7133f},
    {"#4", 4, 1.27f, 1.27f},
    {"#5", 5, 1.59f, 1.99f},
    {"#6", 6, 1.91f, 2.87f},
    {"#7", 7, 2.22f, 3.87f},
    {"#8", 8, 2.54f, 5.07f},
    {"#9", 9, 2.87f, 6.47f},
    {"#10", 10, 3.22f, 8.14f},
    {"#11", 11, 3.58f, 10.07f},
    {"#14", 14, 4.3f, 14.52f},
    {"#18", 18, 5.73f, 25.79f},
}};

}  // namespace

// A miss overwrites the three outputs with zeros, so a caller that ignores the result does not
// keep old values.
bool Rebar::LookUp(const std::string& designation, int& number, float& diameter, float& area) {
  for (const BarRow& row : kBarTable) {
    if (designation == row.designation) {
      number = row.number;
      diameter = row.diameter;
      area = row.area;
      return true;
    }
  }
  number = 0;
  diameter = 0.0f;
  area = 0.0f;
  return false;
}

Rebar::Rebar(const std::string& designation, float depthPosition, float widthPosition,
             float yieldStrength)
    : BarName(designation),
      BarSize(designation),
      DepthPosition(depthPosition),
      WidthPosition(widthPosition),
      YieldStrength(yieldStrength) {
  LookUp(BarSize, BarNumber, Diameter, Area);
  // Has to follow LookUp, which fills Diameter: "#8" gives 2.54 and so a radius of 1.27.
  Radius = Diameter * 0.5f;
}
