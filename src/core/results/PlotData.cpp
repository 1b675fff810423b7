/*
 * Turns flat lists of x, y pairs into what a plot needs: paired or resampled data, a bounding box
 * with pixel scales, plot coordinates of a pixel, and label or export text. The functions work on
 * their arguments alone and share no state. PanelToPlot undoes the scale and translation of
 * ComputePlotBox, so it needs the box computed for the same panel height.
 */
#include "results/PlotData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "util/NumberText.h"

// Finds the bracketing pairs in one scan, then draws the line through them. For (0,0), (1,10),
// (2,12), t = 1.5 lies between b = 1 and i = 2 and gives 11. At t = 3 no x reaches t, so i falls
// back to pair 0 while b stays 2, and the line through (0,0) and (2,12) gives 18.
float InterpolateAt(const PlotSeries& series, float t) {
  const std::size_t pairs = series.size() / 2;
  if (pairs == 0) return 0.0f;
  std::size_t b = pairs;  // last pair with x <= t
  std::size_t i = pairs;  // first pair with x >= t
  for (std::size_t k = 0; k < pairs; ++k) {
    const float x = series[2 * k];
    if (x <= t) b = k;
    if (x >= t && i == pairs) i = k;
  }
  if (i == pairs) i = 0;  // after the last sample: the line through the first pair
  if (b == pairs) b = i;  // before the first sample
  const float xb = series[2 * b], yb = series[2 * b + 1];
  const float xi = series[2 * i], yi = series[2 * i + 1];
  if (b == i) return yb;
  // Samples of equal x would divide by zero below. For (1,5), (1,7) and t = 1, b is 1 and i is 0,
  // and the lower index gives 5.
  if (xi == xb) return series[2 * std::min(b, i) + 1];
  return yb + (yi - yb) * (t - xb) / (xi - xb);
}

PlotSeries CombineSeries(const PlotSeries& horizontal, const PlotSeries& vertical) {
  PlotSeries data;
  const std::size_t h = horizontal.size() / 2, v = vertical.size() / 2;
  // Equal lengths are paired by position, without comparing the x values of the two series.
  if (h == v) {
    data.reserve(2 * h);
    for (std::size_t k = 0; k < h; ++k) {
      data.push_back(horizontal[2 * k + 1]);
      data.push_back(vertical[2 * k + 1]);
    }
  } else if (v > h) {
    data.reserve(2 * h);
    for (std::size_t k = 0; k < h; ++k) {
      data.push_back(horizontal[2 * k + 1]);
      data.push_back(InterpolateAt(vertical, horizontal[2 * k]));
    }
  } else {
    data.reserve(2 * v);
    for (std::size_t k = 0; k < v; ++k) {
      data.push_back(InterpolateAt(horizontal, vertical[2 * k]));
      data.push_back(vertical[2 * k + 1]);
    }
  }
  return data;
}

PlotSeries DrawnPoints(const PlotSeries& data) {
  PlotSeries points = data;
  // Size 4 means two pairs, so points[2] is the second x and points[3] the second y: (0,0), (0,5)
  // gains (100,5).
  if (points.size() == 4 && points[2] == 0.0f) {
    points.push_back(100.0f);
    points.push_back(points[3]);
  }
  return points;
}

PlotBox ComputePlotBox(const PlotSeries& points, int width, int height) {
  PlotBox box;
  box.xmin = box.ymin = 1e20f;
  box.xmax = box.ymax = -1e20f;
  for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
    const float x = points[k], y = points[k + 1];
    box.xmin = std::min(box.xmin, x);
    box.xmax = std::max(box.xmax, x);
    box.ymax = std::max(box.ymax, y);
    // The strict comparison keeps the x of the first point at the minimum when later points reach
    // the same y.
    if (y < box.ymin) {
      box.ymin = y;
      box.xOfLowest = x;
    }
  }
  box.allEqual = box.ymin == box.ymax;
  // For b = 5 the span becomes -5 ... 5. For b = -4 only ymin moves here, to -8; ymax stays -4
  // until the origin step below lifts it to 0.
  if (box.allEqual) {
    const float b = box.ymin;
    if (b > 0) {
      box.ymin = -b;
    } else if (b < 0) {
      box.ymin = 2 * b;
    } else {
      box.ymin = -10.0f;
      box.ymax = 10.0f;
    }
  }
  if (box.ymin < 0 && box.ymax < 0) box.ymax = 0;
  if (box.ymin > 0 && box.ymax > 0) box.ymin = 0;
  if (box.xmin < 0 && box.xmax < 0) box.xmax = 0;
  if (box.xmin > 0 && box.xmax > 0) box.xmin = 0;
  // All x equal (then 0 after the origin is in): a projection without width
  // would draw nothing, so the span widens as an all-zero y span does.
  if (box.xmin == box.xmax) {
    box.xmin = -10.0f;
    box.xmax = 10.0f;
  }
  box.xrange = box.xmax - box.xmin;
  box.yrange = box.ymax - box.ymin;
  // The factor 1.38 is the span plus 0.19 on both sides. A span of 0 ... 100 on 690 pixels gives
  // sx = 0.2 and W = 138, hence dx = 19. A panel without width or height gets scale 0 instead of a
  // division by zero.
  box.sx = width > 0 ? box.xrange * 1.38f / static_cast<float>(width) : 0.0f;
  box.sy = height > 0 ? box.yrange * 1.38f / static_cast<float>(height) : 0.0f;
  box.W = static_cast<float>(width) * box.sx;
  box.H = static_cast<float>(height) * box.sy;
  box.dx = (box.W - box.xrange) * 0.5f - box.xmin;
  box.dy = (box.H - box.yrange) * 0.5f - box.ymin;
  return box;
}

// Scales the pixel first and then takes the translation off: with sx = 0.2 and dx = 19, pixel X =
// 95 gives 19 - 19 = 0. Y is subtracted from the height because plot y grows upward.
void PanelToPlot(const PlotBox& box, int height, int X, int Y, float& px, float& py) {
  px = static_cast<float>(X) * box.sx - box.dx;
  py = static_cast<float>(height - Y) * box.sy - box.dy;
}

std::string TrimPlotZeros(std::string text) {
  // Without this return a whole number would lose digits that count: "100" would become "1".
  if (text.find('.') == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string FormatPlotNumber(float value) {
  const float a = std::fabs(value);
  // Zero is taken out first, since it would otherwise fall under the small-value limit and be
  // written with an exponent.
  if (a == 0.0f) return TrimPlotZeros(FormatPattern(0.0, "0.000"));
  if (a < 0.00999f || a > 100000.0f) return FormatPattern(value, "0.00E+00");
  return TrimPlotZeros(FormatPattern(value, "0.000"));
}

std::string ReadOutText(float px, float py) {
  return "(X,Y) = ( " + FormatPattern(px, "0.00") + " , " + FormatPattern(py, "0.00") + " )";
}

std::string PlotExportText(const std::string& horizontal, const std::string& vertical,
                           const PlotSeries& data) {
  std::string text = horizontal + "     " + vertical + "\n";
  for (std::size_t k = 0; k + 1 < data.size(); k += 2)
    text += StreamNumber(data[k]) + "     " + StreamNumber(data[k + 1]) + "\n";
  return text;
}
