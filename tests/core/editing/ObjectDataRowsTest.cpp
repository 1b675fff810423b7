/*
 * Checks the texts shown for a node or an area when its data are listed. NodeDataOf and AreaDataOf
 * build a fresh set of rows from the model at each call, so the tests change the object and ask
 * again. Looking at the data must not alter the model, which the load test checks for an unknown
 * load case. Numbers are shown with a decimal point even when whole, as in "2.".
 */
#include "editing/ObjectDataRows.h"

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "model/AREA.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/LoadCaseFactory.h"

namespace {

class ObjectDataRowsTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    node = NodeDB::Instance()->FindOrAddNodeAt(1.5f, 0, 2.25f);
  }
  // Builds the rows anew at each call, so it reflects the springs the node has at that moment.
  std::vector<std::string> SpringKeys() {
    std::vector<std::string> keys;
    for (const DataRow& row : NodeDataOf(*node, *NodeDB::Instance()).springs) keys.push_back(row.first);
    return keys;
  }
  Node* node = nullptr;
};

TEST_F(ObjectDataRowsTest, NodeIdentificationLocationAndMass) {
  // A node without a name is shown as "Unnamed"; the stored name is not what the row repeats here.
  node->SetName("");
  node->number = 17;
  NodeDataRows rows = NodeDataOf(*node, *NodeDB::Instance());
  EXPECT_EQ(rows.tag, "Unnamed");
  EXPECT_EQ(rows.idNumber, "17");
  EXPECT_EQ(rows.location, (std::array<std::string, 3>{"1.5", "0.", "2.25"}));
  for (const std::string& m : rows.masses) EXPECT_EQ(m, "0.");
  node->mass = {2, 0, 0, 0, 0, 0.5};
  rows = NodeDataOf(*node, *NodeDB::Instance());
  EXPECT_EQ(rows.masses[0], "2.");
  EXPECT_EQ(rows.masses[5], "0.5");
}

TEST_F(ObjectDataRowsTest, EveryCouplingSpringGetsARowAfterTheDiagonal) {
  const std::vector<std::string> diagonal{"Kux", "Kuy", "Kuz", "Krx", "Kry", "Krz"};
  // One spring is enough to get the six diagonal rows. Kuz is at index 2 and shows its 3, the five
  // without a spring show "0.".
  node->springs = {{"Kuz", 3}};
  NodeDataRows rows = NodeDataOf(*node, *NodeDB::Instance());
  EXPECT_EQ(SpringKeys(), diagonal);
  EXPECT_EQ(rows.springs[2].second, "3.");
  EXPECT_EQ(rows.springs[0].second, "0.");

  node->springs = {{"Kux", 1}, {"Kuy", 1}, {"Kuz", 1}, {"Krx", 1}, {"Kry", 1}, {"Krz", 1}, {"Kuxuy", 7}};
  std::vector<std::string> seven = diagonal;
  seven.push_back("Kuxuy");
  EXPECT_EQ(SpringKeys(), seven);

  // Three springs of which two couple: eight rows, none hidden.
  node->springs = {{"Kuz", 1}, {"Kuxuy", 2}, {"Kuyuz", 3}};
  std::vector<std::string> eight = diagonal;
  eight.insert(eight.end(), {"Kuxuy", "Kuyuz"});
  EXPECT_EQ(SpringKeys(), eight);
  EXPECT_EQ(NodeDataOf(*node, *NodeDB::Instance()).springs.back().second, "3.");
}

TEST_F(ObjectDataRowsTest, LoadsByCaseAndNothingMadeForAnUnknownCase) {
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  // LL is set before DL, yet the list must give DL first, so it does not follow the order of
  // entry.
  node->SetNodalLoad(cases->GetLoadCase("LL"), {0, -4, 0, 0, 0, 0});
  node->SetNodalLoad(cases->GetLoadCase("DL"), {1, 2, 3, 0, 0, 0});
  EXPECT_EQ(NodeDataOf(*node, *NodeDB::Instance()).loadCases, (std::vector<std::string>{"DL", "LL"}));
  EXPECT_EQ(NodeLoadTexts(*node, "DL"), (std::array<std::string, 6>{"1.", "2.", "3.", "0.", "0.", "0."}));
  // An unknown case gives six empty texts, not "0.", which would look like a load of zero. The
  // next two checks make sure that asking created neither a load on the node nor a load case.
  EXPECT_EQ(NodeLoadTexts(*node, "XX"), (std::array<std::string, 6>{}));
  EXPECT_EQ(node->nodalLoads.size(), 2u);
  EXPECT_FALSE(cases->HasLoadCase("XX"));
}

TEST_F(ObjectDataRowsTest, RestraintsShowLinksOnlyToNodesThatExist) {
  Node* n4 = NodeDB::Instance()->FindOrAddNodeAt(9, 0, 0);
  n4->SetName("N4");
  node->dofCodes = {-1, kLinkedDof, kLinkedDof, 0, 0, 0};
  node->SetLinkName(1, "N4");
  node->SetLinkName(2, "GONE");
  const NodeRestraintChoice shown = NodeDataOf(*node, *NodeDB::Instance()).restraint;
  // The kinds are 2 for restrained, 1 for linked and 0 for active. Index 2 is linked to a name no
  // node has and therefore shows as active, with an empty link.
  EXPECT_EQ(shown.kinds, (std::array<int, 6>{2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(shown.links[1], "N4");
  EXPECT_EQ(shown.links[2], "");
}

TEST_F(ObjectDataRowsTest, AreaLocationAndLoads) {
  NodeDB* nodes = NodeDB::Instance();
  Node* c[4] = {nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(6, 3, 0), nodes->FindOrAddNodeAt(6, 3, 4),
                nodes->FindOrAddNodeAt(0, 3, 4)};
  c[0]->SetName("N1");
  // The area is a local and is not handed to ElementDB, while its corner nodes belong to the store
  // and outlive it. ReleaseAll at the end has to run before it goes out of scope.
  AREA area("A_1", c[0], c[1], c[2], c[3]);
  const auto& labels = AreaLocationLabels();
  EXPECT_STREQ(labels[0], "[1] Area");
  EXPECT_STREQ(labels[19], "       End L Node Z");
  AreaDataRows rows = AreaDataOf(area);
  // The first four entries are the area, 6 * 4 = 24, and the centre (3, 3, 2). Then each corner
  // takes four, its name and X, Y, Z: index 4 is the first name, index 9 the second corner's X,
  // and index 19 the last Z.
  EXPECT_EQ(rows.location[0], "24.");
  EXPECT_EQ(rows.location[1], "3.");
  EXPECT_EQ(rows.location[2], "3.");
  EXPECT_EQ(rows.location[3], "2.");
  EXPECT_EQ(rows.location[4], "N1");
  EXPECT_EQ(rows.location[9], "6.");
  EXPECT_FALSE(rows.loadHeader);
  // Without loads there is still one row, an empty one, and no header.
  EXPECT_EQ(rows.loads, std::vector<DataRow>(1));

  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  area.SetLoad(cases->GetLoadCase("LL"), 1.5f);
  area.SetLoad(cases->GetLoadCase("DL"), 2);
  rows = AreaDataOf(area);
  EXPECT_TRUE(rows.loadHeader);
  // With loads the header is itself the first row, and the cases follow with DL before LL although
  // LL was set first.
  EXPECT_EQ(rows.loads, (std::vector<DataRow>{{"Load Case", "Value"}, {"DL", "2."}, {"LL", "1.5"}}));
  area.ReleaseAll();
}

}  // namespace
