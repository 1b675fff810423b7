#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "results/PlotData.h"

namespace {

TEST(InterpolateAtTest, SamplesLinesAndEnds) {
  const PlotSeries s{0, 0, 1, 2, 3, 6};
  EXPECT_FLOAT_EQ(InterpolateAt(s, 1), 2);
  EXPECT_FLOAT_EQ(InterpolateAt(s, 2), 4);
  EXPECT_FLOAT_EQ(InterpolateAt(s, 0.5f), 1);
  // Before the first sample: its y.
  EXPECT_FLOAT_EQ(InterpolateAt(s, -1), 0);
  // After the last: the line from the origin pair through the last sample.
  EXPECT_FLOAT_EQ(InterpolateAt(s, 6), 12);
  EXPECT_FLOAT_EQ(InterpolateAt({}, 1), 0);
}

TEST(InterpolateAtTest, EqualXGivesTheEarlierPairNeverNaN) {
  // t on two samples of equal x.
  EXPECT_FLOAT_EQ(InterpolateAt({0, 0, 0, 3}, 0), 0);
  EXPECT_FLOAT_EQ(InterpolateAt({0, 0, 1, 5, 1, 7, 2, 9}, 1), 5);
  // After the last sample, all x 0: the line from the first pair has no slope.
  const float v = InterpolateAt({0, 0, 0, 3}, 2);
  EXPECT_FALSE(std::isnan(v));
  EXPECT_FLOAT_EQ(v, 0);
}

TEST(CombineSeriesTest, TheShorterSeriesDecidesThePoints) {
  const PlotSeries v{0, 0, 1, 2, 2, 4};
  // A function against itself: the diagonal.
  EXPECT_EQ(CombineSeries(v, v), (PlotSeries{0, 0, 2, 2, 4, 4}));
  PlotSeries vertical;
  for (int k = 0; k < 10; ++k) {
    vertical.push_back(k);
    vertical.push_back(2 * k);
  }
  const PlotSeries horizontal{0, 0, 2.5f, 10, 5, 20, 7.5f, 30, 10, 40};
  const PlotSeries data = CombineSeries(horizontal, vertical);
  const PlotSeries expected{0, 0, 10, 5, 20, 10, 30, 15, 40, 20};
  ASSERT_EQ(data.size(), expected.size());
  for (std::size_t k = 0; k < data.size(); ++k) EXPECT_FLOAT_EQ(data[k], expected[k]) << k;
  // The horizontal series longer: it is resampled at the vertical x values.
  const PlotSeries swapped = CombineSeries(vertical, horizontal);
  const PlotSeries expectedSwapped{0, 0, 5, 10, 10, 20, 15, 30, 20, 40};
  ASSERT_EQ(swapped.size(), expectedSwapped.size());
  for (std::size_t k = 0; k < swapped.size(); ++k) EXPECT_FLOAT_EQ(swapped[k], expectedSwapped[k]) << k;
  EXPECT_TRUE(CombineSeries({}, v).empty());
}

TEST(PlotBoxTest, AllEqualValuesAndTheOrigin) {
  struct Case {
    float y, ymin, ymax;
  } cases[] = {{5, -5, 5}, {-5, -10, 0}, {0, -10, 10}};
  for (const Case& c : cases) {
    const PlotBox box = ComputePlotBox({1, c.y, 2, c.y, 3, c.y}, 816, 169);
    EXPECT_TRUE(box.allEqual);
    EXPECT_FLOAT_EQ(box.ymin, c.ymin) << c.y;
    EXPECT_FLOAT_EQ(box.ymax, c.ymax) << c.y;
    EXPECT_FLOAT_EQ(box.xmin, 0) << "the origin is brought in";
  }
  const PlotBox box = ComputePlotBox({0, 0, 1, -2, 2, 4, 3, -2}, 816, 169);
  EXPECT_FALSE(box.allEqual);
  EXPECT_FLOAT_EQ(box.ymin, -2);
  EXPECT_FLOAT_EQ(box.xOfLowest, 1);
  EXPECT_FLOAT_EQ(box.xrange, 3);
  EXPECT_FLOAT_EQ(box.yrange, 6);
  EXPECT_FLOAT_EQ(box.sx, 3 * 1.38f / 816);
  EXPECT_FLOAT_EQ(box.dy, (box.H - 6) * 0.5f + 2);
}

TEST(PlotBoxTest, AnXSpanOfZeroWidens) {
  const PlotBox box = ComputePlotBox({0, 0}, 816, 169);
  EXPECT_FLOAT_EQ(box.xmin, -10);
  EXPECT_FLOAT_EQ(box.xmax, 10);
  EXPECT_GT(box.sx, 0);
  EXPECT_GT(box.sy, 0);
}

TEST(PlotBoxTest, TwoPointsOnTheAxisGetAnExtraPointForTheDrawingOnly) {
  EXPECT_EQ(DrawnPoints({0, 0, 0, 3}), (PlotSeries{0, 0, 0, 3, 100, 3}));
  EXPECT_EQ(DrawnPoints({0, 0, 1, 3}), (PlotSeries{0, 0, 1, 3}));
  EXPECT_EQ(DrawnPoints({0, 0, 0, 3, 0, 4}), (PlotSeries{0, 0, 0, 3, 0, 4}));
}

TEST(PlotReadOutTest, ClickGivesPlotCoordinates) {
  const PlotBox box = ComputePlotBox({0, 0, 1, 2, 2, 4}, 816, 169);
  float px = 0, py = 0;
  PanelToPlot(box, 169, 408, 85, px, py);
  EXPECT_EQ(ReadOutText(px, py), "(X,Y) = ( 1.00 , 1.98 )");
}

TEST(FormatPlotNumberTest, ThresholdsAndTrimming) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0, "0"},           {12.5f, "12.5"},     {-3, "-3"},        {0.005f, "5.00E-03"},
               {250000, "2.50E+05"}, {100000, "100000"}, {0.25f, "0.25"},  {-0.001f, "-1.00E-03"},
               {0.01f, "0.01"},    {1.0006f, "1.001"}};
  for (const Case& c : cases) EXPECT_EQ(FormatPlotNumber(c.value), c.text) << c.value;
  EXPECT_EQ(TrimPlotZeros("100"), "100");
  EXPECT_EQ(TrimPlotZeros("-3.000"), "-3");
  EXPECT_EQ(TrimPlotZeros("2.50"), "2.5");
}

