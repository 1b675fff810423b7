// A load area carries q times its plan area: folded to no area it drops
// its floor load from the solver's file, and with crossed edges it is
// measured as a floor it does not cover. Move Nodes refuses a move that
// folds or crosses an AREA that encloses a floor now, names it and moves
// nothing; Add AREA refuses such corners as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditActionSupport.h"
#include "EditingFixture.h"
#include "editing/AreaPlaces.h"
#include "editing/NodeAndAreaActions.h"
#include "editing/NodeTranslation.h"
#include "editing/Selection.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"

namespace {

using Texts = std::vector<std::string>;

// Bays of 6 along X and 4 along Z on the story Y = 3: A_1 on the first bay,
// A_2 on the third, each on corners of its own.
class AreasKeepTheirFloorTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    GridDB::Instance()->SetXZGrid(3, 6, 1, 4);
    GridDB::Instance()->SetStoryGrid(2, 3, 3);
    ElementDB::Instance()->SetView(kPlaneStory, 2);
    first = {At(0, 3, 0), At(6, 3, 0), At(6, 3, 4), At(0, 3, 4)};
    third = {At(12, 3, 0), At(18, 3, 0), At(18, 3, 4), At(12, 3, 4)};
    ElementDB* store = ElementDB::Instance();
    store->areas.push_back(new AREA("A_1", first[0], first[1], first[2], first[3]));
    store->areas.push_back(new AREA("A_2", third[0], third[1], third[2], third[3]));
  }
  static Node* At(float x, float y, float z) { return NodeDB::Instance()->FindOrAddNodeAt(x, y, z); }
  // A node of its own at (x, y, z), whatever stands near.
  Node* Own(float x, float y, float z) {
    auto* node = new Node(99 + ownNodes++, x, y, z);
    NodeDB::Instance()->AppendPrimeNode(node);
    return node;
  }
  int ownNodes = 0;
  // Where every node of the model stands.
  static std::vector<float> Places() {
    std::vector<float> places;
    for (const Node* n : NodeDB::Instance()->GetPrimaryNodes()) places.insert(places.end(), {n->X(), n->Y(), n->Z()});
    return places;
  }
  std::vector<Node*> first, third;
  Selection selection;
  RecordingEditHost host;
};

}  // namespace

