/*
 * Checks how colours are given to a list of groups and how an element finds the colour of its
 * group. AssignGroupColors sets DisplayColor from a group's place in the list.
 * GetLineElementGroupColor then searches the groups in order, and GroupColorMap answers the same
 * question from a table built once. Both read the colours already assigned, so the tests assign
 * first and build the map afterwards.
 */
#include "editing/GroupColors.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "properties/ForceGpDB.h"
#include "properties/ForceGroup.h"
#include "support/ModelFixture.h"

namespace {

class GroupColorsTest : public ModelFixture {
 protected:
  // Groups are asked for by the names G1 to Gn, so calls with different counts ask for the same
  // leading names.
  std::vector<AbsGroup*> Groups(int n) {
    std::vector<AbsGroup*> out;
    for (int i = 1; i <= n; ++i) out.push_back(ForceGpDB::Instance()->GetGroup("G" + std::to_string(i)));
    return out;
  }
  // Builds a vertical member 3 high at x. Callers pass a different x each time, so members do not
  // share end nodes.
  LineElement* Line(float x) {
    Node* i = NodeDB::Instance()->FindOrAddNodeAt(x, 0, 0);
    Node* j = NodeDB::Instance()->FindOrAddNodeAt(x, 3, 0);
    auto* e = new LineElement(kBeamColumn, i, j);
    ElementDB::Instance()->AddLineElement(e);
    return e;
  }
};

// The tolerance matches expected values written to four decimals.
void ExpectColour(const AbsGroup* g, float r, float gr, float b) {
  EXPECT_NEAR(g->DisplayColor[0], r, 1e-4) << g->Name();
  EXPECT_NEAR(g->DisplayColor[1], gr, 1e-4) << g->Name();
  EXPECT_NEAR(g->DisplayColor[2], b, 1e-4) << g->Name();
}

// Each component grows by 1/n per group and restarts at 0 once it passes 1; the excess is not
// carried over. With three groups green runs 0.8333, then 1.1667 which becomes 0, then 0.3333. Red
// starts at 0 and blue at 1/n.
TEST_F(GroupColorsTest, ColoursStepThroughTheListAndWrapAboveOne) {
  struct Case {
    int n, index;
    float r, g, b;
  };
  const Case cases[] = {{1, 0, 0, 0, 1},
                        {2, 0, 0, 1, 0.5f},
                        {2, 1, 0.5f, 0, 1},
                        {3, 0, 0, 0.8333f, 0.3333f},
                        {3, 1, 0.3333f, 0, 0.6667f},
                        {3, 2, 0.6667f, 0.3333f, 1},
                        {9, 8, 0.8889f, 0.4444f, 1},
                        // The tenth blue sums to just above 1 in floats.
                        {10, 9, 0.9f, 0.5f, 0}};
  for (const Case& c : cases) {
    auto groups = Groups(c.n);
    AssignGroupColors(groups);
    ExpectColour(groups[c.index], c.r, c.g, c.b);
  }
}

TEST_F(GroupColorsTest, EmptyListAssignsNothing) {
  auto groups = Groups(1);
  groups[0]->DisplayColor = {0.25f, 0.25f, 0.25f};
  AssignGroupColors({});
  ExpectColour(groups[0], 0.25f, 0.25f, 0.25f);
}

TEST_F(GroupColorsTest, FirstShownGroupWinsAndUngroupedIsNotFound) {
  auto groups = Groups(2);
  LineElement* both = Line(0);
  LineElement* second = Line(5);
  LineElement* neither = Line(10);
  groups[0]->AddLineElement(both);
  groups[1]->AddLineElement(both);
  groups[1]->AddLineElement(second);
  AssignGroupColors(groups);

  // The value -1 is no assigned colour, so it shows whether a lookup wrote to c. A failed lookup
  // must leave it alone.
  GroupColor c{-1, -1, -1};
  ASSERT_TRUE(GetLineElementGroupColor(groups, *both, c));
  EXPECT_EQ(c, groups[0]->DisplayColor);
  ASSERT_TRUE(GetLineElementGroupColor(groups, *second, c));
  EXPECT_EQ(c, groups[1]->DisplayColor);
  c = {-1, -1, -1};
  EXPECT_FALSE(GetLineElementGroupColor(groups, *neither, c));
  EXPECT_EQ(c, (GroupColor{-1, -1, -1}));
  EXPECT_FALSE(GetLineElementGroupColor({}, *both, c));

  // The frame map gives the same answers.
  const GroupColorMap map(groups);
  ASSERT_NE(map.Line(*both), nullptr);
  EXPECT_EQ(*map.Line(*both), groups[0]->DisplayColor);
  EXPECT_EQ(*map.Line(*second), groups[1]->DisplayColor);
  EXPECT_EQ(map.Line(*neither), nullptr);
  // Panels are looked up separately, so a grouped line element is not found as a panel.
  EXPECT_EQ(map.Panel(*both), nullptr);
}

TEST_F(GroupColorsTest, FrameMapAgreesWithTheLookupOverManyElements) {
  // Enough names to fill the map's table well beyond its first size, some in
  // two groups, some in none.
  auto groups = Groups(3);
  std::vector<LineElement*> lines;
  for (int k = 0; k < 300; ++k) {
    LineElement* e = Line(static_cast<float>(k));
    lines.push_back(e);
    // Number 5 joins groups[2] here and groups[0] below, and groups[0] wins as the earlier in the
    // list. Number 15 gets only the second group, and number 3 gets none.
    if (k % 4 != 3) groups[k % 3]->AddLineElement(e);
    if (k % 5 == 0) groups[(k + 1) % 3]->AddLineElement(e);
  }
  AssignGroupColors(groups);
  const GroupColorMap map(groups);
  for (const LineElement* e : lines) {
    GroupColor c{};
    const bool found = GetLineElementGroupColor(groups, *e, c);
    const GroupColor* fromMap = map.Line(*e);
    // The assertion stops the test on a mismatch, so the map's pointer is not null when it is read
    // below.
    ASSERT_EQ(found, fromMap != nullptr) << e->Name();
    if (found) {
      EXPECT_EQ(*fromMap, c) << e->Name();
    }
  }
}

}  // namespace
