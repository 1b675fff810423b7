/*
 * Pins the bar data used in two places: the fixed table behind Rebar, looked up by designation
 * text, and the formulas of SectionFlyweight, worked out from the bar number. The two do not agree
 * digit for digit: #9 has a diameter of 2.87 in the table and 2.8661 by formula, so each is tested
 * against its own figures. Input that names no bar gives zeros in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "properties/Rebar.h"
#include "properties/SectionFlyweight.h"

namespace {

TEST(Rebar, TableOfDesignations) {
  struct Row {
    std::string designation;
    int number;
    float diameter;
    float area;
  };
  const std::vector<Row> table = {
      {"#3", 3, 0.953f, 0.7133f}, {"#4", 4, 1.27f, 1.27f},    {"#5", 5, 1.59f, 1.99f},
      {"#6", 6, 1.91f, 2.87f},    {"#7", 7, 2.22f, 3.87f},    {"#8", 8, 2.54f, 5.07f},
      {"#9", 9, 2.87f, 6.47f},    {"#10", 10, 3.22f, 8.14f},  {"#11", 11, 3.58f, 10.07f},
      {"#14", 14, 4.3f, 14.52f},  {"#18", 18, 5.73f, 25.79f},
  };
  for (const Row& row : table) {
    Rebar bar(row.designation, 12.5f, 7.5f, 4200);
    EXPECT_EQ(bar.BarName, row.designation);
    EXPECT_EQ(bar.BarSize, row.designation);
    EXPECT_EQ(bar.BarNumber, row.number) << row.designation;
    // Exact comparison on purpose: the stored value must be the same float as the literal, so a
    // diameter taken from the formula would fail here.
    EXPECT_EQ(bar.Diameter, row.diameter) << row.designation;
    EXPECT_EQ(bar.Area, row.area) << row.designation;
    EXPECT_EQ(bar.Radius, row.diameter * 0.5f) << row.designation;
    EXPECT_EQ(bar.DepthPosition, 12.5f);
    EXPECT_EQ(bar.WidthPosition, 7.5f);
    EXPECT_EQ(bar.YieldStrength, 4200.0f);
  }
  EXPECT_FLOAT_EQ(Rebar("#4", 0, 0, 0).Radius, 0.635f);
}

TEST(Rebar, UnknownDesignationsGiveZeros) {
  // The lookup matches the whole text, so a blank or a leading zero is enough to miss. "#12" is
  // well formed but has no row. BarSize still keeps the text as given.
  for (const std::string designation : {"#04", "# 4", "#4 ", "#12", "4", "", "#"}) {
    Rebar bar(designation, 1, 2, 3);
    EXPECT_EQ(bar.BarNumber, 0) << designation;
    EXPECT_EQ(bar.Diameter, 0.0f) << designation;
    EXPECT_EQ(bar.Area, 0.0f) << designation;
    EXPECT_EQ(bar.Radius, 0.0f) << designation;
    EXPECT_EQ(bar.BarSize, designation);
    EXPECT_EQ(bar.DepthPosition, 1.0f);
  }
}

TEST(BarFormulas, AreaAndDiameterByNumber) {
  // Round bars up to #8, eighths of an inch.
  for (int n = 3; n <= 8; ++n) {
    const float d = n * 2.54f * 0.125f;
    EXPECT_FLOAT_EQ(SectionFlyweight::BarDiameter(n), d) << n;
    EXPECT_FLOAT_EQ(SectionFlyweight::BarArea(n), 3.1415925f / 4 * d * d) << n;
  }
  EXPECT_FLOAT_EQ(SectionFlyweight::BarDiameter(8), 2.54f);
  EXPECT_NEAR(SectionFlyweight::BarArea(8), 5.0671, 1e-4);
  EXPECT_NEAR(SectionFlyweight::BarDiameter(3), 0.9525, 1e-6);
  EXPECT_NEAR(SectionFlyweight::BarArea(3), 0.71256, 1e-5);
  // Square bars #9 and up: the area of the square, the diameter of the
  // circle of the same area.
  const std::vector<std::pair<int, float>> squares = {
      {9, 2.54f}, {10, 2.8575f}, {11, 3.175f}, {14, 3.81f}, {18, 5.08f}};
  // For #9 the side is 2.54, so the area is 6.4516 and the diameter is the root of 4 * 6.4516 /
  // pi, about 2.8661.
  for (auto [n, side] : squares) {
    EXPECT_FLOAT_EQ(SectionFlyweight::BarArea(n), side * side) << n;
    const float d = SectionFlyweight::BarDiameter(n);
    EXPECT_NEAR(3.1415925 / 4 * d * d, side * side, 1e-5 * side * side) << n;
  }
  EXPECT_NEAR(SectionFlyweight::BarArea(9), 6.4516, 1e-5);
  EXPECT_NEAR(SectionFlyweight::BarDiameter(9), 2.8661, 1e-4);
  // Numbers in the gaps of the series, and past #18, give zero rather than an interpolated value.
  for (int n : {12, 13, 15, 16, 17, 19, 100}) {
    EXPECT_EQ(SectionFlyweight::BarArea(n), 0.0f) << n;
    EXPECT_EQ(SectionFlyweight::BarDiameter(n), 0.0f) << n;
  }
}

TEST(BarFormulas, DiameterOfADesignation) {
  EXPECT_NEAR(SectionFlyweight::BarDiameterOf("#10"), 3.2243, 1e-4);
  EXPECT_FLOAT_EQ(SectionFlyweight::BarDiameterOf("#5"), SectionFlyweight::BarDiameter(5));
  // Only the first character is skipped, whatever it is.
  EXPECT_FLOAT_EQ(SectionFlyweight::BarDiameterOf("D05"), SectionFlyweight::BarDiameter(5));
  // What follows the first character must be digits to the end. The last entry is all digits but
  // too large for an int, and gives zero as well.
  for (const std::string bad : {"", "#", "#x", "#1a", "# 5", "#-5", "#99999999999999999999"})
    EXPECT_EQ(SectionFlyweight::BarDiameterOf(bad), 0.0f) << bad;
}

}  // namespace
