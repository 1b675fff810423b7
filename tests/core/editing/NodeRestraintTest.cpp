/*
 * Checks how a choice for a node's six directions becomes codes on the node, a "DOF" line in the
 * project file and a choice to show again. A code is -1 for restrained, 0 for active and
 * kLinkedDof for a direction tied to another node, whose name is kept beside the code. The tests
 * apply a choice, then read either the codes or the written line, and the fixture's user records
 * the notices a refusal gives.
 */
#include "editing/NodeRestraint.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EditingFixture.h"
#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

// Three named nodes stand 4 apart on the X axis. N4 and N40 share a beginning on purpose, so that
// a search by name which stops too early would show up.
class NodeRestraintTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    nodes = NodeDB::Instance();
    n1 = Named(0, "N1");
    n4 = Named(4, "N4");
    n40 = Named(8, "N40");
  }
  Node* Named(float x, const char* name) {
    Node* n = nodes->FindOrAddNodeAt(x, 0, 0);
    n->SetName(name);
    return n;
  }
  // The node's "DOF" line as the project file writes it, or "".
  std::string DofLine(const std::string& name) {
    std::ostringstream os;
    nodes->Write(os);
    const std::string text = os.str();
    // The blank after the name keeps "N4" from matching the line of "N40".
    const std::string key = "DOF  " + name + ' ';
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return {};
    // The newline is cut off but the trailing blank stays, which is why the expected lines end in
    // a blank.
    return text.substr(at, text.find('\n', at) - at);
  }
  NodeDB* nodes = nullptr;
  Node* n1 = nullptr;
  Node* n4 = nullptr;
  Node* n40 = nullptr;
};

