/*
 * Checks UpdateShownGroups, which rewrites the list of shown groups after an assignment and
 * recolours them. With fewer than two shown, the list becomes the assigned group alone, or empty
 * on null. With two or more, it becomes all groups of the database passed in.
 */
#include "editing/ShownGroups.h"

#include <gtest/gtest.h>

#include <vector>

#include "editing/GroupColors.h"
#include "properties/AbsGroup.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "support/ModelFixture.h"

namespace {

class ShownGroupsTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    // GetGroup registers a name that is new, so G() finds these three in each test.
    for (const char* n : {"G1", "G2", "G3"}) ForceGpDB::Instance()->GetGroup(n);
  }
  AbsGroup* G(const char* name) { return ForceGpDB::Instance()->FindGroup(name); }
};

TEST_F(ShownGroupsTest, FewerThanTwoShownBecomeTheAssignedGroup) {
  std::vector<AbsGroup*> shown;
  UpdateShownGroups(shown, *ForceGpDB::Instance(), G("G2"));
  ASSERT_EQ(shown, (std::vector<AbsGroup*>{G("G2")}));
  // One shown group is blue.
  EXPECT_EQ(G("G2")->DisplayColor, (GroupColor{0, 0, 1}));

  UpdateShownGroups(shown, *ForceGpDB::Instance(), G("G3"));
  EXPECT_EQ(shown, (std::vector<AbsGroup*>{G("G3")}));

  // An assignment that released the group leaves nothing shown.
  UpdateShownGroups(shown, *ForceGpDB::Instance(), nullptr);
  EXPECT_TRUE(shown.empty());
}

TEST_F(ShownGroupsTest, TwoOrMoreShownBecomeEveryGroupOfTheKind) {
  // Out of order and without G2: the result takes its members and order from the database, and the
  // null assignment does not empty it.
  std::vector<AbsGroup*> shown{G("G3"), G("G1")};
  UpdateShownGroups(shown, *ForceGpDB::Instance(), nullptr);
  ASSERT_EQ(shown, (std::vector<AbsGroup*>{G("G1"), G("G2"), G("G3")}));
  // Colours follow the new order.
  EXPECT_NEAR(G("G1")->DisplayColor[1], 0.8333f, 1e-4);
  EXPECT_NEAR(G("G3")->DisplayColor[0], 0.6667f, 1e-4);

  // The energy groups' assignment replaces a force list by its own kind.
  EnergyGpDB::Instance()->GetGroup("E1");
  EnergyGpDB::Instance()->GetGroup("E2");
  UpdateShownGroups(shown, *EnergyGpDB::Instance(), EnergyGpDB::Instance()->FindGroup("E1"));
  EXPECT_EQ(shown, EnergyGpDB::Instance()->Groups());
}

}  // namespace
