#include "results/EnergyLayout.h"

#include <algorithm>
#include <cmath>

#include "util/NumberText.h"

namespace {

// A pixel coordinate of a computed position: the fraction dropped toward
// zero; a position far off the picture (or not a number) is held to a range
// the canvas still clips, so no conversion overflows.
int Pixel(double position) {
  if (std::isnan(position)) return 0;
  return static_cast<int>(std::trunc(std::clamp(position, -1.0e7, 1.0e7)));
}

// The ticks 0, step, ..., r × step and the maximum when it lies more than
// 0.01 beyond r × step.
std::vector<double> Ticks(double maximum, double step) {
  const double r = std::trunc(maximum / step);
  std::vector<double> ticks;
  for (double i = 0; i <= r; i += 1) ticks.push_back(i * step);
  if (maximum - r * step > 0.01) ticks.push_back(maximum);
  return ticks;
}

bool FitsSix(double maximum, double step) { return std::trunc(maximum / step) <= 5; }

}  // namespace

bool EnergyLayout::HasEnergyColumns(const std::map<int, std::vector<float>>& columns) {
  for (int c = kTime; c <= kStrain; ++c)
    if (columns.find(c) == columns.end()) return false;
  return true;
}

std::string EnergyLayout::NoEnergyColumnsMessage(const std::string& name) {
  return name + "  does not hold the columns time to strain energy!";
}

EnergyLayout::EnergyLayout(int width, int height, int rowCount, int columnCount,
                           std::map<int, std::vector<float>> columns)
    : width(width),
      height(height),
      left(static_cast<int>(width * 0.1)),
      bottom(static_cast<int>(height * 0.1)),
      plotWidth(width - 2 * left),
      plotHeight(height - 2 * bottom),
      base(height - bottom),
      columnCount(columnCount),
      columns(std::move(columns)) {
  rows = HasEnergyColumns(this->columns) ? std::max(rowCount, 0) : 0;
  for (const auto& [c, values] : this->columns)
    if (c <= kStrain || c < columnCount) rows = std::min(rows, static_cast<int>(values.size()));
  groupColours = MakeGroupColours(columnCount);
  // Group columns the copy lacks are not drawn.
  std::erase_if(groupColours, [this](const auto& entry) { return this->columns.count(entry.first) == 0; });

  for (int i = 0; i < rows; ++i) {
    sums[Kinetic] += Value(kKinetic, i);
    sums[Damping] += Value(kDamping, i);
    sums[Strain] += Value(kStrain, i);
    // Both maxima from 0 upward.
    yMax = std::max(yMax, Value(kInput, i));
    yMax = std::max(yMax, static_cast<float>(Height(Kinetic, i)));
  }
  const double total = sums[Strain] + sums[Kinetic] + sums[Damping];
  if (total != 0 && std::isfinite(total)) {
    shares[Strain] = sums[Strain] * 100 / total;
    shares[Damping] = sums[Damping] * 100 / total;
    shares[Kinetic] = 100 - shares[Strain] - shares[Damping];
  }

  if (rows > 0) tMax = Value(kTime, rows - 1);
  drawable = rows > 0 && tMax > 0 && yMax > 0 && std::isfinite(tMax) && std::isfinite(yMax);
  if (!drawable) return;
  sx = plotWidth * 0.92 / tMax;
  sy = plotHeight * 0.92 / yMax;
  timeTicks = TimeTickValues(tMax);
  energyTicks = EnergyTickValues(yMax);
}

int EnergyLayout::X(int row) const { return Pixel(Value(kTime, row) * sx + left); }

int EnergyLayout::Y(double value) const { return Pixel(base - value * sy); }

double EnergyLayout::Height(Band band, int row) const {
  double h = Value(kStrain, row);
  if (band <= Damping) h += Value(kDamping, row);
  if (band == Kinetic) h += Value(kKinetic, row);
  return h;
}

std::vector<EnergyLayout::Point> EnergyLayout::Curve(const std::vector<double>& heights) const {
  std::vector<Point> points;
  points.reserve(heights.size() + 2);
  points.push_back({left, base});
  for (int i = 0; i < static_cast<int>(heights.size()); ++i) points.push_back({X(i), Y(heights[i])});
  return points;
}

std::vector<EnergyLayout::Point> EnergyLayout::BandLine(Band band) const {
  if (!drawable) return {};
  std::vector<double> heights(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) heights[i] = Height(band, i);
  std::vector<Point> points = Curve(heights);
  points.push_back({X(rows - 1), base});
  return points;
}

EnergyLayout::Point EnergyLayout::BandSeed(Band band) const {
  if (!drawable) return {left, base};
  const int m = rows / 2;
  return {X(m), Pixel(base - Height(band, m) * sy * 0.5)};
}

std::vector<EnergyLayout::Point> EnergyLayout::InputLine() const {
  if (!drawable) return {};
  std::vector<double> heights(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) heights[i] = Value(kInput, i);
  return Curve(heights);
}

