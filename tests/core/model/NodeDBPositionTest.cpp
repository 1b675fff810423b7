#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/AddNodeCommand.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "model/NodeDBMemento.h"
#include "support/ModelFixture.h"

namespace {

class NodeDBPositionTest : public ModelFixture {
 protected:
  NodeDB* db = NodeDB::Instance();
};

TEST_F(NodeDBPositionTest, FindsByAllThreeCoordinatesWithinTheDuplicateTolerance) {
  db->duplicateTolerance = 0.01f;
  Node* a = db->FindOrAddNodeAt(0, 0, 0);
  Node* b = db->FindOrAddNodeAt(0, 3, 0);  // same plan position, other level
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Name(), "N1");
  EXPECT_EQ(b->Name(), "N2");
  EXPECT_EQ(db->FindOrAddNodeAt(0.005f, 3.005f, 0.005f), b);  // distance 0.0087
  EXPECT_TRUE(db->foundFlag);
  // 0.0099 is found, exactly 0.01 (as far as float allows) is not.
  EXPECT_EQ(db->FindNodeAt(0, 0, 0.0099f), a);
  EXPECT_EQ(db->FindNodeAt(0.008f, 0, 0.006f), nullptr);  // distance 0.01
  EXPECT_EQ(db->AddedPrimeNodes(), (std::vector<Node*>{a, b}));
}

TEST_F(NodeDBPositionTest, TheFirstNodeInListOrderWins) {
  db->duplicateTolerance = 0.01f;
  Node* first = db->FindOrAddNodeAt(0, 0, 0);
  // A second node within the tolerance, as a reader may leave it.
  Node* second = new Node(99, 0.004f, 0, 0);
  db->AppendPrimeNode(second);
  EXPECT_EQ(db->FindNodeAt(0.003f, 0, 0), first);
  db->RemoveNode(first);
  EXPECT_EQ(db->FindNodeAt(0.003f, 0, 0), second);
}

TEST_F(NodeDBPositionTest, FollowsMovesRemovalsUndoAndToleranceChanges) {
  db->duplicateTolerance = 0.01f;
  Node* n = db->FindOrAddNodeAt(1, 1, 1);
  n->SetPosition(50, 60, 70);
  EXPECT_EQ(db->FindNodeAt(1, 1, 1), nullptr);
  EXPECT_EQ(db->FindNodeAt(50, 60, 70), n);

  std::unique_ptr<NodeDBMemento> added(db->CreateMemento());
  db->SetMemento(added.get());  // undo the creation
  EXPECT_EQ(db->FindNodeAt(50, 60, 70), nullptr);
  Node* fresh = db->FindOrAddNodeAt(50, 60, 70);
  EXPECT_NE(fresh, n);

  db->duplicateTolerance = 5.0f;  // cells grow with the tolerance
  EXPECT_EQ(db->FindNodeAt(53, 62, 70), fresh);
  db->duplicateTolerance = 0.001f;
  EXPECT_EQ(db->FindNodeAt(50.01f, 60, 70), nullptr);
  db->duplicateTolerance = 0.0f;
  EXPECT_EQ(db->FindNodeAt(50, 60, 70), nullptr);
}

TEST_F(NodeDBPositionTest, NodesAppendedAsAReaderDoesAreFoundAfterRemovalsAndMoves) {
  // Appended nodes are filed by position only when the index is next used:
  // a removal, a move and a search each come while some still wait.
  db->duplicateTolerance = 0.01f;
  std::vector<Node*> nodes;
  auto append = [&](int from, int to) {
    for (int k = from; k < to; ++k) {
      nodes.push_back(new Node(k + 1, static_cast<float>(k), 0, 0));
      db->AppendPrimeNode(nodes.back());
    }
  };
  append(0, 30);
  db->AppendPrimeNode(nodes[3]);  // a listed node appended again stays one node
  db->RemoveNode(nodes[20]);
  append(30, 40);
  nodes[35]->SetPosition(100, 0, 0);
  append(40, 50);
  EXPECT_EQ(db->FindNodeAt(3, 0, 0), nodes[3]);
  EXPECT_EQ(db->FindNodeAt(20, 0, 0), nullptr);
  EXPECT_EQ(db->FindNodeAt(35, 0, 0), nullptr);
  EXPECT_EQ(db->FindNodeAt(100, 0, 0), nodes[35]);
  EXPECT_EQ(db->FindNodeAt(45.005f, 0, 0), nodes[45]);
  db->RemoveNode(nodes[3]);
  EXPECT_EQ(db->FindNodeAt(3, 0, 0), nullptr);
}

TEST_F(NodeDBPositionTest, ANewNodeInTheWorkingPlaneEntersItsTables) {
  ElementDB::Instance()->SetView(kPlaneX, 1);  // x = 0
  Node* inPlane = db->FindOrAddNodeAt(0, 3, 4);
  Node* outside = db->FindOrAddNodeAt(40, 3, 4);
  EXPECT_EQ(db->GetPrimaryNodesInView(), (std::vector<Node*>{inPlane}));
  EXPECT_EQ(db->AddNode(0, 3, 4), inPlane);
  EXPECT_NE(db->AddNode(0, 3, 4), outside);
}

TEST_F(NodeDBPositionTest, ADestroyedCommandsMementoIsNoLongerTheLastOne) {
  ElementDB::Instance()->SetView(kPlaneX, 1);
  auto command = std::make_unique<AddNodeCommand>(0, 1, 2);
  command->Execute();
  EXPECT_EQ(db->LastMemento(), command->Records().GetNodeMemento());
  command.reset();
  EXPECT_EQ(db->LastMemento(), nullptr);
}

}  // namespace
