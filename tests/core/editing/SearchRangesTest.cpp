/*
 * Checks how a search range is turned into numbers: a slider position into a coordinate, the grid
 * lines into the two selection boxes, and six texts into one box. The boxes live in the shared
 * GridDB instance, so the test that uses it clears it first.
 */
#include "editing/SearchRanges.h"

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "model/GridDB.h"

using SearchRangesTest = EditingFixture;

TEST_F(SearchRangesTest, SliderValuesSpanTheGridLines) {
  struct Case {
    float first, last;
    int position;
    float value;
  } cases[] = {
      {0, 12, 0, 0.0f},   {0, 12, 250, 12.0f}, {0, 12, 100, 4.8f},
      {0, 12, 150, 7.2f}, {0, 12, 200, 9.6f},  {-3, 5, 125, 1.0f},
  };
  // Positions run from 0 to 250: position 125 between -3 and 5 gives -3 + 8 * 125 / 250 = 1.
  for (const Case& c : cases) EXPECT_EQ(SearchRanges::ValueAt(c.first, c.last, c.position), c.value);
}

TEST_F(SearchRangesTest, ResetBoxesTakesTheExtentsAndZeroForADirectionWithoutLines) {
  GridDB* grid = GridDB::Instance();
  grid->Clear();
  grid->gridLines[kPlaneX] = {0, 6, 12};
  grid->gridLines[kPlaneStory] = {0, 3.5f};
  // Filled with 9 so that the zeros expected for Z must really be written.
  grid->elementSelectionRange = {9, 9, 9, 9, 9, 9};
  grid->nodeSelectionRange = {9, 9, 9, 9, 9, 9};
  SearchRanges::ResetBoxes();
  const std::array<float, 6> expected{0, 12, 0, 3.5f, 0, 0};
  EXPECT_EQ(grid->elementSelectionRange, expected);
  EXPECT_EQ(grid->nodeSelectionRange, expected);
  float first = 1, last = 1;
  EXPECT_FALSE(SearchRanges::Extent(kPlaneZ, first, last));
  EXPECT_EQ(first, 0.0f);
  EXPECT_EQ(last, 0.0f);
}

TEST_F(SearchRangesTest, ReadBoxStopsAtTheFirstTextThatIsNotANumber) {
  SelectionSearch::Box box{1, 2, 3, 4, 5, 6};
  int failed = -1;
  EXPECT_TRUE(SearchRanges::ReadBox({"0", "6.5", "-1", "1e1", "+2", "8"}, box, failed));
  EXPECT_EQ(box, (SelectionSearch::Box{0, 6.5f, -1, 10, 2, 8}));
  EXPECT_TRUE(user.Notices().empty());

  for (const char* bad : {"abc", "", "1,5", "inf", "nan", " 3"}) {
    SelectionSearch::Box kept = box;
    // The bad text is at index 2 and "x" at 3, so `failed` must be 2, and the valid "0" and "6"
    // must not reach the box either.
    EXPECT_FALSE(SearchRanges::ReadBox({"0", "6", bad, "x", "0", "8"}, kept, failed)) << bad;
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(kept, box);
    ASSERT_FALSE(user.Notices().empty());
    EXPECT_EQ(user.Notices().back(), std::string("'") + bad + "' is not a valid floating point value");
  }
}