TEST_F(AreasKeepTheirFloorTest, MoveNodesRefusesAMoveThatFoldsOrCrossesAnArea) {
  const std::string twoAtOnePlace =
      "No node was moved: two corners of the AREA A_1 would stand at one place in plan, and it would no longer "
      "enclose its floor.";
  const std::string onOneLine = "No node was moved: the AREA A_1 would fold to no area in plan (its corners on one "
                                "line), and its floor load would be lost.";
  const std::string crossed = "No node was moved: the edges of the AREA A_1 would cross one another in plan, and "
                              "its floor load would be measured wrongly.";
  struct Case {
    const char* what;
    std::vector<Node*> nodes;
    const char *dx, *dy, *dz;
    std::string notice;  // empty: the nodes move
  };
  const Case cases[] = {
      {"a corner onto the next", {first[1]}, "-6", "0", "0", twoAtOnePlace},
      {"a corner onto the opposite one", {first[2]}, "-6", "0", "-4", twoAtOnePlace},
      {"an edge onto the opposite edge", {first[1], first[2]}, "-6", "0", "0", twoAtOnePlace},
      {"a corner to a millionth of the extent from the next", {first[1]}, "-5.999999", "0", "0", twoAtOnePlace},
      {"the far edge onto the line of the near one, the four apart", {first[2], first[3]}, "12", "0", "-4", onOneLine},
      {"a corner across the far edge: a bow-tie", {first[2]}, "-12", "0", "0", crossed},
      {"a corner onto an edge it does not end", {first[2]}, "-3", "0", "-4", crossed},
      {"a corner pushed in: the outline stays one floor", {first[2]}, "-4", "0", "-2", ""},
      {"a corner raised: the plan is the same", {first[2]}, "0", "1", "0", ""},
      {"and down again", {first[2]}, "0", "-1", "0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user.Reset();
    const std::vector<float> before = Places();
    const bool moved = MoveNodes(c.nodes, {}, c.dx, c.dy, c.dz, "BY_BEAN_SPAN_LOAD");
    if (c.notice.empty()) {
      EXPECT_TRUE(moved);
      EXPECT_EQ(user.Notices(), Texts{});
      continue;
    }
    EXPECT_FALSE(moved);
    EXPECT_EQ(user.Notices(), Texts{c.notice});
    EXPECT_EQ(Places(), before);
    EXPECT_FLOAT_EQ(ElementDB::Instance()->areas.front()->area, 24.0f);
  }
}

TEST_F(AreasKeepTheirFloorTest, OneRefusalNamesTheFirstAreaAndCountsTheOthers) {
  // The middle edges of both bays moved onto their near edges.
  EXPECT_FALSE(MoveNodes({first[1], first[2], third[1], third[2]}, {}, "-6", "0", "0", "BY_BEAN_SPAN_LOAD"));
  EXPECT_EQ(user.Notices(), Texts{"No node was moved: two corners of the AREA A_1 would stand at one place in plan, "
                                  "and it would no longer enclose its floor. It would also fold or cross the AREA "
                                  "A_2."});
  // Five AREAs folded at once: the box names the first three of the others.
  ElementDB* store = ElementDB::Instance();
  std::vector<Node*> moved;
  for (int k = 0; k < 5; ++k) {
    const float z = 10.0f * static_cast<float>(k + 1);
    Node* left = At(0, 3, z);
    Node* right = At(6, 3, z);
    Node* farRight = At(6, 3, z + 4);
    store->areas.push_back(new AREA("B_" + std::to_string(k + 1), left, right, farRight, At(0, 3, z + 4)));
    moved.insert(moved.end(), {right, farRight});
  }
  user.Reset();
  EXPECT_FALSE(MoveNodes(moved, {}, "-6", "0", "0", "BY_BEAN_SPAN_LOAD"));
  EXPECT_EQ(user.Notices(), Texts{"No node was moved: two corners of the AREA B_1 would stand at one place in plan, "
                                  "and it would no longer enclose its floor. It would also fold or cross 4 other "
                                  "AREAs: B_2, B_3, B_4 and 1 more."});
}

TEST_F(AreasKeepTheirFloorTest, AnAreaThatEnclosesNoFloorAlreadyIsNoFaultOfTheMove) {
  // An AREA of a wall, as a file may give one: no plan area before the move
  // and none after.
  Node* low = At(24, 0, 0);
  Node* high = At(24, 3, 0);
  ElementDB::Instance()->areas.push_back(new AREA("A_9", low, At(30, 0, 0), At(30, 3, 0), high));
  EXPECT_TRUE(MoveNodes({low, high}, {}, "-1", "0", "0", "BY_BEAN_SPAN_LOAD"));
  EXPECT_EQ(user.Notices(), Texts{});
}

TEST_F(AreasKeepTheirFloorTest, PlanFaultsOfFourCornersInOrder) {
  struct Case {
    const char* what;
    std::vector<Node*> corners;
    AreaPlanFault fault;
  };
  Node* a = first[0];
  Node* b = first[1];
  Node* c = first[2];
  Node* d = first[3];
  const Case cases[] = {
      {"a rectangle", {a, b, c, d}, AreaPlanFault::kNone},
      {"the rectangle the other way round", {d, c, b, a}, AreaPlanFault::kNone},
      {"a rectangle stood on its end in a wall: its corners pairwise at one place in plan",
       {a, b, Own(6, 6, 0), Own(0, 6, 0)},
       AreaPlanFault::kTwoCornersAtOnePlace},
      {"a node of its own at the place of another", {a, b, Own(6, 3, 0), d}, AreaPlanFault::kTwoCornersAtOnePlace},
      {"four places on one line", {a, b, Own(12, 3, 0), Own(18, 3, 0)}, AreaPlanFault::kNoArea},
      {"a bow-tie", {a, c, b, d}, AreaPlanFault::kCrossedEdges},
      {"a dart", {a, b, Own(2, 3, 1), d}, AreaPlanFault::kNone},
      {"a corner on the opposite edge", {a, b, Own(3, 3, 0), d}, AreaPlanFault::kCrossedEdges},
      {"a straight corner: a triangle with a node on its edge", {a, Own(3, 3, 0), b, d}, AreaPlanFault::kNone},
      {"a sliver a hundred-thousandth of its length wide",
       {a, Own(6e6f, 3, 0), Own(6e6f, 3, 60), Own(0, 3, 60)},
       AreaPlanFault::kNone},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(PlanFaultOf(k.corners), k.fault);
  }
}

TEST_F(AreasKeepTheirFloorTest, AddAreaRefusesTwoCornersAtOnePlace) {
  // A node of its own at the place of a corner of the free second bay.
  Node* twin = Own(12, 3, 4);
  selection.whole.nodes = {first[1], third[0], twin, third[3]};
  selection.UpdatePlaneSelection();
  const std::size_t areas = ElementDB::Instance()->areas.size();
  EXPECT_FALSE(NodeAndAreaActions(selection, host).AddArea(kPlaneStory));
  EXPECT_EQ(user.Notices(), Texts{"No AREA was added: two of the four selected nodes stand at one place in plan."});
  EXPECT_EQ(ElementDB::Instance()->areas.size(), areas);
  EXPECT_EQ(selection.whole.nodes.size(), 4u);
}
