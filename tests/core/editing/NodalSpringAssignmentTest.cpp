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

TEST_F(NodalSpringAssignmentTest, TextIsJudgedAtOkAndAnEmptiedCouplingIsNone) {
  NodalSpringMatrix m;
  // Typed through "-": no "0.0" in between, so "-5" stays -5.
  m.Edit(0, 1, "-");
  EXPECT_EQ(m.Text(0, 1), "-");
  m.Edit(0, 1, "-5");
  EXPECT_EQ(m.Text(1, 0), "-5");
  m.Finish(0, 1);
  // A typo stays as typed in the cell and its mirror, on the diagonal too:
  // it never becomes a 0 that would erase the term.
  Type(m, 1, 2, "1,5");
  EXPECT_EQ(m.Text(1, 2), "1,5");
  EXPECT_EQ(m.Text(2, 1), "1,5");
  Type(m, 2, 2, "k");
  EXPECT_EQ(m.Text(2, 2), "k");
  // An emptied coupling term is no coupling; an emptied diagonal stays empty.
  Type(m, 1, 2, "");
  EXPECT_EQ(m.Text(1, 2), "0.0");
  EXPECT_EQ(m.Text(2, 1), "0.0");
  Type(m, 2, 2, "");
  EXPECT_EQ(m.Text(2, 2), "");
  Type(m, 2, 2, "0");
  Type(m, 3, 4, "2");
  std::map<std::string, float> read;
  ASSERT_TRUE(m.Read(read));
  EXPECT_EQ(read, (std::map<std::string, float>{{"Kuxuy", -5}, {"Krxry", 2}}));
  EXPECT_TRUE(user.entries.empty());
}

// Six nodes with springs of 5000: a term that is no number or that a float
// does not keep is refused by its key before any node changes, whichever
// cell it is in; an emptied diagonal is refused the same way.
TEST_F(NodalSpringAssignmentTest, ATermAFloatDoesNotKeepIsRefusedByItsKeyAndNoNodeChanges) {
  while (nodes.size() < 6) {
    nodes.push_back(NodeDB::Instance()->FindOrAddNodeAt(4.0f * static_cast<float>(nodes.size()), 3, 0));
    nodes.back()->SetName("R" + std::to_string(nodes.size()));
  }
  const std::map<std::string, float> springs = {{"Kux", 5000}, {"Kuy", 5000}, {"Kuxuy", 5000}};
  for (Node* node : nodes) node->springs = springs;
  const std::string tiny = "is too small: a number other than 0 must be at least 1.17549e-38 in size.";
  struct Case {
    int row, column;
    const char* typed;
    std::string refusal;  // after "Invalid Value: the term "
  };
  const Case cases[] = {
      {0, 0, "1,5", "Kux \"1,5\" is not a number."},
      {0, 1, "1e308", "Kuxuy \"1e308\" is too large: at most 3.40282e+38."},
      {1, 1, "-1e39", "Kuy \"-1e39\" is too large: at most 3.40282e+38."},
      {0, 1, "1e-50", "Kuxuy \"1e-50\" " + tiny},
      {4, 5, "-1e-40", "Kryrz \"-1e-40\" " + tiny},
      {2, 2, "nan", "Kuz \"nan\" is not a finite number."},
      {3, 5, "inf", "Krxrz \"inf\" is not a finite number."},
      {1, 1, "", "Kuy is empty."},
      {5, 5, "1e400", "Krz \"1e400\" is too large to hold."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    user.Reset();
    NodalSpringMatrix m;
    ASSERT_FALSE(m.Show(nodes));
    EXPECT_EQ(m.Text(0, 0), "5000.");
    // Another term typed first, which must not be stored either.
    Type(m, 2, 2, "7");
    Type(m, c.row, c.column, c.typed);
    EXPECT_FALSE(m.Apply(nodes));
    EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value: the term " + c.refusal});
    for (const Node* node : nodes) EXPECT_EQ(node->springs, springs) << node->Name();
  }
  // The smallest and largest a float keeps are taken, and so is -0.
  NodalSpringMatrix m;
  m.Show(nodes);
  Type(m, 0, 0, "1.2e-38");
  Type(m, 0, 1, "3.4e38");
  Type(m, 1, 1, "-0");
  user.Reset();
  ASSERT_TRUE(m.Apply(nodes));
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(nodes[5]->springs, (std::map<std::string, float>{{"Kux", 1.2e-38f}, {"Kuxuy", 3.4e38f}}));
}

TEST_F(NodalSpringAssignmentTest, EmptiedDiagonalIsRefusedAndChangesNoNode) {
  nodes[1]->springs = {{"Kux", 1}};
  NodalSpringMatrix m;
  Type(m, 2, 2, "");
  EXPECT_EQ(m.Text(2, 2), "");
  Type(m, 0, 0, "3");
  EXPECT_FALSE(m.Apply(nodes));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value: the term Kuz is empty."});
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
