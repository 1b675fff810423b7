#include "editing/NodalSpringAssignment.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EditingFixture.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

class NodalSpringAssignmentTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    for (int i = 0; i < 3; ++i) {
      nodes.push_back(NodeDB::Instance()->FindOrAddNodeAt(4.0f * i, 0, 0));
      nodes.back()->SetName("N" + std::to_string(i + 1));
    }
  }
  // Types `text` into the cell and leaves it.
  static void Type(NodalSpringMatrix& m, int row, int column, const std::string& text) {
    m.Edit(row, column, text);
    m.Finish(row, column);
  }
  static std::string SpringLine(const Node* node) {
    std::ostringstream os;
    node->WriteSprings(os);
    return os.str();
  }
  std::vector<Node*> nodes;
};

TEST_F(NodalSpringAssignmentTest, KeysFollowTheTableWhicheverTriangleIsNamed) {
  EXPECT_EQ(SpringKey(0, 0), "Kux");
  EXPECT_EQ(SpringKey(5, 5), "Krz");
  EXPECT_EQ(SpringKey(0, 1), "Kuxuy");
  EXPECT_EQ(SpringKey(1, 0), "Kuxuy");
  EXPECT_EQ(SpringKey(1, 4), "Kuyry");
  EXPECT_EQ(SpringKey(4, 5), "Kryrz");
}

TEST_F(NodalSpringAssignmentTest, CouplingMirrorsAndIsStoredUnderTheTableKey) {
  NodalSpringMatrix m;
  EXPECT_EQ(m.Text(2, 2), "0.0");
  Type(m, 0, 1, "5");
  EXPECT_EQ(m.Text(1, 0), "5");
  ASSERT_TRUE(m.Apply({nodes[0]}));
  EXPECT_EQ(nodes[0]->springs, (std::map<std::string, float>{{"Kuxuy", 5}}));
  EXPECT_EQ(SpringLine(nodes[0]).rfind("Spring  N1  0  0  0  0  0  0  Kuxuy  5  ", 0), 0u) << SpringLine(nodes[0]);
}

TEST_F(NodalSpringAssignmentTest, TextIsJudgedWhenTheCellIsLeft) {
  NodalSpringMatrix m;
  // Typed through "-": no "0.0" in between, so "-5" stays -5.
  m.Edit(0, 1, "-");
  EXPECT_EQ(m.Text(0, 1), "-");
  m.Edit(0, 1, "-5");
  EXPECT_EQ(m.Text(1, 0), "-5");
  m.Finish(0, 1);
  // A letter off the diagonal: both cells "0.0"; on the diagonal only its own.
  Type(m, 1, 2, "x");
  EXPECT_EQ(m.Text(1, 2), "0.0");
  EXPECT_EQ(m.Text(2, 1), "0.0");
  Type(m, 3, 4, "2");
  Type(m, 2, 2, "k");
  EXPECT_EQ(m.Text(2, 2), "0.0");
  EXPECT_EQ(m.Text(3, 4), "2");
  std::map<std::string, float> read;
  ASSERT_TRUE(m.Read(read));
  EXPECT_EQ(read, (std::map<std::string, float>{{"Kuxuy", -5}, {"Krxry", 2}}));
}

TEST_F(NodalSpringAssignmentTest, EmptiedDiagonalIsRefusedAndChangesNoNode) {
  nodes[1]->springs = {{"Kux", 1}};
  NodalSpringMatrix m;
  Type(m, 2, 2, "");
  EXPECT_EQ(m.Text(2, 2), "");
  Type(m, 0, 0, "3");
  EXPECT_FALSE(m.Apply(nodes));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value"});
  EXPECT_TRUE(nodes[0]->springs.empty());
  EXPECT_EQ(nodes[1]->springs, (std::map<std::string, float>{{"Kux", 1}}));
}

TEST_F(NodalSpringAssignmentTest, ShowsOneNodeAndRewritesAReversedKey) {
  nodes[0]->springs = {{"Kuyux", 7}, {"Kuz", 1.0f / 3.0f}};
  NodalSpringMatrix m;
  ASSERT_TRUE(m.Show({nodes[0]}));
  EXPECT_EQ(m.Text(0, 1), "7.");
  EXPECT_EQ(m.Text(1, 0), "7.");
  EXPECT_EQ(m.Text(2, 2), "0.333");
  EXPECT_EQ(m.Text(0, 0), "0.0");
  ASSERT_TRUE(m.Apply({nodes[0]}));
  // The shown third is taken back unrounded.
  EXPECT_EQ(nodes[0]->springs, (std::map<std::string, float>{{"Kuxuy", 7}, {"Kuz", 1.0f / 3.0f}}));

  // Several nodes: a term they all lack shows "0.", one they differ in
  // blank; OK as shown leaves every node its own springs.
  EXPECT_FALSE(m.Show(nodes));
  EXPECT_EQ(m.Text(4, 1), "0.");
  EXPECT_EQ(m.Text(0, 1), "");
  EXPECT_EQ(m.Text(1, 0), "");
  ASSERT_TRUE(m.Apply(nodes));
  EXPECT_EQ(nodes[0]->springs, (std::map<std::string, float>{{"Kuxuy", 7}, {"Kuz", 1.0f / 3.0f}}));
  for (const Node* node : {nodes[1], nodes[2]}) EXPECT_FALSE(node->HasSprings());
  // A changed cell reaches every node; the others keep their own, also a
  // blank one the user passed through.
  nodes[1]->springs = {{"Kuz", 2}};
  m.Show(nodes);
  m.Finish(0, 1);
  EXPECT_EQ(m.Text(0, 1), "");
  Type(m, 0, 0, "5");
  ASSERT_TRUE(m.Apply(nodes));
  EXPECT_EQ(nodes[0]->springs, (std::map<std::string, float>{{"Kux", 5}, {"Kuxuy", 7}, {"Kuz", 1.0f / 3.0f}}));
  EXPECT_EQ(nodes[1]->springs, (std::map<std::string, float>{{"Kux", 5}, {"Kuz", 2}}));
  EXPECT_EQ(nodes[2]->springs, (std::map<std::string, float>{{"Kux", 5}}));
}

TEST_F(NodalSpringAssignmentTest, NodeRemovedMeanwhileIsLeftAlone) {
  NodeDB::Instance()->RemoveNode(nodes[2]);
  NodalSpringMatrix m;
  Type(m, 5, 5, "4");
  ASSERT_TRUE(m.Apply(nodes));
  EXPECT_EQ(nodes[0]->springs.at("Krz"), 4);
  EXPECT_FALSE(nodes[2]->HasSprings());
}

}  // namespace
