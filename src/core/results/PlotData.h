#pragma once

#include <string>
#include <vector>

// The plot window's data and the arithmetic around it, without GL or widgets.
// A series and the plot data are flat lists of single-precision pairs
// x0, y0, x1, y1, ...; every series read from the result files begins with
// (0, 0).

using PlotSeries = std::vector<float>;

// The horizontal box's entry that plots against the records' time or step.
inline constexpr const char* kTimeStep = "TIME/STEP";

// The value of `series` at `t`: the sample's y where t equals a sample's x or
// lies before the first one; the line between the last sample at most t and
// the first at least t; after the last sample the line from the first pair
// through the last one. Two samples of equal x give the earlier one's y.
// 0 for an empty series.
float InterpolateAt(const PlotSeries& series, float t);

// The plot data of a vertical series against a horizontal one: the shorter
// series decides the points, the longer is resampled at its x values; for
// equal lengths the y values are paired.
PlotSeries CombineSeries(const PlotSeries& horizontal, const PlotSeries& vertical);

// The box, scales and translation of one drawing of the plot on a panel of
// `width` by `height` pixels.
struct PlotBox {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  float xrange = 0, yrange = 0;
  float xOfLowest = 0;   // x of the first point that reaches ymin
  bool allEqual = false;  // every y the same: the lowest point is not labelled
  float sx = 0, sy = 0;   // plot units per pixel
  float W = 0, H = 0;     // extents of the projection in plot units
  float dx = 0, dy = 0;   // translation that centres the box
};

// The points a drawing shows: the plot data, and for exactly two points whose
// second x is 0 the extra point (100, second y) (never part of the data).
PlotSeries DrawnPoints(const PlotSeries& data);

// The box of `points` (not empty): all-equal y widened (b > 0: -b ... b;
// b < 0: 2b ... 0; 0: -10 ... 10), the origin brought in, an x span of 0
// widened to -10 ... 10, then a margin of 0.19 of the span on each side.
PlotBox ComputePlotBox(const PlotSeries& points, int width, int height);

// The plot coordinates of panel pixel (X, Y), Y counted downward.
void PanelToPlot(const PlotBox& box, int height, int X, int Y, float& px, float& py);

// Number text of the plot labels: 0 gives "0"; below 0.00999 and above
// 100000 "0.00E+00"; otherwise three decimals with trailing zeros and a
// trailing "." cut.
std::string FormatPlotNumber(float value);
// Cuts trailing "0" characters of a text holding ".", then a trailing ".".
std::string TrimPlotZeros(std::string text);

// "(X,Y) = ( 1.00 , 1.98 )".
std::string ReadOutText(float px, float py);

// The text file of "Save Plots to file": the horizontal text, five blanks and
// the vertical text, then one line "x     y" per point, each number in an
// output stream's default format; every line ends in '\n'.
std::string PlotExportText(const std::string& horizontal, const std::string& vertical,
                           const PlotSeries& data);
