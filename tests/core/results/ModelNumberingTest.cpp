#include "results/ModelNumbering.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/DeleteElementCommand.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/ViewPlaneType.h"
#include "results/NodePass.h"
#include "support/ModelFixture.h"

namespace {

class ModelNumberingTest : public ModelFixture {};

// The answers are kept between asks; every kind of model change that can
// alter them must be seen by the next ask.
TEST_F(ModelNumberingTest, AnswersFollowEveryModelChange) {
  NodeDB& nodes = *NodeDB::Instance();
  EXPECT_FALSE(NodeNumbersMatch());  // no node at all
  for (int k = 1; k <= 3; ++k) nodes.AppendPrimeNode(new Node(k, 10.0f * k, 0, 0));
  EXPECT_TRUE(NodeNumbersMatch());
  EXPECT_TRUE(NodeNumbersMatch());

  // A node more, numbered as one already there.
  Node* twin = new Node(2, 50, 0, 0);
  nodes.AppendPrimeNode(twin);
  EXPECT_FALSE(NodeNumbersMatch());
  // Taken out again: the numbers match again.
  nodes.RemoveNode(twin);
  EXPECT_TRUE(NodeNumbersMatch());

  // Nodes numbered out of range until a save numbers them anew.
  nodes.AppendPrimeNode(new Node(9, 60, 0, 0));
  EXPECT_FALSE(NodeNumbersMatch());
  std::ostringstream file;
  nodes.Write(file);
  EXPECT_TRUE(NodeNumbersMatch());
}

// The node pass of the step readers is kept between steps too: the
// records it points at must follow removal, a save's renumbering and a node
// more, and a pass that did not fit keeps no stale nodes.
TEST_F(ModelNumberingTest, TheNodePassFollowsEveryModelChange) {
  NodeDB& nodes = *NodeDB::Instance();
  NodePass pass;
  Node* a = new Node(1, 0, 0, 0);
  Node* b = new Node(2, 10, 0, 0);
  nodes.AppendPrimeNode(a);
  nodes.AppendPrimeNode(b);
  ASSERT_TRUE(GatherNodePass(pass, 2));
  EXPECT_EQ(pass.records, (std::vector<std::uint32_t>{0, 1}));
  ASSERT_TRUE(GatherNodePass(pass, 2));
  EXPECT_EQ(pass.nodes, (std::vector<Node*>{a, b}));

  // Node 1 goes: one node, numbered 2 until a save numbers it 1.
  nodes.RemoveNode(a);
  EXPECT_FALSE(GatherNodePass(pass, 2));
  EXPECT_FALSE(GatherNodePass(pass, 1));
  EXPECT_TRUE(pass.nodes.empty());
  std::ostringstream file;
  nodes.Write(file);
  ASSERT_TRUE(GatherNodePass(pass, 1));
  EXPECT_EQ(pass.nodes, (std::vector<Node*>{b}));
  EXPECT_EQ(pass.records, (std::vector<std::uint32_t>{0}));

  // A node more, numbered 2: the pass of two nodes again.
  Node* c = new Node(2, 20, 0, 0);
  nodes.AppendPrimeNode(c);
  EXPECT_FALSE(GatherNodePass(pass, 1));
  ASSERT_TRUE(GatherNodePass(pass, 2));
  EXPECT_EQ(pass.nodes, (std::vector<Node*>{b, c}));
  EXPECT_EQ(pass.records, (std::vector<std::uint32_t>{0, 1}));
}

TEST_F(ModelNumberingTest, ElementAnswersFollowDeletionUndoAndSave) {
  ElementDB& store = *ElementDB::Instance();
  store.SetView(kPlaneZ, 1);
  const float z = store.GetViewCoordinate();
  OnlyAddBeamCloumnCommand column(kPlaneZ, 0, 0, 0, 40, z);
  column.Execute();
  OnlyAddBeamCloumnCommand beam(kPlaneZ, 0, 40, 40, 40, z);
  beam.Execute();
  ASSERT_EQ(store.GetElementCount(), 2);
  // Numbered by kind as they were made: 1 and 2.
  EXPECT_TRUE(ElementNumbersMatch());

  // Without the column, the beam's number 2 lies beyond the count of 1.
  DeleteElementCommand remove({store.columns.front()}, {}, {});
  remove.Execute();
  EXPECT_FALSE(ElementNumbersMatch());
  remove.Unexecute();
  EXPECT_TRUE(ElementNumbersMatch());
  remove.Execute();
  EXPECT_FALSE(ElementNumbersMatch());
  // A save numbers the beam 1.
  std::ostringstream file;
  store.Write(file);
  EXPECT_TRUE(ElementNumbersMatch());
}

}  // namespace