// The plot window labels an axis at 0, at half its end and at its end: over
// ends near the thresholds of the number rule, tiny and huge, the three
// never read alike.
TEST(FormatPlotNumberTest, AxisLabelsAtZeroHalfAndEndDiffer) {
  for (float end : {1e-30f, 0.00999f, 0.0101f, 0.015f, 0.0199f, 0.02f, 0.0021f, 1.0f, 1.999f, 99999.0f, 100001.0f,
                    199999.0f, 2e5f, 3.4e38f, -0.015f, -250000.0f}) {
    const std::string half = FormatPlotNumber(end / 2);
    EXPECT_NE(half, FormatPlotNumber(end)) << end;
    EXPECT_NE(half, "0") << end;
  }
}

TEST(PlotExportTextTest, HeaderThenOneLinePerPoint) {
  EXPECT_EQ(PlotExportText("TIME/STEP", "F", {0, 0, 0.01f, 1.5f}),
            "TIME/STEP     F\n0     0\n0.01     1.5\n");
  EXPECT_EQ(PlotExportText("TIME/STEP", "F", {}), "TIME/STEP     F\n");
  EXPECT_EQ(PlotExportText("H", "V", {1234567, 0.000125f}), "H     V\n1.23457e+06     0.000125\n");
}

}  // namespace
