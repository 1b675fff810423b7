/*
 * Draws short series with DrawPlot into a GL context of the plot's own size and checks single
 * pixels read back from it. Expected positions follow from the data range widened by 0.19 of
 * itself on each side, so x = 0 of 0..2 falls at 0.19 / 1.38 * 816 = 112.
 */
#include "plot/PlotDrawing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/gl/GLFixture.h"

namespace {

class PlotDrawingTest : public GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    gl.reset();  // the fixture's context gives up being current first
    // Must match the width and height Draw passes, since the tests compare absolute pixels.
    gl = std::make_unique<GLContext>(816, 169);
    ASSERT_TRUE(gl->Valid());
  }
  PlotBox Draw(const PlotSeries& data, bool lines = false) {
    PlotDrawInput input;
    input.data = &data;
    input.width = 816;
    input.height = 169;
    input.lineChart = lines;
    input.pickedX = picked[0];
    input.pickedY = picked[1];
    return DrawPlot(input);
  }
  bool IsData(int x, int y) const {
    const auto p = gl->Pixel(x, y);
    // Low green rules out white and the grey axes; the cap on red rules out the picked point.
    return p[0] > 100 && p[0] < 160 && p[1] < 40 && p[2] > 100 && p[2] < 160;
  }
  bool IsWhite(int x, int y) const {
    const auto p = gl->Pixel(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  }
  float picked[2] = {0, 0};
};

TEST_F(PlotDrawingTest, EmptyDataGivesAWhitePanel) {
  Draw({});
  for (int x : {0, 100, 408, 815})
    for (int y : {0, 84, 168}) EXPECT_TRUE(IsWhite(x, y)) << x << " " << y;
}

TEST_F(PlotDrawingTest, PointsSitInTheMiddleOfTheBoxAndLinesJoinThemWhenAsked) {
  const PlotSeries data{0, 0, 1, 2, 2, 4};
  const PlotBox box = Draw(data);
  EXPECT_FLOAT_EQ(box.xmax, 2);
  // (1, 2) lies at pixel (408, 84.5); (1.5, 3) between two points is white.
  EXPECT_TRUE(IsData(408, 84));
  EXPECT_TRUE(IsWhite(556, 115));
  Draw(data, true);
  EXPECT_TRUE(IsData(556, 115));
  // The axes: grey through the origin at pixel (112, 23).
  const auto axis = gl->Pixel(300, 23);
  EXPECT_EQ(axis[0], axis[1]);
  EXPECT_GT(axis[0], 100);
  EXPECT_LT(axis[0], 160);
}

TEST_F(PlotDrawingTest, TwoPointsOnTheAxisAreDrawnWithAnExtraPointAndTheDataKeepsTwo) {
  const PlotSeries data{0, 0, 0, 3};
  const PlotBox box = Draw(data);
  EXPECT_FLOAT_EQ(box.xmax, 100);
  // The size counts floats, x and y in turn, so 4 means two points.
  EXPECT_EQ(data.size(), 4u);
  // The extra point (100, 3): x pixel 100 / 138 * 816 + 0.19 / 1.38 * 816.
  EXPECT_TRUE(IsData(704, 145) || IsData(703, 145) || IsData(704, 146) || IsData(703, 146));
}

TEST_F(PlotDrawingTest, ThePickedPointIsRed) {
  // (1, 2) is not in the data but midway between its two points, so the red comes from the picked
  // position alone.
  picked[0] = 1;
  picked[1] = 2;
  Draw({0, 0, 2, 4});
  const auto p = gl->Pixel(408, 84);
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[1], 60);
  EXPECT_LT(p[2], 60);
}

}  // namespace
