/*
 * Draws the plot panel from a flat list of x, y values. DrawPlot clears the panel, derives one
 * PlotBox from the points to be drawn, sets the projection and translation from it, and then runs
 * axes, series and axis labels in that order. The three steps work in plot units and rely on those
 * matrices being in place. The box goes back to the caller.
 */
#include "plot/PlotDrawing.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "text/BitmapFont.h"

namespace {

// Adds two vertices only, so it has to be called between glBegin(GL_LINES) and glEnd.
void Segment(float x1, float y1, float x2, float y2) {
  glVertex2f(x1, y1);
  glVertex2f(x2, y2);
}

// A point of `size` pixels in colour (r, g, b) with its label in the same
// colour at the point; `alignment` as PrintBitmapText takes it.
void LabelledPoint(float x, float y, float size, float r, float g, float b, const std::string& label,
                   int alignment, const BitmapFont* font) {
  // Comes before glRasterPos2f, which stores the current colour for the label's bitmaps.
  glColor3f(r, g, b);
  glPointSize(size);
  glBegin(GL_POINTS);
  glVertex2f(x, y);
  glEnd();
  glRasterPos2f(x, y);
  PrintBitmapText(font, alignment, "%s", label.c_str());
}

// A black tick point with its label.
void Tick(float x, float y, const std::string& label, int alignment, const BitmapFont* font) {
  LabelledPoint(x, y, 3, 0, 0, 0, label, alignment, font);
}

std::string PointText(float x, float y) {
  return " ( " + FormatPlotNumber(x) + ", " + FormatPlotNumber(y) + " ) ";
}

}  // namespace

PlotBox DrawPlot(const PlotDrawInput& input) {
  glViewport(0, 0, input.width, input.height);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Fewer than two values make no point, and a panel without width or height has no scale, so the
  // return comes before ComputePlotBox sees either.
  if (!input.data || input.data->size() < 2 || input.width <= 0 || input.height <= 0) {
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, input.width, 0, input.height, 0, 1000);
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    return PlotBox{};
  }
  const PlotSeries points = DrawnPoints(*input.data);
  const PlotBox box = ComputePlotBox(points, input.width, input.height);
  glMatrixMode(GL_PROJECTION);
  glOrtho(0, box.W, 0, box.H, 0, 1000);
  glMatrixMode(GL_MODELVIEW);
  // Puts the plot's origin at (dx, dy) of the W by H view: with dx = 10, an x of -8 lands 2 units
  // from the left edge.
  glTranslatef(box.dx, box.dy, 0);
  glEnable(GL_POINT_SMOOTH);
  DrawAxes(box);
  DrawSeries(points, input);
  DrawAxisLabels(box, input.font);
  glDisable(GL_POINT_SMOOTH);
  glFlush();
  return box;
}

void DrawAxes(const PlotBox& box) {
  const float xr = box.xrange, yr = box.yrange;
  glColor3f(0.5f, 0.5f, 0.5f);
  glLineWidth(2);
  glBegin(GL_LINES);
  // The axis runs past the data by 5% of the range and the arrow head starts at 3%: for ymax 10
  // and yrange 20 the tip is at 11 and the head's ends at 10.6.
  const float top = box.ymax + 0.05f * yr;
  Segment(0, box.ymin, 0, top);
  Segment(0, top, 0.02f * xr, box.ymax + 0.03f * yr);
  Segment(0, top, -0.02f * xr, box.ymax + 0.03f * yr);
  const float right = box.xmax + 0.05f * xr;
  Segment(box.xmin, 0, right, 0);
  Segment(right, 0, box.xmax + 0.03f * xr, 0.02f * yr);
  Segment(right, 0, box.xmax + 0.03f * xr, -0.02f * yr);
  glEnd();

  glLineWidth(1);
  glColor3f(0.125f, 0.125f, 0.125f);
  // The pattern alternates single bits, each stretched to 3 pixels: 3 drawn, 3 left out.
  glLineStipple(3, 0x5555);
  glEnable(GL_LINE_STIPPLE);
  glBegin(GL_LINES);
  // An extreme of zero gets no lines, as they would fall on the axis itself. A ymin of -8 gives
  // lines at -8 and -4.
  if (std::fabs(box.ymin) > 0) {
    Segment(box.xmin, box.ymin, box.xmax, box.ymin);
    Segment(box.xmin, box.ymin / 2, box.xmax, box.ymin / 2);
  }
  if (box.ymax > 0) {
    Segment(box.xmin, box.ymax, box.xmax, box.ymax);
    Segment(box.xmin, box.ymax / 2, box.xmax, box.ymax / 2);
  }
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

void DrawSeries(const PlotSeries& points, const PlotDrawInput& input) {
  glColor3f(0.5f, 0, 0.5f);
  glPointSize(3);
  glBegin(GL_POINTS);
  // The k + 1 test leaves out a last x that has no y.
  for (std::size_t k = 0; k + 1 < points.size(); k += 2) glVertex2f(points[k], points[k + 1]);
  glEnd();
  // A line needs two points, that is four values.
  if (input.lineChart && points.size() >= 4) {
    glLineWidth(2);
    glBegin(GL_LINE_STRIP);
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) glVertex2f(points[k], points[k + 1]);
    glEnd();
  }
  LabelledPoint(input.pickedX, input.pickedY, 6, 1, 0, 0, PointText(input.pickedX, input.pickedY), 1, input.font);
}

// Each extreme is labelled with its half, and an extreme of zero is skipped because the " 0 "
// label already stands there.
void DrawAxisLabels(const PlotBox& box, const BitmapFont* font) {
  Tick(0, 0, " 0 ", -1, font);
  if (box.xmax > 0) {
    Tick(box.xmax, 0, " " + FormatPlotNumber(box.xmax), 1, font);
    Tick(box.xmax / 2, 0, " " + FormatPlotNumber(box.xmax / 2), 1, font);
  }
  if (std::fabs(box.xmin) > 0) {
    Tick(box.xmin, 0, " " + FormatPlotNumber(box.xmin), 1, font);
    Tick(box.xmin / 2, 0, " " + FormatPlotNumber(box.xmin / 2), 1, font);
  }
  if (box.ymax > 0) {
    Tick(0, box.ymax, FormatPlotNumber(box.ymax), -1, font);
    Tick(0, box.ymax / 2, FormatPlotNumber(box.ymax / 2), -1, font);
  }
  if (std::fabs(box.ymin) > 0) {
    // The red lowest point is left out when allEqual is set, and also when ymin is zero, since the
    // outer test then skips the block.
    if (!box.allEqual)
      LabelledPoint(box.xOfLowest, box.ymin, 3, 1, 0, 0, PointText(box.xOfLowest, box.ymin), 1, font);
    Tick(0, box.ymin, FormatPlotNumber(box.ymin), -1, font);
    Tick(0, box.ymin / 2, FormatPlotNumber(box.ymin / 2), -1, font);
  }
}
