/*
 * Checks how six nodal masses are shown in text fields and applied back to one node or several.
 * ShowNodalMass fills the fields, a test may retype one, and ApplyNodalMass stores them in the
 * nodes' mass vectors; the written model text shows whether a Mass line results.
 */
#include "editing/NodalMassAssignment.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EditingFixture.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

class NodalMassAssignmentTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    for (int i = 0; i < 3; ++i) {
      nodes.push_back(NodeDB::Instance()->FindOrAddNodeAt(4.0f * i, 0, 0));
      nodes.back()->SetName("N" + std::to_string(i + 1));
    }
  }
  static NodalLoadFields Fields(std::array<const char*, 6> texts) {
    NodalLoadFields fields;
    for (int i = 0; i < 6; ++i) fields[i].SetText(texts[i]);
    return fields;
  }
  std::string MassLine() {
    std::ostringstream os;
    NodeDB::Instance()->Write(os);
    const std::string text = os.str();
    // Cuts out N1's line without its newline; an empty string means that no such line was written.
    const std::size_t at = text.find("Mass  N1 ");
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
  }
  std::vector<Node*> nodes;
};

TEST_F(NodalMassAssignmentTest, WritesSixValuesOrNoMass) {
  ASSERT_TRUE(ApplyNodalMass({nodes[0]}, Fields({"0", "", "0", "0", "0", "3"})));
  EXPECT_EQ(MassLine(), "Mass  N1 0 0 0 0 0 3 ");
  // Empty, "0" and "0." count alike as zero, and six zeros remove the mass set above.
  ASSERT_TRUE(ApplyNodalMass({nodes[0]}, Fields({"0", "", "0", "0.", "", "0"})));
  EXPECT_FALSE(nodes[0]->HasMass());
  EXPECT_EQ(MassLine(), "");
}

TEST_F(NodalMassAssignmentTest, BadValueChangesNoNode) {
  nodes[1]->mass = {1, 1, 1, 0, 0, 0};
  EXPECT_FALSE(ApplyNodalMass(nodes, Fields({"2", "x", "2", "0", "0", "0"})));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value: the mass UY \"x\" is not a number."});
  // The first node and the value 2 come before the bad "x", so storing while still reading would
  // show here.
  EXPECT_FALSE(nodes[0]->HasMass());
  EXPECT_EQ(nodes[1]->mass, (std::vector<double>{1, 1, 1, 0, 0, 0}));
}

TEST_F(NodalMassAssignmentTest, ShowsOneNodesMassesUnrounded) {
  NodalLoadFields fields;
  EXPECT_FALSE(ShowNodalMass({nodes[0]}, fields));
  EXPECT_EQ(fields[3].Text(), "0.");
  nodes[0]->mass = {1.5, 0, 0, 0, 0, 0.123456789};
  // Several nodes: blank where they differ, and left so, each keeps its own.
  EXPECT_FALSE(ShowNodalMass(nodes, fields));
  EXPECT_EQ(fields[0].Text(), "");
  EXPECT_EQ(fields[1].Text(), "0.");
  nodes[1]->mass = {2, 2, 2, 0, 0, 0};
  ShowNodalMass(nodes, fields);
  // Only this field is typed, so 7 reaches the three nodes. The blank first field leaves them
  // their own 1.5, 2 and 0.
  fields[2].SetText("7");
  ASSERT_TRUE(ApplyNodalMass(nodes, fields));
  EXPECT_EQ(nodes[0]->mass, (std::vector<double>{1.5, 0, 7, 0, 0, 0.123456789}));
  EXPECT_EQ(nodes[1]->mass, (std::vector<double>{2, 2, 7, 0, 0, 0}));
  EXPECT_EQ(nodes[2]->mass, (std::vector<double>{0, 0, 7, 0, 0, 0}));
  ASSERT_TRUE(ShowNodalMass({nodes[0]}, fields));
  EXPECT_EQ(fields[0].Text(), "1.5");
  ASSERT_TRUE(ApplyNodalMass({nodes[0]}, fields));
  // Showing and applying without an edit must not round the mass.
  EXPECT_EQ(nodes[0]->mass[5], 0.123456789);
}

}  // namespace
