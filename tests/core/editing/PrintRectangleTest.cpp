#include "editing/PrintRectangle.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintRectangleTest, SpansOneSideAndFitsTheOther) {
  struct Case {
    int bw, bh, pw, ph;
    PrintSize expected;
  };
  const Case cases[] = {
      // Wider than high: the page width, the height in proportion.
      {800, 600, 4800, 6600, {4800, 3600}},
      // Higher than wide: the page height would make it 4950 wide, off the
      // page, so it spans the width instead.
      {600, 800, 4800, 6600, {4800, 6400}},
      // Higher than wide and fitting: the page height.
      {300, 800, 4800, 6600, {2475, 6600}},
      // Square counts as not wider: the page height, then fitted to width.
      {500, 500, 4800, 6600, {4800, 4800}},
      // A wide picture on a landscape page that is too short for it.
      {1000, 900, 6600, 4800, {5333, 4800}},
      // Truncating division: 1 × 4800 ÷ 7 = 685.7.
      {7, 1, 4800, 6600, {4800, 685}},
      // Large screens and pages do not overflow the products.
      {3840, 2160, 100000, 140000, {100000, 56250}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintRectangle(c.bw, c.bh, c.pw, c.ph), c.expected) << c.bw << "x" << c.bh << " on " << c.pw << "x"
                                                                   << c.ph;
}

TEST(PrintRectangleTest, EmptyPictureOrPageGivesNothing) {
  EXPECT_EQ(PrintRectangle(0, 600, 4800, 6600), PrintSize{});
  EXPECT_EQ(PrintRectangle(800, 0, 4800, 6600), PrintSize{});
  EXPECT_EQ(PrintRectangle(800, 600, 0, 6600), PrintSize{});
  EXPECT_EQ(PrintRectangle(800, 600, 4800, -1), PrintSize{});
}

}  // namespace
