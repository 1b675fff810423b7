/*
 * Records one or more labels as pixel boxes with a depth, then asks whether a drawing with a given
 * reach conflicts with them. The first test puts each row of a table against a single label, and
 * the second puts one drawing against 200 overlapping labels and against a label outside the
 * viewport. Reset sets the viewport before the first Add. Clear drops the labels, and labels can
 * be added again after it without another Reset.
 */
#include "text/LabelFootprints.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  LabelFootprints::Reach reach;
  bool labelOpaque, labelDepthTested;
  bool conflicts;
};

// A label of pixels [100, 140) x [50, 62) at depth 0.5, and a drawing over
// it or beside it, in front of it or behind, opaque or translucent.
TEST(LabelFootprintsTest, ADrawingConflictsWhereTheOrderCouldShowOtherwise) {
  // Rows use 2 * m for a depth clear of the label and m / 2 for one too close to it, so they stay
  // on both sides of the threshold if the margin changes slightly.
  constexpr double m = LabelFootprints::kDepthMargin;
  auto reach = [](float x0, float y0, float x1, float y1, double z0, double z1, bool opaque, bool depth = true) {
    LabelFootprints::Reach r;
    r.x0 = x0, r.y0 = y0, r.x1 = x1, r.y1 = y1, r.zMin = z0, r.zMax = z1, r.opaque = opaque, r.depthTested = depth;
    return r;
  };
  // Boxes are half open: the label's last column is 139, so a reach from 139 meets it, while one
  // starting at row 62 does not. An opaque label hides what lies behind it in either order, but a
  // translucent one blends with it, hence the opposite results of those two rows.
  const Case cases[] = {
      {"beside it", reach(141, 50, 200, 62, 0, 1, false), true, true, false},
      {"above it", reach(100, 62, 140, 80, 0, 1, false), true, true, false},
      {"touching its last column", reach(139, 0, 300, 300, 0, 1, false), true, true, true},
      {"behind it, translucent", reach(0, 0, 300, 300, 0.5 + 2 * m, 0.9, false), true, true, false},
      {"behind it, a translucent label", reach(0, 0, 300, 300, 0.5 + 2 * m, 0.9, true), false, true, true},
      {"in front of it, opaque", reach(0, 0, 300, 300, 0.1, 0.5 - 2 * m, true), true, true, false},
      {"in front of it, translucent", reach(0, 0, 300, 300, 0.1, 0.5 - 2 * m, false), true, true, true},
      {"behind it within the margin", reach(0, 0, 300, 300, 0.5 + m / 2, 0.9, true), true, true, true},
      {"in front of it within the margin", reach(0, 0, 300, 300, 0.1, 0.5 - m / 2, true), true, true, true},
      {"through its depth", reach(0, 0, 300, 300, 0.4, 0.6, true), true, true, true},
      {"behind it, drawn without the depth test", reach(0, 0, 300, 300, 0.8, 0.9, true, false), true, true, true},
      {"behind it, the label without the depth test", reach(0, 0, 300, 300, 0.8, 0.9, true), true, false, true},
      {"left of it, beyond the viewport", reach(-90, 50, -10, 62, 0, 1, false), true, true, false},
  };
  for (const Case& c : cases) {
    LabelFootprints labels;
    labels.Reset(0, 0, 640, 480);
    labels.Add(100, 50, 140, 62, 0.5, c.labelOpaque, c.labelDepthTested);
    EXPECT_EQ(labels.Conflicts(c.reach), c.conflicts) << c.what;
    // Rows that conflicted a moment ago must report nothing now, so Clear has to remove the label
    // from whatever Conflicts looks at.
    labels.Clear();
    EXPECT_TRUE(labels.Empty());
    EXPECT_FALSE(labels.Conflicts(c.reach)) << c.what << ", once drawn";
  }
}

// Many labels in one place: a drawing between their depths conflicts, one
// clear of all of them does not; beyond the viewport, where bitmaps and
// wide points still draw, labels and drawings still meet.
TEST(LabelFootprintsTest, ACrowdedCellIsTestedAsAWholeAndWhatLiesBeyondTheViewportStillMeets) {
  LabelFootprints labels;
  labels.Reset(10, 20, 300, 200);
  // Depths run from 0.3 to 0.499 and left edges from 40 to 46, so columns 50 to 52 lie inside each
  // label.
  for (int k = 0; k < 200; ++k)
    labels.Add(40 + static_cast<float>(k % 7), 60, 70 + static_cast<float>(k % 7), 72, 0.3 + 0.001 * k, true, true);
  LabelFootprints::Reach r;
  r.x0 = 50, r.y0 = 65, r.x1 = 52, r.y1 = 66, r.opaque = true, r.depthTested = true;
  // This range takes in the labels of k = 50 to 60, and lies between the nearest and the farthest
  // depth.
  r.zMin = 0.35, r.zMax = 0.36;
  EXPECT_TRUE(labels.Conflicts(r));
  r.zMin = 0.6, r.zMax = 0.7;
  EXPECT_FALSE(labels.Conflicts(r)) << "behind all of them";
  r.zMin = 0.1, r.zMax = 0.2;
  EXPECT_FALSE(labels.Conflicts(r)) << "in front of all of them";
  // The depth range is the conflicting one again, so the distance in x alone decides: the
  // rightmost label ends at 76.
  r.x0 = 200, r.x1 = 260, r.zMin = 0.35, r.zMax = 0.36;
  EXPECT_FALSE(labels.Conflicts(r)) << "away from them";

  labels.Clear();
  labels.Add(-200, -100, -150, -90, 0.5, true, true);
  r.x0 = -170, r.x1 = -160, r.y0 = -95, r.y1 = -93, r.zMin = 0.4, r.zMax = 0.6;
  EXPECT_TRUE(labels.Conflicts(r)) << "both below and left of the viewport";
  // The depths still enclose 0.5, but the label ends at -150. Boxes outside the viewport must
  // therefore be compared by their real edges, not treated as one common place.
  r.x0 = -140, r.x1 = -130;
  EXPECT_FALSE(labels.Conflicts(r)) << "beside it, both beyond the viewport";
}

}  // namespace
