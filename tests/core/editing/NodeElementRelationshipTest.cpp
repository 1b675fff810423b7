/*
 * Checks how the elements at two coinciding nodes are shared out between them. ShowObservers fills
 * the relation with one row per element and node, toggles change only the rows, and Apply asks the
 * user before it moves the element ends. The fixture's Rows() turns each row into a short text, so
 * that a test can compare the whole table before and after a step and then look at the elements
 * themselves.
 */
#include "editing/NodeElementRelationship.h"

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"

namespace {

// A prime node P at (0, 3, 0) with its secondary node S; a beam and a
// column end at P, a brace at S.
class NodeElementRelationshipTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    NodeDB* nodes = NodeDB::Instance();
    p = nodes->FindOrAddNodeAt(0, 3, 0);
    p->SetName("P");
    // S comes from P, so the two share coordinates. The tests need this, because Apply leaves
    // elements alone when the two nodes lie apart.
    nodes->AddSecondaryNodes({p});
    s = nodes->GetSecondaryNodes().at(0);
    s->SetName("S");
    Node* east = nodes->FindOrAddNodeAt(6, 3, 0);
    Node* below = nodes->FindOrAddNodeAt(0, 0, 0);
    Node* far = nodes->FindOrAddNodeAt(6, 0, 0);
    beam = Line(kBeamColumn, "B1", p, east);
    column = Line(kTruss, "C1", below, p);
    brace = Line(kDamper, "D1", s, far);
  }
  LineElement* Line(ElementType kind, const std::string& name, Node* i, Node* j) {
    auto* e = new LineElement(kind, name, i, j);
    ElementDB::Instance()->AddLineElement(e);
    return e;
  }
  // "Y N" means the element goes to the first node given to ShowObservers, "N Y" to the second. A
  // brace at S therefore starts as "N Y" after ShowObservers(p, s).
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (const auto& r : relation.Rows()) out.push_back(r.type + " " + r.tag + (r.toNode1 ? " Y N" : " N Y"));
    return out;
  }
  Node* p = nullptr;
  Node* s = nullptr;
  LineElement* beam = nullptr;
  LineElement* column = nullptr;
  LineElement* brace = nullptr;
  NodeElementRelationship relation;
};

}  // namespace

TEST_F(NodeElementRelationshipTest, RowsListEachNodesElementsAndTheHeaderSendsThemAllToS) {
  relation.ShowObservers(p, s);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"BeamColumn B1 Y N", "Truss C1 Y N", "Damper/Bilinear Damper D1 N Y"}));
  // Columns 0 and 1 hold type and tag, 2 and 3 the two nodes. The header of column 3 sends each
  // row to the second node, also those that are there already.
  relation.ToggleAll(3);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"BeamColumn B1 N Y", "Truss C1 N Y", "Damper/Bilinear Damper D1 N Y"}));
  ASSERT_TRUE(relation.Apply());
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Do you want to modify these elements?"});
  EXPECT_EQ(beam->GetNodeI(), s);
  EXPECT_EQ(column->GetNodeJ(), s);
  EXPECT_EQ(brace->GetNodeI(), s);
  EXPECT_TRUE(p->LineElements().empty());
  EXPECT_EQ(s->LineElements().size(), 3u);
}

TEST_F(NodeElementRelationshipTest, CellDoubleClicksFlipRowsAndCancelChangesNothing) {
  relation.ShowObservers(p, s);
  relation.ToggleRow(2, 3);  // "Y" in S's column goes to P
  // Clicks on columns 0 and 1, on a row past the end and on a header that is no node column are
  // ignored, so only the first click counts.
  relation.ToggleRow(0, 0);
  relation.ToggleRow(0, 1);
  relation.ToggleRow(9, 2);
  relation.ToggleAll(1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"BeamColumn B1 Y N", "Truss C1 Y N", "Damper/Bilinear Damper D1 Y N"}));
  relation.ToggleRow(1, 2);
  EXPECT_EQ(Rows()[1], "Truss C1 N Y");

  // One scripted answer covers one question: the first Apply is cancelled, the second goes
  // through. The rows outlive the cancel, so the second Apply still moves the brace to P and the
  // column to S.
  user.ScriptAnswers({false});
  EXPECT_FALSE(relation.Apply());
  EXPECT_EQ(brace->GetNodeI(), s);
  ASSERT_TRUE(relation.Apply());
  EXPECT_EQ(brace->GetNodeI(), p);
  EXPECT_EQ(column->GetNodeJ(), s);
  EXPECT_EQ(beam->GetNodeI(), p);
}

TEST_F(NodeElementRelationshipTest, PanelsFollowTheLinesAndAnElementOnBothNodesKeepsThem) {
  NodeDB* nodes = NodeDB::Instance();
  Node* corners[3] = {nodes->FindOrAddNodeAt(6, 3, 0), nodes->FindOrAddNodeAt(6, 6, 0),
                      nodes->FindOrAddNodeAt(0, 6, 0)};
  auto* panel = new PanelElement(kPlaneZ, s, corners[0], corners[1], corners[2]);
  ElementDB::Instance()->panels.push_back(panel);
  // The link ends at both nodes and so gets two rows, one under each node. Sending both rows to P
  // would put its two ends on one node, so Apply leaves it as it is.
  LineElement* link = Line(kBeamColumn, "L1", p, s);

  relation.ShowObservers(p, s);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"BeamColumn B1 Y N", "Truss C1 Y N", "BeamColumn L1 Y N",
                                              "Damper/Bilinear Damper D1 N Y", "BeamColumn L1 N Y",
                                              "Panel " + panel->Name() + " N Y"}));
  relation.ToggleAll(2);
  ASSERT_TRUE(relation.Apply());
  EXPECT_EQ(p->PanelElements(), std::vector<PanelElement*>{panel});
  EXPECT_TRUE(s->PanelElements().empty());
  EXPECT_EQ(brace->GetNodeI(), p);
  EXPECT_EQ(link->GetNodeI(), p);
  EXPECT_EQ(link->GetNodeJ(), s);
}

TEST_F(NodeElementRelationshipTest, NodesApartChangeNothingAndNodesWithoutElementsGiveNoRows) {
  Node* elsewhere = NodeDB::Instance()->FindOrAddNodeAt(6, 3, 0);  // the beam's far end
  relation.ShowObservers(p, elsewhere);
  relation.ToggleAll(3);
  // Apply still returns true here: P and the other node are 6 apart, and moving an end would
  // change the geometry, so the ends stay.
  ASSERT_TRUE(relation.Apply());
  EXPECT_EQ(beam->GetNodeI(), p);
  EXPECT_EQ(beam->GetNodeJ(), elsewhere);
  EXPECT_EQ(column->GetNodeJ(), p);

  Node* lone1 = NodeDB::Instance()->FindOrAddNodeAt(9, 9, 9);
  Node* lone2 = NodeDB::Instance()->FindOrAddNodeAt(8, 9, 9);
  relation.ShowObservers(lone1, lone2);
  EXPECT_TRUE(relation.Rows().empty());
  relation.ToggleAll(2);
  relation.ToggleRow(0, 2);
  EXPECT_TRUE(relation.Rows().empty());
}
