#pragma once

#include <array>
#include <string>

#include "editing/SelectionSearch.h"

// The coordinate ranges of the search window: each direction's range runs
// from its first to its last grid line, and a slider of kSteps
// steps picks a value in it.
namespace SearchRanges {

inline constexpr float kScale = 250.0f;
// The slider's last position: the scale cut to an integer.
inline constexpr int kSteps = static_cast<int>(kScale);

// First and last grid coordinate of direction `type` (0 X, 1 Y, 2 Z); false,
// with both 0, when the direction has no grid line.
bool Extent(int type, float& first, float& last);

// The value at slider position `position`: first + (last - first) *
// position / 250, computed in extended precision and kept in single
// precision.
float ValueAt(float first, float last, int position);

// Both search boxes of the grid store := the grid extents (0 for a
// direction without grid lines).
void ResetBoxes();

// Reads the six texts of a box (X min, X max, Y min, Y max, Z min, Z max) in
// that order. The first text that is not a finite decimal number is
// reported as the standard conversion error, its index goes to `failed`
// and the result is false with `box` untouched.
bool ReadBox(const std::array<std::string, 6>& texts, SelectionSearch::Box& box, int& failed);

}  // namespace SearchRanges
