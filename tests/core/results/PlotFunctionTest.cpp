/*
 * Checks the naming and column lookup behind the plot functions: page numbers to kind texts and
 * back, automatic names, stored items, and the result column for a chosen item and response.
 * Choices are zero-based throughout the interface, names show them counted from one, and a
 * combination without data gives −1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/PlotFunction.h"

namespace {

TEST(PlotFunctionTest, KindsFollowThePageNumbers) {
  EXPECT_STREQ(PlotKindText(kNodePage), "NODE_RESPONSE");
  EXPECT_STREQ(PlotKindText(kDamperPage), "DAMPER_RESPONSE");
  EXPECT_STREQ(PlotKindText(kEnergyGroupPage), "ENERGY_GROUP_RESPONSE");
  EXPECT_STREQ(PlotKindText(8), "");
  // The two lookups must be inverses over all pages. Only a full kind text is recognised, so the
  // shortened "NODE" below gives −1.
  for (int page = 0; page < kPlotPageCount; ++page) EXPECT_EQ(PlotPageOfKind(PlotKindText(page)), page);
  EXPECT_EQ(PlotPageOfKind("NODE"), -1);
}

TEST(PlotFunctionTest, AutomaticNamesCountFromOne) {
  struct Case {
    int page;
    const char* tag;
    int first, second;
    const char* name;
  } cases[] = {
      {kNodePage, "N12", 2, 0, "[NODE]-[N12]-[3]-[1]"},
      {kBeamColumnPage, "B1", 8, 2, "[BEAMCOLUMN]-[B1]-[9]-[3]"},
      {kTrussPage, "T1", 1, 0, "[TRUSS]-[T1]-[2]"},
      {kDamperPage, "D7", 31, 0, "[DAMPER]-[D7]-[32]"},
      // The panel's item is left out of the name.
      {kPanelPage, "P1", 4, 1, "[PANEL]-[P1]-[2]"},
      {kJointPage, "J1", 0, 0, "[JOINT]-[J1]-[1]"},
      {kForceGroupPage, "fg", 2, 0, "[FORCE_GROUP]-[fg]-[3]"},
      {kEnergyGroupPage, "All_Groups", 2, 0, "[ENERGY_GROUP]-[All_Groups]-[3]"},
  };
  for (const Case& c : cases) EXPECT_EQ(AutomaticPlotName(c.page, c.tag, c.first, c.second), c.name);
}

TEST(PlotFunctionTest, ItemsAreTheTagThenTheChoicesFromZero) {
  EXPECT_EQ(PlotFunctionItems(kNodePage, "N12", 2, 0), (std::vector<std::string>{"N12", "2", "0"}));
  // Unlike the automatic name, the items keep both panel choices. A truss has a single choice, so
  // the 9 passed as its second is dropped.
  EXPECT_EQ(PlotFunctionItems(kPanelPage, "P1", 4, 1), (std::vector<std::string>{"P1", "4", "1"}));
  EXPECT_EQ(PlotFunctionItems(kTrussPage, "T1", 1, 9), (std::vector<std::string>{"T1", "1"}));
  EXPECT_EQ(PlotFunctionItems(kEnergyGroupPage, "g", 2, 0), (std::vector<std::string>{"g", "2"}));
}

TEST(PlotFunctionTest, BeamColumnColumns) {
  // The cases sit mostly at block ends. Items 1 to 8 with responses 4 to 6 fill 3 · 8 = 24
  // columns, 29 to 52, and item 10 with responses 11 to 18 ends the table at 157 to 164.
  struct Case {
    int item, response, column;  // 1-based as the captions count
  } cases[] = {
      {9, 4, -1},  {10, 1, -1}, {9, 10, -1}, {9, 3, 26},  {10, 18, 164}, {1, 1, 1},
      {1, 2, 9},   {8, 1, 8},   {1, 4, 29},  {8, 6, 52},  {1, 7, 53},    {8, 10, 84},
      {1, 11, 85}, {9, 2, 25},  {10, 11, 157},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BeamColumnColumn(c.item - 1, c.response - 1), c.column) << c.item << " " << c.response;
}

TEST(PlotFunctionTest, PanelColumns) {
  // Responses 11 to 18 take eight columns per item from 19 on, so item 3 with response 18 is 19 +
  // 2 · 8 + 7 = 42.
  struct Case {
    int item, response, column;
  } cases[] = {
      {2, 1, -1}, {5, 1, 1},   {5, 18, 58}, {1, 2, 2},   {1, 3, 3},   {5, 3, 11},
      {5, 4, 12}, {5, 10, 18}, {4, 4, -1},  {1, 10, -1}, {1, 11, 19}, {3, 18, 42},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PanelColumn(c.item - 1, c.response - 1), c.column) << c.item << " " << c.response;
}

}  // namespace