std::vector<EnergyLayout::Point> EnergyLayout::GroupLine(int g) const {
  if (!drawable || g < kFirstGroup || groupColours.count(g) == 0) return {};
  std::vector<double> heights(static_cast<std::size_t>(rows), 0.0);
  for (int c = kFirstGroup; c <= g; ++c) {
    const auto found = columns.find(c);
    if (found == columns.end()) continue;
    for (int i = 0; i < rows; ++i) heights[i] += found->second[static_cast<std::size_t>(i)];
  }
  return Curve(heights);
}

std::string EnergyLayout::ShareText(Band band) const { return FormatPattern(shares[band], "0.0") + "%"; }

std::string EnergyLayout::TimeLabel(double value) { return value == 0 ? "0" : FormatPattern(value, "0E+0"); }

std::string EnergyLayout::EnergyLabel(double value) { return value == 0 ? "0" : FormatPattern(value, "0E+00"); }

namespace {

// The labels of `ticks`: "0" for 0, else one digit, the fewest decimals (at
// most six) that tell neighbours apart, and the exponent form `exponent`.
std::vector<std::string> DistinctLabels(const std::vector<double>& ticks, const std::string& exponent) {
  constexpr int kMostDecimals = 6;
  std::vector<std::string> labels(ticks.size());
  for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
    const std::string pattern = (decimals == 0 ? std::string("0") : "0." + std::string(decimals, '0')) + exponent;
    for (std::size_t i = 0; i < ticks.size(); ++i) labels[i] = ticks[i] == 0 ? "0" : FormatPattern(ticks[i], pattern);
    bool distinct = true;
    for (std::size_t i = 1; i < labels.size() && distinct; ++i) distinct = labels[i] != labels[i - 1];
    if (distinct) return labels;
  }
  for (std::size_t i = labels.size(); i-- > 1;)
    if (labels[i] == labels[i - 1]) labels[i].clear();
  return labels;
}

}  // namespace

std::vector<std::string> EnergyLayout::TimeLabels(const std::vector<double>& ticks) {
  return DistinctLabels(ticks, "E+0");
}

std::vector<std::string> EnergyLayout::EnergyLabels(const std::vector<double>& ticks) {
  return DistinctLabels(ticks, "E+00");
}

std::vector<double> EnergyLayout::TimeTickValues(double maximum) {
  if (!(maximum > 0) || !std::isfinite(maximum)) return {0};
  double q = 10;
  while (!FitsSix(maximum, q)) q *= 10;
  return Ticks(maximum, q);
}

std::vector<double> EnergyLayout::EnergyTickValues(double maximum) {
  if (!(maximum > 0) || !std::isfinite(maximum)) return {0};
  // The smallest step 10 + 100k that fits at most five steps below the
  // maximum, found at once: trunc(maximum ÷ q) ≤ 5 holds from q > maximum ÷ 6
  // on; the estimate is corrected by a step or two for rounding.
  // Past 2^53 a double no longer changes by one: there the correction
  // stops, or moves by the least step that changes k, so that it ends.
  double k = std::max(0.0, std::ceil((maximum / 6 - 10) / 100));
  while (k > 0 && k - 1 != k && FitsSix(maximum, 10 + 100 * (k - 1))) k -= 1;
  while (!FitsSix(maximum, 10 + 100 * k)) k = k + 1 != k ? k + 1 : std::nextafter(k, HUGE_VAL);
  return Ticks(maximum, 10 + 100 * k);
}

std::map<int, EnergyLayout::Colour> EnergyLayout::MakeGroupColours(int columnCount) {
  std::map<int, Colour> colours;
  if (columnCount < 7) return colours;
  const double step = 255.0 / (columnCount - 6);
  // The low 8 bits of a truncated value, negative ones in two's complement.
  auto low8 = [](double v) { return static_cast<std::uint8_t>(static_cast<std::int64_t>(std::trunc(v)) & 0xFF); };
  for (int c = kFirstGroup; c < columnCount; ++c) {
    const double h = c % 2 == 1 ? c : -c;
    colours[c] = {low8(c * step), low8(255 - c * step), low8(200 - h * step)};
  }
  return colours;
}

void FloodFill(std::uint32_t* pixels, int width, int height, int stride, int x, int y, std::uint32_t target,
               std::uint32_t fill) {
  if (x < 0 || y < 0 || x >= width || y >= height || target == fill) return;
  auto at = [&](int px, int py) -> std::uint32_t& {
    return pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(px)];
  };
  if (at(x, y) != target) return;
  // Scan-line fill: each popped seed fills its whole run of the line and
  // pushes one seed per run of the target colour on the lines above and
  // below, so the stack stays small and no pixel is filled twice.
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx0, sy0] = stack.back();
    stack.pop_back();
    if (at(sx0, sy0) != target) continue;
    int l = sx0;
    while (l > 0 && at(l - 1, sy0) == target) --l;
    int r = sx0;
    while (r + 1 < width && at(r + 1, sy0) == target) ++r;
    for (int i = l; i <= r; ++i) at(i, sy0) = fill;
    for (int ny : {sy0 - 1, sy0 + 1}) {
      if (ny < 0 || ny >= height) continue;
      bool inRun = false;
      for (int i = l; i <= r; ++i) {
        const bool match = at(i, ny) == target;
        if (match && !inRun) stack.push_back({i, ny});
        inRun = match;
      }
    }
  }
}
