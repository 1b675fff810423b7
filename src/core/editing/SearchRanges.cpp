/*
 * Turns grid lines into search limits and slider positions into coordinates, and parses the typed
 * box limits.
 */
#include "editing/SearchRanges.h"

#include <vector>

#include "editing/StrictNumber.h"
#include "model/GridDB.h"

namespace SearchRanges {

bool Extent(int type, float& first, float& last) {
  const std::vector<float>& lines = GridDB::Instance()->Lines(type);
  if (lines.empty()) {
    first = last = 0.0f;
    return false;
  }
  first = lines.front();
  last = lines.back();
  return true;
}

// With first 10 and last 60, position 125 gives 10 + 50 * 125 / 250 = 35; position 0 gives first
// and 250 gives last.
float ValueAt(float first, float last, int position) {
  const long double span = static_cast<long double>(last) - static_cast<long double>(first);
  return static_cast<float>(static_cast<long double>(first) +
                            span * static_cast<long double>(position) / static_cast<long double>(kScale));
}

void ResetBoxes() {
  GridDB* grid = GridDB::Instance();
  const int directions[3] = {kPlaneX, kPlaneStory, kPlaneZ};
  for (int i = 0; i < 3; ++i) {
    float first = 0, last = 0;
    // The result needs no check, since Extent sets both values to 0 when it returns false.
    Extent(directions[i], first, last);
    // Each direction takes a minimum and maximum pair, so the third one (i = 2) fills slots 4 and
    // 5.
    const std::size_t at = static_cast<std::size_t>(2 * i);
    grid->elementSelectionRange[at] = grid->nodeSelectionRange[at] = first;
    grid->elementSelectionRange[at + 1] = grid->nodeSelectionRange[at + 1] = last;
  }
}

bool ReadBox(const std::array<std::string, 6>& texts, SelectionSearch::Box& box, int& failed) {
  // Collecting in a local box keeps a bad fourth text from leaving three new limits in the
  // caller's box.
  SelectionSearch::Box read{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    double value = 0;
    if (!ReadStrictReal(texts[i], value)) {
      failed = static_cast<int>(i);
      return false;
    }
    read[i] = static_cast<float>(value);
  }
  box = read;
  return true;
}

}  // namespace SearchRanges