TEST_F(NodeRestraintTest, FastSetsWriteTheirDofLines) {
  const struct {
    RestraintFastSet button;
    const char* line;
  } cases[] = {
      {RestraintFastSet::kFixed, "DOF  N1 -1 -1 -1 -1 -1 -1 "},
      {RestraintFastSet::kPin, "DOF  N1 -1 -1 -1 0 0 0 "},
      {RestraintFastSet::kRoller, "DOF  N1 0 -1 0 0 0 0 "},
      {RestraintFastSet::kFree, ""},
  };
  // The cases run on the same node, so each set has to replace the one before it. Free comes last:
  // its empty result shows that the roller's line is gone, not that none was written yet.
  for (const auto& c : cases) {
    ASSERT_TRUE(ApplyNodeRestraint({n1}, FastSetRestraint(c.button)));
    EXPECT_EQ(DofLine("N1"), c.line);
  }
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(NodeRestraintTest, IdenticalToWritesLinksAndEmptyTextIsFree) {
  NodeRestraintChoice choice;
  choice.kinds.fill(NodeRestraintChoice::kIdenticalTo);
  choice.links.fill("N4");
  ASSERT_TRUE(ApplyNodeRestraint({n40}, choice));
  EXPECT_EQ(DofLine("N40"), "DOF  N40 N4  N4 N4 N4 N4 N4 ");
  EXPECT_EQ(n40->LinkName(3), "N4");

  // Empty link text turns the directions active and clears the stored names too. With six active
  // directions the node has no DOF line at all.
  choice.links.fill("");
  ASSERT_TRUE(ApplyNodeRestraint({n40}, choice));
  EXPECT_EQ(DofLine("N40"), "");
  EXPECT_EQ(n40->LinkName(0), "");
}

TEST_F(NodeRestraintTest, UnwritableLinkTextChangesNothing) {
  // The pin gives the node a line that differs from a free one, so a refused choice that was
  // stored in part would be noticed below.
  ASSERT_TRUE(ApplyNodeRestraint({n1}, FastSetRestraint(RestraintFastSet::kPin)));
  // Blanks, tabs and commas would split the name in the file, and "0" is what the line writes for
  // an active direction.
  for (const char* bad : {"N 4", "N,4", "0", "<N4", "N\t4"}) {
    NodeRestraintChoice choice;
    choice.kinds[2] = NodeRestraintChoice::kIdenticalTo;
    choice.links[2] = bad;
    user.Reset();
    EXPECT_FALSE(ApplyNodeRestraint({n1}, choice)) << bad;
    EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Tag!"}) << bad;
    EXPECT_EQ(DofLine("N1"), "DOF  N1 -1 -1 -1 0 0 0 ") << bad;
  }
}

TEST_F(NodeRestraintTest, ShowsCodesAndOnlyLinksToExistingNodes) {
  nodes->AddSecondaryNodes({n4});
  Node* secondary = nodes->GetSecondaryNodes().at(0);
  // Index 1 links to a prime node, 2 to a name no node has, 3 to a secondary node and 5 to an
  // empty name. Only 1 and 3 come back as links, the other two show as active.
  n1->dofCodes = {-1, kLinkedDof, kLinkedDof, kLinkedDof, 0, kLinkedDof};
  n1->SetLinkName(1, "N4");
  n1->SetLinkName(2, "Gone");
  n1->SetLinkName(3, secondary->Name());
  // Index 5: linked with an empty name.
  const NodeRestraintChoice shown = ShowNodeRestraint(*n1, *nodes);
  using C = NodeRestraintChoice;
  EXPECT_EQ(shown.kinds, (std::array<int, 6>{C::kRestrained, C::kIdenticalTo, C::kActive, C::kIdenticalTo,
                                              C::kActive, C::kActive}));
  EXPECT_EQ(shown.links[1], "N4");
  EXPECT_EQ(shown.links[2], "");
  EXPECT_EQ(shown.links[3], secondary->Name());
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(NodeRestraintTest, SeveralNodesGetOneChoiceAndRemovedNodesNone) {
  // The pointer to the removed node is still in the list that goes to ApplyNodeRestraint. It must
  // be skipped while the nodes around it get the choice, so its codes stay at six zeros.
  nodes->RemoveNode(n4);
  ASSERT_TRUE(ApplyNodeRestraint({n1, n4, n40}, FastSetRestraint(RestraintFastSet::kFixed)));
  EXPECT_EQ(n1->dofCodes, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(n40->dofCodes, n1->dofCodes);
  EXPECT_EQ(n4->dofCodes, (std::array<int, 6>{}));
  EXPECT_NE(n1->supportFlag, 0);
}

// Nodes that differ show no choice in those groups; OK leaves a group as
// shown alone and changes only the groups the user changed.
TEST_F(NodeRestraintTest, GroupsLeftAsShownKeepEachNodesOwn) {
  n1->dofCodes = {-1, -1, -1, -1, -1, -1};
  n4->dofCodes = {-1, -1, -1, 0, 0, 0};
  n40->dofCodes[0] = kLinkedDof;
  n40->SetLinkName(0, "N99");  // no such node: shown "Active", still kept
  // Both nodes have -1 in groups 0 to 2, which shows as restrained. In groups 3 to 5 it is -1
  // against 0, which shows as mixed.
  const NodeRestraintChoice shown = ShowNodeRestraints({n1, n4}, *nodes);
  constexpr int M = NodeRestraintChoice::kMixed;
  constexpr int R = NodeRestraintChoice::kRestrained;
  EXPECT_EQ(shown.kinds, (std::array<int, 6>{R, R, R, M, M, M}));
  // The third argument is the choice as it was shown. A group equal in both is skipped, so mixed
  // groups keep -1 on N1 and 0 on N4.
  ASSERT_TRUE(ApplyNodeRestraint({n1, n4}, shown, shown));
  EXPECT_EQ(n1->dofCodes, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(n4->dofCodes, (std::array<int, 6>{-1, -1, -1, 0, 0, 0}));
  // The link to N99 shows as active. Without the comparison with the shown choice, a plain OK
  // would store 0 and lose the link.
  const NodeRestraintChoice linked = ShowNodeRestraints({n40}, *nodes);
  ASSERT_TRUE(ApplyNodeRestraint({n40}, linked, linked));
  EXPECT_EQ(n40->dofCodes[0], kLinkedDof);
  EXPECT_EQ(n40->LinkName(0), "N99");
  // The user frees UY and chooses "Restrained" for RZ.
  NodeRestraintChoice typed = shown;
  typed.kinds[1] = NodeRestraintChoice::kActive;
  typed.kinds[5] = R;
  ASSERT_TRUE(ApplyNodeRestraint({n1, n4}, typed, shown));
  // Only groups 1 and 5 differ from what was shown. N4 goes from -1 -1 -1 0 0 0 to -1 0 -1 0 0 -1,
  // and its groups 3 and 4 stay apart from N1's.
  EXPECT_EQ(n1->dofCodes, (std::array<int, 6>{-1, 0, -1, -1, -1, -1}));
  EXPECT_EQ(n4->dofCodes, (std::array<int, 6>{-1, 0, -1, 0, 0, -1}));
}

}  // namespace
