#include "pick/PickIndex.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "pick/PickEngine.h"

namespace {

// Items per leaf: enough that the hierarchy stays small, few enough that a
// leaf near the pick region costs little.
constexpr std::uint32_t kLeafItems = 8;

}  // namespace

void PickIndex::Clear() {
  boxes_.clear();
  order_.clear();
  branches_.clear();
}

void PickIndex::Add(const float* xyz, int count) {
  constexpr float kBig = std::numeric_limits<float>::max();
  Box box{kBig, kBig, kBig, -kBig, -kBig, -kBig};
  for (int p = 0; p < count; ++p)
    for (int axis = 0; axis < 3; ++axis) {
      const float v = xyz[3 * p + axis];
      box[static_cast<std::size_t>(axis)] = std::min(box[static_cast<std::size_t>(axis)], v);
      box[static_cast<std::size_t>(3 + axis)] = std::max(box[static_cast<std::size_t>(3 + axis)], v);
    }
  if (count <= 0) box = {0, 0, 0, 0, 0, 0};
  boxes_.push_back(box);
}

void PickIndex::Build() {
  const auto n = static_cast<std::uint32_t>(boxes_.size());
  branches_.clear();
  order_.clear();
  if (n == 0) return;
  // The items' centres side by side with their numbers, so that the
  // halving reads and moves them in order rather than through order_.
  std::vector<Centre> centres(n);
  for (std::uint32_t k = 0; k < n; ++k) {
    const Box& b = boxes_[k];
    centres[k] = Centre{{0.5f * (b[0] + b[3]), 0.5f * (b[1] + b[4]), 0.5f * (b[2] + b[5])}, k};
  }
  branches_.reserve(2 * (n / kLeafItems + 1) + 1);
  branches_.push_back(Branch{});
  Split(centres, 0, 0, n);
  order_.resize(n);
  for (std::uint32_t k = 0; k < n; ++k) order_[k] = centres[k].item;
}

void PickIndex::Split(std::vector<Centre>& centres, std::uint32_t branch, std::uint32_t begin, std::uint32_t end) {
  constexpr float kBig = std::numeric_limits<float>::max();
  if (end - begin <= kLeafItems) {
    Box box{kBig, kBig, kBig, -kBig, -kBig, -kBig};
    for (std::uint32_t k = begin; k < end; ++k) {
      const Box& b = boxes_[centres[k].item];
      for (std::size_t axis = 0; axis < 3; ++axis) {
        box[axis] = std::min(box[axis], b[axis]);
        box[3 + axis] = std::max(box[3 + axis], b[3 + axis]);
      }
    }
    branches_[branch].box = box;
    branches_[branch].first = begin;
    branches_[branch].count = end - begin;
    return;
  }
  // Halve the items at the median centre along the widest spread of centres.
  float low[3] = {kBig, kBig, kBig}, high[3] = {-kBig, -kBig, -kBig};
  for (std::uint32_t k = begin; k < end; ++k)
    for (std::size_t axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], centres[k].at[axis]);
      high[axis] = std::max(high[axis], centres[k].at[axis]);
    }
  std::size_t axis = 0;
  for (std::size_t a = 1; a < 3; ++a)
    if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
  const std::uint32_t middle = begin + (end - begin) / 2;
  std::nth_element(centres.begin() + begin, centres.begin() + middle, centres.begin() + end,
                   [axis](const Centre& a, const Centre& b) { return a.at[axis] < b.at[axis]; });
  const auto child = static_cast<std::uint32_t>(branches_.size());
  branches_.push_back(Branch{});
  branches_.push_back(Branch{});
  branches_[branch].first = child;
  branches_[branch].count = 0;
  Split(centres, child, begin, middle);
  Split(centres, child + 1, middle, end);
  // The branch's box holds its two children's.
  const Box& a = branches_[child].box;
  const Box& b = branches_[child + 1].box;
  Box& box = branches_[branch].box;
  for (std::size_t k = 0; k < 3; ++k) {
    box[k] = std::min(a[k], b[k]);
    box[3 + k] = std::max(a[3 + k], b[3 + k]);
  }
}

int PickIndex::Corners(const Box& b, float corners[8 * 3]) {
  // Corner k takes the low or high x, y and z as bits 0, 1 and 2 of k say.
  for (std::size_t k = 0; k < 8; ++k)
    for (std::size_t axis = 0; axis < 3; ++axis) corners[3 * k + axis] = b[((k >> axis) & 1) * 3 + axis];
  // A flat box (a plane view's items) needs only its first four corners.
  return b[2] == b[5] ? 4 : 8;
}

bool PickIndex::Outside(const PickEngine& engine, const Box& b) {
  // Every point of the box is a convex combination of its corners, so all
  // corners beyond one side of the region put the box there.
  float corners[8 * 3];
  const int count = Corners(b, corners);
  return engine.OutsidePickRegion(corners, count);
}

bool PickIndex::ItemInside(const PickEngine& engine, int item) const {
  if (item < 0 || static_cast<std::size_t>(item) >= boxes_.size()) return false;
  float corners[8 * 3];
  const int count = Corners(boxes_[static_cast<std::size_t>(item)], corners);
  return engine.PointsInsidePickRegion(corners, count);
}

void PickIndex::Query(const PickEngine& engine, std::vector<int>& out) const {
  out.clear();
  if (branches_.empty()) return;
  std::vector<std::uint32_t> stack{0};
  while (!stack.empty()) {
    const Branch& branch = branches_[stack.back()];
    stack.pop_back();
    if (Outside(engine, branch.box)) continue;
    if (branch.count == 0) {
      stack.push_back(branch.first);
      stack.push_back(branch.first + 1);
      continue;
    }
    for (std::uint32_t k = branch.first; k < branch.first + branch.count; ++k) {
      const std::uint32_t item = order_[k];
      if (!Outside(engine, boxes_[item])) out.push_back(static_cast<int>(item));
    }
  }
  std::sort(out.begin(), out.end());
}

void PickIndex::KeepReaching(const PickEngine& engine, std::vector<int>& items,
                             const std::vector<int>* always) const {
  std::erase_if(items, [&](int item) {
    if (always && std::binary_search(always->begin(), always->end(), item)) return false;
    return item < 0 || static_cast<std::size_t>(item) >= boxes_.size() ||
           Outside(engine, boxes_[static_cast<std::size_t>(item)]);
  });
}

void PickIndex::MergeSorted(const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& out) {
  out.clear();
  out.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
}
