/*
 * Lays out a grid, runs QuickModelGeneration and checks the frame it leaves in the node and
 * element databases. Grid, nodes, elements, sections and tolerances are shared singletons, so a
 * test must have its grid, and any sections or tolerances it wants, in place before it generates.
 * Expected counts follow from the grid: nodes sit at line crossings, columns join neighbouring
 * levels, and beams span the bays above the base. The last test covers the check that decides
 * whether the menu command may start.
 */
#include "editing/QuickModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "EditingFixture.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/Tolerances.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"

class QuickModelTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    GridDB::Instance()->clientWidth = 800;
    GridDB::Instance()->clientHeight = 600;
  }
  void TearDown() override {
    // Sections left here would reach later tests, where generation takes the first one defined and
    // one test expects none.
    SectionFlyweightFactory::Instance()->Clear();
    EditingFixture::TearDown();
  }
  // Takes bays and stories, not lines: n bays give n + 1 lines, and n stories give n + 1 levels
  // counting the base. Every story gets the same height, so h is passed twice.
  static void Grid(int xBays, float xSpacing, int zBays, float zSpacing, int stories, float h) {
    GridDB::Instance()->SetXZGrid(xBays, xSpacing, zBays, zSpacing);
    GridDB::Instance()->SetStoryGrid(stories, h, h);
  }
  // True only when all the node's degrees of freedom are restrained; a partly held node does not
  // count.
  static bool Fixed(const Node* n) {
    return std::all_of(n->dofCodes.begin(), n->dofCodes.end(), [](int c) { return c == kRestrainedDof; });
  }
};

TEST_F(QuickModelTest, OneBayEachWayTwoStoriesGivesTheFrameWithFixedBase) {
  Grid(1, 6, 1, 8, 2, 3);  // X 0, 6; Z 0, 8; Y 0, 3, 6
  QuickModelGeneration();

  ElementDB* db = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
  // Two X lines and two Z lines cross at 4 points. Columns: 4 points × 2 stories = 8. Beams: 2
  // along X and 2 along Z on each of the 2 upper levels = 8. Nodes: 4 points × 3 levels = 12.
  EXPECT_EQ(db->columns.size(), 8u);
  EXPECT_EQ(db->beams.size(), 8u);
  EXPECT_EQ(db->braces.size(), 0u);
  ASSERT_EQ(nodes->GetPrimaryNodes().size(), 12u);

  int fixedCount = 0;
  for (const Node* n : nodes->GetPrimaryNodes()) {
    EXPECT_EQ(Fixed(n), n->Y() == 0.0f) << n->X() << " " << n->Y() << " " << n->Z();
    fixedCount += Fixed(n);
  }
  EXPECT_EQ(fixedCount, 4);

  for (const LineElement* c : db->columns) {
    EXPECT_EQ(c->Kind(), kBeamColumn);
    EXPECT_LT(c->GetNodeI()->Y(), c->GetNodeJ()->Y());
    EXPECT_EQ(c->GetNodeI()->X(), c->GetNodeJ()->X());
    EXPECT_EQ(c->GetNodeI()->Z(), c->GetNodeJ()->Z());
  }
  for (const LineElement* b : db->beams) {
    EXPECT_EQ(b->Kind(), kBeamColumn);
    EXPECT_EQ(b->GetNodeI()->Y(), b->GetNodeJ()->Y());
    EXPECT_GT(b->GetNodeI()->Y(), 0.0f);
  }
  // Names follow creation order: the columns first.
  EXPECT_EQ(db->columns.front()->Name(), "E1");
  // The working plane is left on the lowest story.
  EXPECT_EQ(db->GetViewType(), kPlaneStory);
  EXPECT_EQ(db->planeIndex, 1);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(QuickModelTest, SingleLineDirectionsGiveFramesAlongTheOtherOnly) {
  Grid(0, 6, 2, 5, 1, 3);  // X 0; Z 0, 5, 10; Y 0, 3
  QuickModelGeneration();
  // One X line and three Z lines carry 3 columns over the single story; the two Z bays carry 2
  // beams, and there is no X bay to span.
  EXPECT_EQ(ElementDB::Instance()->columns.size(), 3u);
  EXPECT_EQ(ElementDB::Instance()->beams.size(), 2u);
  for (const LineElement* b : ElementDB::Instance()->beams)
    EXPECT_EQ(b->GetNodeI()->X(), b->GetNodeJ()->X());
}

TEST_F(QuickModelTest, FewerThanTwoStoryLevelsMakeNothing) {
  GridDB::Instance()->SetXZGrid(2, 6, 2, 6);
  GridDB::Instance()->SetStoryGrid(0, 3, 3);
  ASSERT_LT(GridDB::Instance()->Lines(kPlaneStory).size(), 2u);
  QuickModelGeneration();
  EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
}

TEST_F(QuickModelTest, AllElementsTakeTheFirstSectionWhenOneIsDefined) {
  auto* first = new RectSectionFlyweight("S1", 0.5, 0.3);
  auto* second = new RectSectionFlyweight("S2", 0.6, 0.3);
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(first));
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(second));
  Grid(1, 6, 1, 8, 1, 3);
  QuickModelGeneration();
  // The order of adding decides: S1 went in before S2.
  for (const LineElement* e : ElementDB::Instance()->GetLineElements()) EXPECT_EQ(e->GetSection(), first);
}

