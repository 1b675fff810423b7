/*
 * Checks how a view plane is chosen by its text, such as "X - 1" or "IP - IP1". Entries lists the
 * texts for the current grid, Apply takes one and sets the view in the stores it is given, and
 * Caption makes the window title. A refused text must leave the earlier view in place.
 */
#include "editing/ViewPlaneChoice.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/ViewPlaneType.h"
#include "support/ModelFixture.h"

namespace {

class ViewPlaneChoiceTest : public ModelFixture {
 protected:
  // 6 X lines, 4 Z lines, 5 story levels (0, 120, …) and the plane "IP1".
  void SetUp() override {
    ModelFixture::SetUp();
    GridDB& grid = *GridDB::Instance();
    // The arguments count bays, not lines: 5 and 3 bays give 6 and 4 lines, and 4 stories give 5
    // levels with the base.
    grid.SetXZGrid(5, 240, 3, 240);
    grid.SetStoryGrid(4, 120, 120);
    auto plane = std::make_unique<InclinedPlane>("IP1", 0.0f, 1.0f, 1.0f, -300.0f);
    // The bounds must be current before they are handed to the plane.
    grid.UpdateBounds();
    plane->SetBounds(grid.boundXMin, grid.boundXMax, grid.boundYMin, grid.boundYMax, grid.boundZMin,
                     grid.boundZMax);
    grid.AddInclinedPlane(std::move(plane));
  }
  bool Apply(const std::string& text) {
    return ViewPlaneChoice::Apply(text, *GridDB::Instance(), *ElementDB::Instance(), *ConstraintDB::Instance());
  }
};

TEST_F(ViewPlaneChoiceTest, EntriesInTheOrderXZYThenInclinedPlanes) {
  const auto entries = ViewPlaneChoice::Entries(*GridDB::Instance());
  // 6 X lines + 4 Z lines + 5 levels + 1 inclined plane = 16.
  ASSERT_EQ(entries.size(), 16u);
  EXPECT_EQ(entries[0], "X - 1");
  EXPECT_EQ(entries[5], "X - 6");
  EXPECT_EQ(entries[6], "Z - 1");
  EXPECT_EQ(entries[9], "Z - 4");
  EXPECT_EQ(entries[10], "Y - 1");
  EXPECT_EQ(entries[14], "Y - 5");
  EXPECT_EQ(entries[15], "IP - IP1");
  GridDB::Instance()->Clear();
  EXPECT_TRUE(ViewPlaneChoice::Entries(*GridDB::Instance()).empty());
}

TEST_F(ViewPlaneChoiceTest, AppliesAPlaneToTheThreeStores) {
  ASSERT_TRUE(Apply("Y - 2"));
  EXPECT_EQ(ElementDB::Instance()->GetViewType(), kPlaneStory);
  // Indices count from 1 and the first level lies at 0, so "Y - 2" is at 120.
  EXPECT_FLOAT_EQ(ElementDB::Instance()->GetViewCoordinate(), 120);
  EXPECT_EQ(GridDB::Instance()->currentViewType, kPlaneStory);
  EXPECT_EQ(ViewPlaneChoice::Caption("Y - 2"), "Plane View of Y - 2");
  ASSERT_TRUE(Apply("IP - IP1"));
  EXPECT_EQ(ElementDB::Instance()->GetViewType(), kPlaneInclined);
  EXPECT_NE(GridDB::Instance()->currentInclinedPlane, nullptr);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ViewPlaneChoiceTest, RefusedTextsChangeNothingTheInclinedPlaneIncluded) {
  ASSERT_TRUE(Apply("IP - IP1"));
  InclinedPlane* current = GridDB::Instance()->currentInclinedPlane;
  // The X, Y and Z indices run from 1 to the number of lines. These texts are refused without a
  // notice.
  for (const char* text : {"Z - 9", "X - 0", "X - 99", "Q - 1", "", "IP - nope"}) {
    EXPECT_FALSE(Apply(text)) << text;
    EXPECT_EQ(GridDB::Instance()->currentInclinedPlane, current) << text;
    EXPECT_EQ(ElementDB::Instance()->GetViewType(), kPlaneInclined) << text;
  }
  EXPECT_TRUE(user.Notices().empty());
  // An index that is not a whole number is reported.
  EXPECT_FALSE(Apply("X - 1.5"));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("1.5"), std::string::npos);
  EXPECT_EQ(GridDB::Instance()->currentInclinedPlane, current);
}

}  // namespace
