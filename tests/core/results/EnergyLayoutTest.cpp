/*
 * Checks the geometry and labels of an energy plot, and the flood fill that colours a region of
 * pixels. A layout is built from a picture size, row and column counts and a map of columns, and
 * then yields margins, ticks, labels, shares, curves and seed points. The tick and label functions
 * are static, so they are tested without a layout, ticks first and labels from those ticks.
 * Expected pixels are written out as numbers, so a change in scaling or rounding shows up
 * directly.
 */
#include "results/EnergyLayout.h"

#include <gtest/gtest.h>

#include "support/EnergyColumns.h"

#include <vector>

namespace {

using Columns = std::map<int, std::vector<float>>;


// Takes the row count from column 0 and the column count from the map, so both agree with the
// data. Column 0 must exist, as at() throws otherwise; tests that need counts at odds with the
// data call the constructor themselves.
EnergyLayout Layout(const Columns& c) {
  return EnergyLayout(500, 500, static_cast<int>(c.at(0).size()), static_cast<int>(c.size()), c);
}

TEST(EnergyLayoutTest, MarginsAndPlotSizeFollowThePicture) {
  const EnergyLayout l = Layout(MakeEnergyColumns({0, 10}, 1, 1, 1, 1));
  EXPECT_EQ(l.Left(), 50);
  EXPECT_EQ(l.Bottom(), 50);
  // A margin of 50 on both sides leaves 500 - 2 * 50 = 400, and the base line lies at 500 - 50 =
  // 450 because y grows downwards.
  EXPECT_EQ(l.PlotWidth(), 400);
  EXPECT_EQ(l.PlotHeight(), 400);
  EXPECT_EQ(l.Base(), 450);
}

TEST(EnergyLayoutTest, TimeTicksGrowTenfoldUntilAtMostFiveStepsFit) {
  struct Case {
    double tMax;
    std::vector<double> ticks;
  };
  // The step starts at 10 and is multiplied by ten while more than five whole steps fit. 59.9
  // holds five tens and keeps 10; 75 holds seven, so the step becomes 100 and only the two ends
  // remain. 600 holds six hundreds and moves on to 1000, while 590 holds five and stays at 100.
  // The maximum itself is the closing tick.
  const std::vector<Case> cases = {
      {35, {0, 10, 20, 30, 35}},
      {30, {0, 10, 20, 30}},
      {75, {0, 75}},
      {59.9, {0, 10, 20, 30, 40, 50, 59.9}},
      {30.005, {0, 10, 20, 30}},  // not more than 0.01 beyond the last tick
      {2, {0, 2}},
      {600, {0, 600}},
      {590, {0, 100, 200, 300, 400, 500, 590}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tMax);
    EXPECT_EQ(EnergyLayout::TimeTickValues(c.tMax), c.ticks);
  }
}

TEST(EnergyLayoutTest, EnergyTicksTakeTheSmallestStepOfTenPlusHundreds) {
  // Steps run 10, 110, 210 and so on. For 12345, the step 2010 still fits six times, so 2110,
  // which fits five times, is the first one accepted.
  EXPECT_EQ(EnergyLayout::EnergyTickValues(12345), (std::vector<double>{0, 2110, 4220, 6330, 8440, 10550, 12345}));
  EXPECT_EQ(EnergyLayout::EnergyTickValues(3), (std::vector<double>{0, 3}));
  EXPECT_EQ(EnergyLayout::EnergyTickValues(59), (std::vector<double>{0, 10, 20, 30, 40, 50, 59}));
  // 60 ÷ 10 is 6: the step 110 is the first that fits.
  EXPECT_EQ(EnergyLayout::EnergyTickValues(60), (std::vector<double>{0, 60}));
  EXPECT_EQ(EnergyLayout::EnergyTickValues(659), (std::vector<double>{0, 110, 220, 330, 440, 550, 659}));
  // A kinetic energy of 1e12 is 999 999 995 904 in single precision: the
  // step is found at once.
  const float big = 1e12f;
  // Adding 100 at a time from 10 would take 1,666,666,660 rounds to reach this step, so it has to
  // be calculated directly.
  const std::vector<double> ticks = EnergyLayout::EnergyTickValues(big);
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks[1], 166666666010.0);
  EXPECT_EQ(ticks.back(), 999999995904.0);
  // Energies near the largest float: the step is still found, and fits.
  for (const float huge : {3.4e38f, 1e30f, 9.1e17f}) {
    // At the size of the largest value here, adding 100 to a double no longer changes it, so a
    // counting loop would not end.
    const std::vector<double> far = EnergyLayout::EnergyTickValues(huge);
    ASSERT_GE(far.size(), 2u) << huge;
    // Seven is the upper limit: zero, five whole steps and the maximum.
    EXPECT_LE(far.size(), 7u) << huge;
    EXPECT_EQ(far.back(), static_cast<double>(huge)) << huge;
  }
}