TEST_F(QuickModelTest, WithoutSectionsTheElementsHaveNone) {
  Grid(1, 6, 1, 8, 1, 3);
  QuickModelGeneration();
  for (const LineElement* e : ElementDB::Instance()->GetLineElements()) EXPECT_EQ(e->GetSection(), nullptr);
}

TEST_F(QuickModelTest, WorksWithTheTolerancesInForceAndNeitherRefitsNorResetsThem) {
  // A main window stores its client size before its layout: 100 x 30 pixels.
  // Fitting 96 m into that would make the duplicate tolerance about a
  // twelfth of the building and merge the stories.
  GridDB* grid = GridDB::Instance();
  grid->SetClientSize(100, 30);
  grid->SetXZGrid(16, 6, 3, 6);
  grid->SetStoryGrid(8, 3, 3);
  // Set after the grid, so these are the values in force when generation starts; a refit to the
  // small client size would replace them.
  grid->scale = 0.05;
  Tolerances::Reset(0.05);
  QuickModelGeneration();

  EXPECT_DOUBLE_EQ(grid->scale, 0.05);
  // At scale 0.05 the tolerances are 0.1 for duplicates, 0.05 for layers and 0.5 for snapping, all
  // well below the 3 m story height.
  EXPECT_FLOAT_EQ(NodeDB::Instance()->duplicateTolerance, 0.1f);
  EXPECT_FLOAT_EQ(NodeDB::Instance()->layerTolerance, 0.05f);
  EXPECT_DOUBLE_EQ(grid->snapTolerance, 0.5);
  // 16 × 3 bays and 8 stories give 17 × 4 × 9 = 612 nodes and 17 × 4 × 8 = 544 columns. Merged
  // stories would lower the node count.
  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 17u * 4u * 9u);
  ASSERT_EQ(ElementDB::Instance()->columns.size(), 17u * 4u * 8u);
  // Had two levels been merged, a column between them would have the same node at both ends.
  for (const LineElement* c : ElementDB::Instance()->columns) ASSERT_NE(c->GetNodeI(), c->GetNodeJ());
}

TEST_F(QuickModelTest, TheMenuCommandSaysWhyItGeneratesNothing) {
  GridDB::Instance()->Clear();
  ASSERT_TRUE(GridDB::Instance()->IsEmpty());
  EXPECT_FALSE(QuickModelCanStart(true));
  Grid(1, 6, 1, 8, 2, 3);
  EXPECT_FALSE(QuickModelCanStart(false));
  // The one call that may start adds no notice, so four calls up to the last leave only three
  // texts below.
  EXPECT_TRUE(QuickModelCanStart(true));
  NodeDB::Instance()->FindOrAddNodeAt(0, 0, 0);
  EXPECT_FALSE(QuickModelCanStart(true));
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{
                "Nothing was generated: the model has no grid lines.", "Nothing was generated: no model is open.",
                "Nothing was generated: Quick Model Generation fills a model without nodes, and this model has 1 "
                "node."}));
}
