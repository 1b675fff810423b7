#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Where the energy distribution window puts what it draws on its picture:
// margins and plot size, the scales of time and energy, the points of the
// three stacked bands (kinetic + damping + strain, damping + strain,
// strain), of the input energy and of the cumulative group strain energies,
// the seeds of the band fills, the sums and per-cent shares of the three
// energies, the ticks of both axes with their labels, and the colours of the
// energy groups. It works on its own copy of the energy columns (0 time,
// 2 input, 3 kinetic, 4 damping, 5 strain, 6 and on the groups; column 1 is
// not used), so the window draws from it alone.
class EnergyLayout {
 public:
  struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
  };
  struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
  };
  enum Band { Kinetic = 0, Damping = 1, Strain = 2 };

  static constexpr int kTime = 0;
  static constexpr int kInput = 2;
  static constexpr int kKinetic = 3;
  static constexpr int kDamping = 4;
  static constexpr int kStrain = 5;
  static constexpr int kFirstGroup = 6;
  static constexpr int kArrow = 5;

  // True when `columns` holds columns 0 to 5, which every drawing needs.
  static bool HasEnergyColumns(const std::map<int, std::vector<float>>& columns);
  // What the user is told about the energy file `name` that lacks them.
  static std::string NoEnergyColumnsMessage(const std::string& name);

  // Lays out `rowCount` rows of `columns` (of `columnCount` columns) on a
  // picture of `width` × `height` pixels. A column shorter than the row
  // count shortens the rows drawn to its length.
  EnergyLayout(int width, int height, int rowCount, int columnCount, std::map<int, std::vector<float>> columns);

  int Width() const { return width; }
  int Height() const { return height; }
  int Left() const { return left; }
  int Bottom() const { return bottom; }
  int PlotWidth() const { return plotWidth; }
  int PlotHeight() const { return plotHeight; }
  // The y of the time axis: height − bottom.
  int Base() const { return base; }
  int Rows() const { return rows; }
  int ColumnCount() const { return columnCount; }

  float TimeMax() const { return tMax; }
  float EnergyMax() const { return yMax; }
  double ScaleX() const { return sx; }
  double ScaleY() const { return sy; }
  // False with no row, a last time ≤ 0 or an energy maximum of 0: then the
  // picture shows the axes only and nothing is divided by them.
  bool Drawable() const { return drawable; }

  // trunc(time × sx + left) of row i.
  int X(int row) const;
  // trunc(base − value × sy).
  int Y(double value) const;

  // The outline of a band: (left, base), then (x(i), base − height(i) × sy)
  // for every row, then (x(n − 1), base).
  std::vector<Point> BandLine(Band band) const;
  // The seed of a band's fill: at row n div 2, half its height.
  Point BandSeed(Band band) const;
  // The input energy curve from (left, base) through every row.
  std::vector<Point> InputLine() const;
  // The group curve of column g: from (left, base) through the sum of the
  // group columns 6 to g of every row.
  std::vector<Point> GroupLine(int g) const;
  // The group columns with their colours (none when there are fewer than 7
  // columns).
  const std::map<int, Colour>& GroupColours() const { return groupColours; }

  // The sum of a band's own energy over all rows, and its share in per
  // cent; the kinetic share is 100 less the other two. With a total of 0
  // every share is 0.
  double Sum(Band band) const { return sums[band]; }
  double Share(Band band) const { return shares[band]; }
  // The share as a panel shows it: "0.0" then "%".
  std::string ShareText(Band band) const;

  const std::vector<double>& TimeTicks() const { return timeTicks; }
  const std::vector<double>& EnergyTicks() const { return energyTicks; }
  // Tick labels: "0" for 0, else "0E+0" (time) or "0E+00" (energy).
  static std::string TimeLabel(double value);
  static std::string EnergyLabel(double value);
  // The labels of an axis's ticks as the window writes them: the forms
  // above, with as many decimals after the first digit as it takes for
  // neighbouring labels to differ ("1.1E+04" beside "1.2E+04", never
  // "1E+04" twice); up to six. A tick that still reads as its left
  // neighbour then (a maximum a hair beyond the last step) gets no label.
  static std::vector<std::string> TimeLabels(const std::vector<double>& ticks);
  static std::vector<std::string> EnergyLabels(const std::vector<double>& ticks);

  // The tick values of an axis: 0, q, ..., r × q with r := trunc(max ÷ q)
  // ≤ 5, and the maximum when it lies more than 0.01 beyond the last. Time
  // steps grow ×10 from 10, energy steps +100 from 10.
  static std::vector<double> TimeTickValues(double maximum);
  static std::vector<double> EnergyTickValues(double maximum);
  // The colour of each group column 6 to C − 1 (none when C < 7).
  static std::map<int, Colour> MakeGroupColours(int columnCount);

 private:
  float Value(int column, int row) const { return columns.at(column)[static_cast<std::size_t>(row)]; }
  double Height(Band band, int row) const;
  std::vector<Point> Curve(const std::vector<double>& heights) const;

  int width, height, left, bottom, plotWidth, plotHeight, base;
  int rows = 0;
  int columnCount = 0;
  std::map<int, std::vector<float>> columns;
  float tMax = 0;
  float yMax = 0;
  double sx = 0;
  double sy = 0;
  bool drawable = false;
  double sums[3] = {0, 0, 0};
  double shares[3] = {0, 0, 0};
  std::vector<double> timeTicks;
  std::vector<double> energyTicks;
  std::map<int, Colour> groupColours;
};

// Replaces the 4-connected region of colour `target` that holds (x, y) in a
// picture of `width` × `height` pixels (`stride` pixels a line) by `fill`.
// A seed outside the picture or of another colour fills nothing. Each pixel
// is visited a bounded number of times, whatever the region's shape.
void FloodFill(std::uint32_t* pixels, int width, int height, int stride, int x, int y, std::uint32_t target,
               std::uint32_t fill);
