#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class PickEngine;

// A bounding-box hierarchy over the objects of one drawing list, so that a
// pick pass finds the few objects near the pick region without fetching
// every object and its nodes from memory. Items are numbered 0, 1, 2, … in
// the order they are added, which is the order the list draws them: an
// item's number is its offset among the pick names of that list.
//
// The index holds copies of coordinates and knows nothing of the model: the
// view that owns it rebuilds it when the model revision (ModelRevision.h)
// has moved on since it was built.
class PickIndex {
 public:
  // Empties the index (keeping its storage) before items are added anew.
  void Clear();
  // Adds the next item: the box around `count` points (x, y, z each).
  void Add(const float* xyz, int count);
  // Builds the hierarchy over the items added; call once after the last Add.
  void Build();
  std::size_t Size() const { return boxes_.size(); }

  // In a pick pass of `engine`: the numbers, in rising order, of every item
  // whose box is not wholly outside the pick region. An item left out would
  // have been skipped by the engine's own test on its points, since those
  // points lie inside its box.
  void Query(const PickEngine& engine, std::vector<int>& out) const;

  // In a pick pass of `engine`: takes out of `items` (item numbers) those
  // whose box is wholly outside the pick region, unless `always` (sorted;
  // may be null) holds them.
  void KeepReaching(const PickEngine& engine, std::vector<int>& items, const std::vector<int>* always) const;

  // In a pick pass of `engine`: whether item `item`'s box lies wholly
  // outside the pick region.
  bool ItemOutside(const PickEngine& engine, int item) const {
    return item < 0 || static_cast<std::size_t>(item) >= boxes_.size() ||
           Outside(engine, boxes_[static_cast<std::size_t>(item)]);
  }

  // In a pick pass of `engine`: whether item `item`'s box lies wholly
  // inside the pick region (PickEngine::PointsInsidePickRegion).
  bool ItemInside(const PickEngine& engine, int item) const;

  // Merges the sorted lists `a` and `b` into `out` (sorted, without
  // repeats).
  static void MergeSorted(const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& out);

 private:
  using Box = std::array<float, 6>;  // min x, y, z, max x, y, z
  struct Branch {
    Box box;
    // Leaves: items order_[first, first + count). Inner: children at
    // `first` and `first + 1` in branches_, count 0.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  // An item's centre and number, while the hierarchy is built.
  struct Centre {
    float at[3];
    std::uint32_t item;
  };
  // The corners of `box` into `corners` (x, y, z each); returns how many.
  static int Corners(const Box& box, float corners[8 * 3]);
  static bool Outside(const PickEngine& engine, const Box& box);
  void Split(std::vector<Centre>& centres, std::uint32_t branch, std::uint32_t begin, std::uint32_t end);

  std::vector<Box> boxes_;
  std::vector<std::uint32_t> order_;
  std::vector<Branch> branches_;
};