TEST(EnergyLayoutTest, TickLabelsWriteZeroPlainAndOtherValuesInExponentForm) {
  // The last two values, 10550 and 12345, both round to 1E+04 when written on their own. A single
  // label cannot know its neighbours; the functions that take the whole list of ticks are the ones
  // that keep them apart.
  const std::vector<std::string> energy = {"0", "2E+03", "4E+03", "6E+03", "8E+03", "1E+04", "1E+04"};
  const std::vector<double> values = EnergyLayout::EnergyTickValues(12345);
  ASSERT_EQ(values.size(), energy.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(EnergyLayout::EnergyLabel(values[i]), energy[i]);
  EXPECT_EQ(EnergyLayout::TimeLabel(0), "0");
  EXPECT_EQ(EnergyLayout::TimeLabel(10), "1E+1");
  EXPECT_EQ(EnergyLayout::TimeLabel(35), "4E+1");
}

// The labels the window writes along each axis, over ranges whose last
// steps lie close together: neighbours never read the same, and every label
// of an axis carries the same number of decimals.
TEST(EnergyLayoutTest, NeighbouringTickLabelsNeverReadTheSame) {
  struct Case {
    bool time;
    double maximum;
    std::vector<std::string> labels;
  };
  // Decimals are added for the whole axis until neighbours differ. For 31 the ticks 30 and 31 need
  // one decimal, 3.0 and 3.1, while 30.02 needs three, since 3.00 would still appear twice with
  // two. For 35 the labels 3E+1 and 4E+1 already differ, so none is added.
  const Case cases[] = {
      {false, 12345, {"0", "2.1E+03", "4.2E+03", "6.3E+03", "8.4E+03", "1.1E+04", "1.2E+04"}},
      {false, 230, {"0", "1.1E+02", "2.2E+02", "2.3E+02"}},
      {false, 1, {"0", "1E+00"}},
      {true, 35, {"0", "1E+1", "2E+1", "3E+1", "4E+1"}},
      {true, 31, {"0", "1.0E+1", "2.0E+1", "3.0E+1", "3.1E+1"}},
      {true, 30.02, {"0", "1.000E+1", "2.000E+1", "3.000E+1", "3.002E+1"}},
      {true, 0.5, {"0", "5E-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maximum);
    const std::vector<double> ticks =
        c.time ? EnergyLayout::TimeTickValues(c.maximum) : EnergyLayout::EnergyTickValues(c.maximum);
    const std::vector<std::string> labels = c.time ? EnergyLayout::TimeLabels(ticks) : EnergyLayout::EnergyLabels(ticks);
    EXPECT_EQ(labels, c.labels);
  }
  // Over many ranges, tiny to huge: no two neighbours alike.
  for (double maximum : {0.011, 0.3, 7.77, 99.99, 250.0, 1e3, 12345.0, 60001.0, 9.9e5, 3.3e7, 1.2e9, 3.4e38}) {
    for (bool time : {false, true}) {
      const std::vector<double> ticks =
          time ? EnergyLayout::TimeTickValues(maximum) : EnergyLayout::EnergyTickValues(maximum);
      const std::vector<std::string> labels = time ? EnergyLayout::TimeLabels(ticks) : EnergyLayout::EnergyLabels(ticks);
      ASSERT_EQ(labels.size(), ticks.size());
      for (std::size_t i = 1; i < labels.size(); ++i)
        EXPECT_NE(labels[i], labels[i - 1]) << maximum << (time ? " time " : " energy ") << i;
    }
  }
}

TEST(EnergyLayoutTest, SharesOfTheThreeSums) {
  // Two rows: kinetic 30, damping 15, strain 5 each: sums 60, 30, 10.
  const EnergyLayout l = Layout(MakeEnergyColumns({0, 1}, 0, 30, 15, 5));
  EXPECT_EQ(l.Sum(EnergyLayout::Kinetic), 60);
  EXPECT_EQ(l.Sum(EnergyLayout::Damping), 30);
  EXPECT_EQ(l.Sum(EnergyLayout::Strain), 10);
  // The share is a sum over the total of the three: 60 / (60 + 30 + 10).
  EXPECT_EQ(l.ShareText(EnergyLayout::Kinetic), "60.0%");
  EXPECT_EQ(l.ShareText(EnergyLayout::Damping), "30.0%");
  EXPECT_EQ(l.ShareText(EnergyLayout::Strain), "10.0%");
}

TEST(EnergyLayoutTest, WithoutTimeSpanRowsOrEnergyOnlyTheAxesAreDrawn) {
  struct Case {
    const char* name;
    Columns columns;
    int rows;
  };
  // The last case announces four rows while its columns are empty, so the layout must not trust
  // the row count it is given. In the zero time span case the times end at 0 although earlier rows
  // hold 5.
  const std::vector<Case> cases = {
      {"no row", MakeEnergyColumns({}, 0, 0, 0, 0), 0},
      {"one row", MakeEnergyColumns({0}, 1, 1, 1, 1), 1},
      {"zero time span", MakeEnergyColumns({5, 5, 0}, 1, 1, 1, 1), 3},
      {"all energies 0", MakeEnergyColumns({0, 1, 2}, 0, 0, 0, 0), 3},
      {"header rows beyond the file's", MakeEnergyColumns({}, 0, 0, 0, 0), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EnergyLayout l(500, 500, c.rows, 6, c.columns);
    EXPECT_FALSE(l.Drawable());
    EXPECT_TRUE(l.BandLine(EnergyLayout::Kinetic).empty());
    EXPECT_TRUE(l.InputLine().empty());
    EXPECT_TRUE(l.TimeTicks().empty());
    EXPECT_TRUE(l.EnergyTicks().empty());
  }
  // The total of the three sums is 0 here, so the share needs its own answer instead of a division
  // by zero.
  const EnergyLayout zero = Layout(MakeEnergyColumns({0, 1, 2}, 0, 0, 0, 0));
  for (auto band : {EnergyLayout::Kinetic, EnergyLayout::Damping, EnergyLayout::Strain})
    EXPECT_EQ(zero.ShareText(band), "0.0%");
}

TEST(EnergyLayoutTest, BandsAreClosedOutlinesSeededAtHalfTheirHeightInTheMiddleRow) {
  const EnergyLayout l = Layout(MakeEnergyColumns({0, 10, 20, 30, 40}, 1, 1, 1, 1));
  ASSERT_TRUE(l.Drawable());
  EXPECT_FLOAT_EQ(l.TimeMax(), 40);
  EXPECT_FLOAT_EQ(l.EnergyMax(), 3);
  // The largest time takes up 92% of the plot width: 400 * 0.92 / 40 = 9.2 pixels per unit of
  // time. Heights work the same way, 368 pixels for the energy maximum of 3.
  EXPECT_DOUBLE_EQ(l.ScaleX(), 9.2);
  const std::vector<EnergyLayout::Point> kinetic = l.BandLine(EnergyLayout::Kinetic);
  // Five rows give seven points, because the outline starts and ends on the base line at 450. The
  // time 10 lands at 50 + 10 * 9.2 = 142.
  const std::vector<EnergyLayout::Point> expected = {{50, 450},  {50, 82},  {142, 82}, {234, 82},
                                                     {326, 82}, {418, 82}, {418, 450}};
  EXPECT_EQ(kinetic, expected);
  // Strain is the lowest band, with a height of 1 out of 3: 450 - 368 / 3 is 327.33, cut to 327.
  EXPECT_EQ(l.BandLine(EnergyLayout::Strain)[1], (EnergyLayout::Point{50, 327}));
  // A band's outline reaches from the base up to the running sum, so its seed lies halfway up from
  // the base: 450 - 368 / 2 = 266 for kinetic. The strain seed, 388.67, becomes 388, which shows
  // that fractions are cut off and not rounded.
  EXPECT_EQ(l.BandSeed(EnergyLayout::Kinetic), (EnergyLayout::Point{234, 266}));
  EXPECT_EQ(l.BandSeed(EnergyLayout::Damping), (EnergyLayout::Point{234, 327}));
  EXPECT_EQ(l.BandSeed(EnergyLayout::Strain), (EnergyLayout::Point{234, 388}));
  EXPECT_EQ(l.InputLine().size(), 6u);
  // The input line has one extra point in front of its five rows, so index 3 is the middle row.
  EXPECT_EQ(l.InputLine()[3], (EnergyLayout::Point{234, 327}));
}

TEST(EnergyLayoutTest, GroupColoursComeFromTheLowBitsOfTruncatedValues) {
  // Group columns begin at index 6, so six columns mean no groups, and eight give colours for the
  // keys 6 and 7.
  EXPECT_TRUE(EnergyLayout::MakeGroupColours(6).empty());
  const auto colours = EnergyLayout::MakeGroupColours(8);
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours.at(6), (EnergyLayout::Colour{253, 2, 197}));
  EXPECT_EQ(colours.at(7), (EnergyLayout::Colour{124, 131, 76}));
  EXPECT_EQ(EnergyLayout::MakeGroupColours(7).size(), 1u);
}

TEST(EnergyLayoutTest, EachGroupCurveIsTheSumOfTheGroupsUpToIt) {
  // Group 6 holds 1, group 7 holds 2 in every row; the energy maximum is 3.
  const EnergyLayout l =
      Layout(MakeEnergyColumns({0, 10}, 0, 1, 1, 1, {std::vector<float>(2, 1.0f), std::vector<float>(2, 2.0f)}));
  ASSERT_EQ(l.GroupColours().size(), 2u);
  // Point 0 lies on the base line, so index 1 is the first row. Group 7 is drawn at 1 + 2 = 3, not
  // at its own value of 2.
  EXPECT_EQ(l.GroupLine(6)[1].y, l.Y(1));
  EXPECT_EQ(l.GroupLine(7)[1].y, l.Y(3));
  EXPECT_EQ(l.GroupLine(7).front(), (EnergyLayout::Point{50, 450}));
  const EnergyLayout six = Layout(MakeEnergyColumns({0, 10}, 0, 1, 1, 1));
  EXPECT_TRUE(six.GroupColours().empty());
  EXPECT_TRUE(six.GroupLine(6).empty());
}

TEST(EnergyLayoutTest, ColumnsWithoutTheEnergiesAreRefused) {
  Columns c = MakeEnergyColumns({0, 1}, 1, 1, 1, 1);
  EXPECT_TRUE(EnergyLayout::HasEnergyColumns(c));
  // With column 5 gone the layout reports 0 rows, although the constructor is told there are 2.
  c.erase(5);
  EXPECT_FALSE(EnergyLayout::HasEnergyColumns(c));
  const EnergyLayout l(500, 500, 2, 5, c);
  EXPECT_EQ(l.Rows(), 0);
  EXPECT_FALSE(l.Drawable());
}

TEST(EnergyLayoutTest, FarOffValuesGiveClampedPixels) {
  Columns c = MakeEnergyColumns({0, 10}, 1, 1, 1, 1, {{-1e30f, 1e30f}});
  const EnergyLayout l = Layout(c);
  const auto line = l.GroupLine(6);
  ASSERT_EQ(line.size(), 3u);
  // Converting a value far outside the range of int is undefined in C++, so pixels are limited to
  // ten million either way. The negative energy lies below the base line and therefore gets the
  // positive y.
  EXPECT_EQ(line[1].y, 10000000);
  EXPECT_EQ(line[2].y, -10000000);
}

// A picture from rows of characters, one pixel each.
struct Picture {
  // Needs at least one row, and rows of equal length: the width is read from the first row and
  // used to find pixels in the others.
  explicit Picture(const std::vector<std::string>& rows)
      : width(static_cast<int>(rows[0].size())), height(static_cast<int>(rows.size())) {
    for (const std::string& r : rows)
      for (char ch : r) pixels.push_back(static_cast<std::uint32_t>(ch));
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
      std::string r;
      for (int x = 0; x < width; ++x) r += static_cast<char>(pixels[y * width + x]);
      rows.push_back(r);
    }
    return rows;
  }
  int width, height;
  std::vector<std::uint32_t> pixels;
};

TEST(FloodFillTest, FillsTheFourConnectedRegionOfTheSeedColourOnly) {
  struct Case {
    const char* name;
    int x, y;
    std::vector<std::string> before, after;
  };
  // Neighbours count across edges, not corners, so a diagonal line stops the fill. In the spiral,
  // the pixel at (3, 2) can be reached only over the top row, and the bottom row only through the
  // gap at (1, 3), so the fill has to branch and follow both ways.
  const std::vector<Case> cases = {
      {"bounded by a diagonal line",
       0, 0,
       {"..#.", ".#..", "#...", "...."},
       {"oo#.", "o#..", "#...", "...."}},
      {"region under a diagonal",
       3, 3,
       {"...#", "..#.", ".#..", "#..."},
       {"...#", "..#o", ".#oo", "#ooo"}},
      {"spiral with a notch",
       1, 1,
       {"#####", "#...#", "#.#.#", "#.###", "#...."},
       {"#####", "#ooo#", "#o#o#", "#o###", "#oooo"}},
      {"seed of another colour", 0, 0, {"#..", "..."}, {"#..", "..."}},
      {"seed outside", 5, 0, {"..."}, {"..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p(c.before);
    // The fourth argument is the line length in pixels, here equal to the width because a Picture
    // has no padding.
    FloodFill(p.pixels.data(), p.width, p.height, p.width, c.x, c.y, '.', 'o');
    EXPECT_EQ(p.Rows(), c.after);
  }
}

TEST(FloodFillTest, HonoursTheStrideAndFillsAWholeLargePicture) {
  // A 3 × 2 picture inside lines of 5 pixels: the padding stays untouched.
  std::vector<std::uint32_t> pixels(10, 0);
  pixels[3] = pixels[4] = pixels[8] = pixels[9] = 7;
  // The seed (1, 1) is element 1 * 5 + 1 = 6. Stepping by the width of 3 instead of the line
  // length of 5 would hit the padding.
  FloodFill(pixels.data(), 3, 2, 5, 1, 1, 0, 1);
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{1, 1, 1, 7, 7, 1, 1, 1, 7, 7}));
  // Four million connected pixels: a fill that called itself once per pixel could exhaust the call
  // stack here.
  std::vector<std::uint32_t> big(2000 * 2000, 0);
  FloodFill(big.data(), 2000, 2000, 2000, 1000, 1000, 0, 5);
  EXPECT_EQ(std::count(big.begin(), big.end(), 5u), 2000 * 2000);
}

}  // namespace
