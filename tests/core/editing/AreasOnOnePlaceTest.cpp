// Two load areas on the same four corner places load their floor twice: no
// command brings one there. Add AREA refuses four corners at the places of
// another AREA's corners (coincident nodes as well as the same nodes), and
// Move Nodes refuses a move that brings an AREA onto another, naming both;
// nothing changes. Moves that leave every AREA on places of its own go on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditActionSupport.h"
#include "EditingFixture.h"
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
// A_2 on the third.
class AreasOnOnePlaceTest : public EditingFixture {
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
  // A node of its own at a place where another may stand, as a file may
  // give one.
  Node* NewAt(float x, float y, float z) {
    const int number = 99 + ownNodes++;
    auto* node = new Node(number, x, y, z);
    node->SetName("N" + std::to_string(number));
    NodeDB::Instance()->AppendPrimeNode(node);
    return node;
  }
  std::vector<Node*> first, third;
  int ownNodes = 0;
  Selection selection;
  RecordingEditHost host;
};

}  // namespace

TEST_F(AreasOnOnePlaceTest, MoveNodesRefusesToBringAnAreaOntoAnother) {
  const std::string refused = "No node was moved: the AREA ";
  struct Case {
    const char* what;
    std::vector<Node*> nodes;
    const char *dx, *dy, *dz;
    std::string notice;  // empty: the nodes move
  };
  const Case cases[] = {
      {"the third bay's AREA onto the first's", third, "-12", "0", "0",
       refused + "A_2 would stand on the corners of the AREA A_1, and their floor would carry its load twice."},
      {"the first bay's AREA onto the third's", first, "12", "0", "0",
       refused + "A_1 would stand on the corners of the AREA A_2, and their floor would carry its load twice."},
      {"half a bay over: other places", third, "-9", "0", "0", ""},
      {"both AREAs a story up together", {first[0], first[1], first[2], first[3], third[0], third[1], third[2], third[3]},
       "0", "3", "0", ""},
      {"back down", {first[0], first[1], first[2], first[3], third[0], third[1], third[2], third[3]}, "0", "-3", "0",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user.Reset();
    std::vector<float> before;
    for (const Node* node : c.nodes) before.push_back(node->X() + node->Y() + node->Z());
    const bool moved = MoveNodes(c.nodes, {}, c.dx, c.dy, c.dz, "BY_BEAN_SPAN_LOAD");
    if (c.notice.empty()) {
      EXPECT_TRUE(moved);
      EXPECT_EQ(user.Notices(), Texts{});
      continue;
    }
    EXPECT_FALSE(moved);
    EXPECT_EQ(user.Notices(), Texts{c.notice});
    for (std::size_t k = 0; k < c.nodes.size(); ++k)
      EXPECT_EQ(c.nodes[k]->X() + c.nodes[k]->Y() + c.nodes[k]->Z(), before[k]);
  }
  // The third bay's AREA, half a bay on from the first's, is refused the
  // other half; one of its corners alone moves there.
  EXPECT_FALSE(MoveNodes(third, {}, "-3", "0", "0", "BY_BEAN_SPAN_LOAD"));
  EXPECT_TRUE(MoveNodes({third[0]}, {}, "-3", "0", "0", "BY_BEAN_SPAN_LOAD"));
}

TEST_F(AreasOnOnePlaceTest, MoveNodesRefusesToFoldAnAreaOntoANeighbourSharingItsCorners) {
  // A_3 on the second bay shares two corners with A_1; A_1's far edge
  // moved two bays on folds A_1 onto A_3's places, over nodes A_3 keeps.
  const std::vector<Node*> second = {first[1], At(12, 3, 0), At(12, 3, 4), first[2]};
  ElementDB::Instance()->areas.push_back(new AREA("A_3", second[0], second[1], second[2], second[3]));
  EXPECT_FALSE(MoveNodes({first[0], first[3]}, {}, "12", "0", "0", "BY_BEAN_SPAN_LOAD"));
  EXPECT_EQ(user.Notices(), Texts{"No node was moved: the AREA A_1 would stand on the corners of the AREA A_3, and "
                                  "their floor would carry its load twice."});
  EXPECT_EQ(first[0]->X(), 0.0f);
  EXPECT_EQ(first[3]->X(), 0.0f);
}

TEST_F(AreasOnOnePlaceTest, MoveNodesRefusesTwoMovedAreasLandingOnOneAnother) {
  // A_3 over all three bays, its near edge on nodes of its own; A_4 over
  // the middle bay, its far edge on nodes of its own. Both edges moved a
  // bay on in one move take both AREAs to the last two bays.
  const std::vector<Node*> nearOfWide = {NewAt(0, 3, 0), NewAt(0, 3, 4)};
  const std::vector<Node*> farOfMiddle = {NewAt(12, 3, 0), NewAt(12, 3, 4)};
  ElementDB* store = ElementDB::Instance();
  store->areas.push_back(new AREA("A_3", nearOfWide[0], third[1], third[2], nearOfWide[1]));
  store->areas.push_back(new AREA("A_4", first[1], farOfMiddle[0], farOfMiddle[1], first[2]));
  const std::vector<Node*> moved = {nearOfWide[0], nearOfWide[1], farOfMiddle[0], farOfMiddle[1]};
  EXPECT_FALSE(MoveNodes(moved, {}, "6", "0", "0", "BY_BEAN_SPAN_LOAD"));
  EXPECT_EQ(user.Notices(), Texts{"No node was moved: the AREA A_4 would stand on the corners of the AREA A_3, and "
                                  "their floor would carry its load twice."});
  for (const Node* node : nearOfWide) EXPECT_EQ(node->X(), 0.0f);
  for (const Node* node : farOfMiddle) EXPECT_EQ(node->X(), 12.0f);
  EXPECT_FLOAT_EQ(store->areas.back()->area, 24.0f);
  // Half a bay: A_3 over two bays and a half, A_4 over a bay and a half.
  user.Reset();
  EXPECT_TRUE(MoveNodes(moved, {}, "3", "0", "0", "BY_BEAN_SPAN_LOAD"));
  EXPECT_EQ(user.Notices(), Texts{});
}

TEST_F(AreasOnOnePlaceTest, AddAreaRefusesCornersAtThePlacesOfAnAreasCorners) {
  // A node of its own at the place of each of A_1's corners in turn, the
  // other three corners A_1's own.
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE("a node of its own at corner " + std::to_string(k + 1));
    user.Reset();
    Node* twin = NewAt(first[k]->X(), first[k]->Y(), first[k]->Z());
    ASSERT_NE(twin, first[k]);
    selection.DeselectAll();
    selection.whole.nodes = first;
    selection.whole.nodes[k] = twin;
    selection.UpdatePlaneSelection();
    EXPECT_FALSE(NodeAndAreaActions(selection, host).AddArea(kPlaneStory));
    EXPECT_EQ(user.Notices(),
              Texts{"No AREA was added: the AREA A_1 already stands at the places of these four corner nodes."});
    EXPECT_EQ(ElementDB::Instance()->areas.size(), 2u);
    EXPECT_EQ(selection.whole.nodes.size(), 4u);
  }
  // Four nodes of their own at the places of A_2's corners: refused too.
  user.Reset();
  selection.DeselectAll();
  for (const Node* corner : third) selection.whole.nodes.push_back(NewAt(corner->X(), corner->Y(), corner->Z()));
  selection.UpdatePlaneSelection();
  EXPECT_FALSE(NodeAndAreaActions(selection, host).AddArea(kPlaneStory));
  EXPECT_EQ(user.Notices(),
            Texts{"No AREA was added: the AREA A_2 already stands at the places of these four corner nodes."});
  EXPECT_EQ(ElementDB::Instance()->areas.size(), 2u);
}
