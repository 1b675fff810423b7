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
  order_.resize(n);
  for (std::uint32_t k = 0; k < n; ++k) order_[k] = k;
  branches_.clear();
  if (n == 0) return;
  branches_.reserve(2 * (n / kLeafItems + 1) + 1);
  branches_.push_back(Branch{});
  Split(0, 0, n);
}

void PickIndex::Split(std::uint32_t branch, std::uint32_t begin, std::uint32_t end) {
  constexpr float kBig = std::numeric_limits<float>::max();
  Box box{kBig, kBig, kBig, -kBig, -kBig, -kBig};
  Box centres = box;
  for (std::uint32_t k = begin; k < end; ++k) {
    const Box& b = boxes_[order_[k]];
    for (std::size_t axis = 0; axis < 3; ++axis) {
      box[axis] = std::min(box[axis], b[axis]);
      box[3 + axis] = std::max(box[3 + axis], b[3 + axis]);
      const float c = 0.5f * (b[axis] + b[3 + axis]);
      centres[axis] = std::min(centres[axis], c);
      centres[3 + axis] = std::max(centres[3 + axis], c);
    }
  }
  branches_[branch].box = box;
  if (end - begin <= kLeafItems) {
    branches_[branch].first = begin;
    branches_[branch].count = end - begin;
    return;
  }
  // Halve the items at the median centre along the widest spread of centres.
  std::size_t axis = 0;
  for (std::size_t a = 1; a < 3; ++a)
    if (centres[3 + a] - centres[a] > centres[3 + axis] - centres[axis]) axis = a;
  const std::uint32_t middle = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end,
                   [this, axis](std::uint32_t a, std::uint32_t b) {
                     return boxes_[a][axis] + boxes_[a][3 + axis] < boxes_[b][axis] + boxes_[b][3 + axis];
                   });
  const auto child = static_cast<std::uint32_t>(branches_.size());
  branches_.push_back(Branch{});
  branches_.push_back(Branch{});
  branches_[branch].first = child;
  branches_[branch].count = 0;
  Split(child, begin, middle);
  Split(child + 1, middle, end);
}

bool PickIndex::Outside(const PickEngine& engine, const Box& b) {
  // The corners of the box: every point of the box is a convex combination
  // of them, so all corners beyond one side of the region put the box there.
  const float corners[8 * 3] = {b[0], b[1], b[2], b[3], b[1], b[2], b[0], b[4], b[2], b[3], b[4], b[2],
                                b[0], b[1], b[5], b[3], b[1], b[5], b[0], b[4], b[5], b[3], b[4], b[5]};
  // A flat box (a plane view's items) needs only its first four corners.
  return engine.OutsidePickRegion(corners, b[2] == b[5] ? 4 : 8);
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

void PickIndex::MergeSorted(const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& out) {
  out.clear();
  out.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
}
