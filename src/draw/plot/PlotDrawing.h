#pragma once

#include "results/PlotData.h"

struct BitmapFont;

// The OpenGL drawing of the plot window's panel, in immediate mode on the
// rendering context that is current: the axes through the origin with arrow
// heads, dashed reference lines at the extremes and their halves, labelled
// tick points, the data points (joined when the plot is a line chart), the
// lowest point and the picked point with their coordinates.

struct PlotDrawInput {
  const PlotSeries* data = nullptr;  // the plot data
  int width = 0, height = 0;         // the panel's client size in pixels
  bool lineChart = false;            // "Line Chart" checked
  float pickedX = 0, pickedY = 0;    // the point last picked with the mouse
  const BitmapFont* font = nullptr;  // labels; none drawn without it
};

// Draws the whole plot into the viewport of the panel and gives the box,
// scales and translation of the drawing (all zero for empty data, which
// leaves the panel white). Buffers are not swapped here.
PlotBox DrawPlot(const PlotDrawInput& input);

// The three steps of DrawPlot, in the plot units of `box`.
void DrawAxes(const PlotBox& box);
void DrawSeries(const PlotSeries& points, const PlotDrawInput& input);
void DrawAxisLabels(const PlotBox& box, const BitmapFont* font);
