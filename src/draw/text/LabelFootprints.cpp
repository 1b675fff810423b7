#include "text/LabelFootprints.h"

#include <algorithm>
#include <cmath>

void LabelFootprints::Reset(int x, int y, int width, int height) {
  Clear();
  x_ = x, y_ = y;
  columns_ = std::max(1, (width + kCellSide - 1) / kCellSide);
  rows_ = std::max(1, (height + kCellSide - 1) / kCellSide);
  cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
}

bool LabelFootprints::CellRange(float x0, float y0, float x1, float y1, int range[4]) const {
  if (cells_.empty()) return false;
  // What lies beyond the viewport goes to the cells at its edge: bitmaps
  // are not clipped to it, nor are wide lines and large points whose
  // vertices lie inside. A coordinate that is not a number reaches all.
  auto cell = [](float v, int origin, int count, int otherwise) {
    if (std::isnan(v)) return otherwise;
    const double c = std::floor((static_cast<double>(v) - origin) / kCellSide);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(count - 1)));
  };
  range[0] = cell(x0, x_, columns_, 0);
  range[1] = cell(y0, y_, rows_, 0);
  range[2] = cell(x1, x_, columns_, columns_ - 1);
  range[3] = cell(y1, y_, rows_, rows_ - 1);
  return range[0] <= range[2] && range[1] <= range[3];
}

void LabelFootprints::Add(float x0, float y0, float x1, float y1, double z, bool opaque, bool depthTested) {
  if (cells_.empty()) return;
  allOpaque_ = allOpaque_ && opaque;
  allDepthTested_ = allDepthTested_ && depthTested;
  ++count_;
  int range[4];
  if (!CellRange(x0, y0, x1, y1, range)) return;
  const Footprint footprint{x0, y0, x1, y1, z};
  for (int row = range[1]; row <= range[3]; ++row)
    for (int column = range[0]; column <= range[2]; ++column) {
      const int index = row * columns_ + column;
      Cell& cell = cells_[static_cast<std::size_t>(index)];
      if (cell.labels.empty()) {
        touched_.push_back(index);
        cell.zMin = cell.zMax = z;
      } else {
        cell.zMin = std::min(cell.zMin, z);
        cell.zMax = std::max(cell.zMax, z);
      }
      cell.labels.push_back(footprint);
    }
}

bool LabelFootprints::Conflicts(const Reach& reach) const {
  if (count_ == 0) return false;
  int range[4];
  if (!CellRange(reach.x0, reach.y0, reach.x1, reach.y1, range)) return false;
  const bool depth = reach.depthTested && allDepthTested_;
  // Whether the drawing and labels at depths [zMin, zMax] leave the same
  // pixels in either order, where they meet.
  auto commutes = [&](double zMin, double zMax) {
    if (!depth) return false;
    return (allOpaque_ && reach.zMin > zMax + kDepthMargin) || (reach.opaque && reach.zMax < zMin - kDepthMargin);
  };
  for (int row = range[1]; row <= range[3]; ++row)
    for (int column = range[0]; column <= range[2]; ++column) {
      const Cell& cell = cells_[static_cast<std::size_t>(row * columns_ + column)];
      if (cell.labels.empty() || commutes(cell.zMin, cell.zMax)) continue;
      if (cell.labels.size() > kLabelsTestedOneByOne) return true;
      for (const Footprint& f : cell.labels) {
        // The label's pixels are [x0, x1) x [y0, y1); the drawing's reach
        // is closed and already has a margin.
        if (reach.x1 < f.x0 || reach.x0 >= f.x1 || reach.y1 < f.y0 || reach.y0 >= f.y1) continue;
        if (!commutes(f.z, f.z)) return true;
      }
    }
  return false;
}

void LabelFootprints::Clear() {
  for (int index : touched_) cells_[static_cast<std::size_t>(index)].labels.clear();
  touched_.clear();
  count_ = 0;
  allOpaque_ = allDepthTested_ = true;
}
