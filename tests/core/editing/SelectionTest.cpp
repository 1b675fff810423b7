/*
 * Checks how a Selection words its summary, empties its lists, derives the in-plane lists from the
 * whole ones and merges picks, and how DiaphragmNodeFilter narrows selected nodes to diaphragm
 * candidates. The model lives in singletons (ElementDB, NodeDB, GridDB, ConstraintDB), so the grid
 * and the view set before a call decide what counts as in plane. Picks arrive as names, which
 * MergePick turns into objects of the model before it updates the whole lists and then the
 * in-plane ones.
 */
#include "editing/Selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditingFixture.h"
#include "editing/DiaphragmNodeFilter.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"

class SelectionTest : public EditingFixture {
 protected:
  // Puts a vertical line from (x, 0, 0) to (x, 3, 0) into the model. Trusses and dampers are filed
  // in columns too, so that list holds the elements in creation order. The view is left on
  // kPlaneZ, 1: a test that needs another plane must set it after its last call here.
  LineElement* Line(ElementType kind, float x) {
    ElementDB::Instance()->SetView(kPlaneZ, 1);
    auto* e = new LineElement(kind, x, 0, 0, x, 3, 0);
    ElementDB::Instance()->columns.push_back(e);
    return e;
  }
};

TEST_F(SelectionTest, SummaryCountsKindsInOrderWithSingularAndPlural) {
  Selection s;
  EXPECT_EQ(s.Summary(), "");

  LineElement* bc1 = Line(kBeamColumn, 0);
  LineElement* bc2 = Line(kBeamColumn, 1);
  LineElement* truss = Line(kTruss, 2);
  LineElement* damper = Line(kDamper, 3);

  s.whole.lineElements = {bc1};
  EXPECT_EQ(s.Summary(), "1 BeamColumn selected");

  // The truss is first in the list but second in the text: the order goes by kind, not by list
  // position.
  s.whole.lineElements = {truss, bc1, bc2};
  s.whole.nodes = {bc1->GetNodeI(), bc1->GetNodeJ(), bc2->GetNodeI()};
  EXPECT_EQ(s.Summary(), "2 BeamColumns, 1 Truss, 3 Nodes selected");

  s.whole.lineElements = {damper};
  s.whole.nodes.clear();
  s.whole.areas = {nullptr, nullptr};  // only counted
  EXPECT_EQ(s.Summary(), "1 Damper, 2 Areas selected");

  s.whole.areas.clear();
  // The list a node sits in decides its label: this same node was counted under Nodes above.
  s.whole.secondaryNodes = {bc1->GetNodeI()};
  EXPECT_EQ(s.Summary(), "1 Damper, 1 Secondary Node selected");
}

TEST_F(SelectionTest, DeselectAllEmptiesPairsButDeselectKeepsThem) {
  LineElement* e = Line(kBeamColumn, 0);
  Selection s;
  s.whole.lineElements = {e};
  s.inPlane.nodes = {e->GetNodeI()};
  s.nodePairs = {{e->GetNodeI(), e->GetNodeJ()}};

  // ClearLists leaves nodePairs alone, so a caller that wants the pairs gone as well needs
  // DeselectAll.
  s.ClearLists();
  EXPECT_TRUE(s.whole.Empty());
  EXPECT_TRUE(s.inPlane.Empty());
  EXPECT_EQ(s.nodePairs.size(), 1u);

  s.whole.lineElements = {e};
  s.DeselectAll();
  EXPECT_TRUE(s.whole.Empty());
  EXPECT_TRUE(s.nodePairs.empty());
}

TEST_F(SelectionTest, PlaneSelectionKeepsWholeOrderAndOnlyInPlaneMembers) {
  // Two spans of 5 in X give grid lines at 0, 5 and 10. SetView counts them from 1, hence index 3
  // for X = 10.
  GridDB::Instance()->SetXZGrid(2, 5, 1, 5);
  LineElement* a = Line(kBeamColumn, 10);
  LineElement* b = Line(kBeamColumn, 0);
  Selection s;
  s.whole.lineElements = {a, b};
  s.whole.nodes = {a->GetNodeI(), b->GetNodeI()};
  ElementDB::Instance()->SetView(kPlaneX, 1);  // X = 0
  s.UpdatePlaneSelection();
  EXPECT_EQ(s.inPlane.lineElements, std::vector<LineElement*>{b});
  EXPECT_EQ(s.inPlane.nodes, std::vector<Node*>{b->GetNodeI()});
  ElementDB::Instance()->SetView(kPlaneX, 3);  // X = 10
  // The in-plane lists are rebuilt from the whole ones, not added to: b goes and a comes although
  // whole has not changed.
  s.UpdatePlaneSelection();
  EXPECT_EQ(s.inPlane.lineElements, std::vector<LineElement*>{a});
}

TEST_F(SelectionTest, DiaphragmCandidatesLeaveOutConstrainedNodes) {
  GridDB::Instance()->SetXZGrid(1, 6, 1, 6);
  GridDB::Instance()->SetStoryGrid(1, 3, 3);
  ElementDB::Instance()->SetView(kPlaneStory, 2);
  NodeDB* nodes = NodeDB::Instance();
  Node* n1 = nodes->AddNode(0, 3, 0);
  Node* n2 = nodes->AddNode(6, 3, 0);
  Node* n3 = nodes->AddNode(6, 3, 6);
  // The view is set again now that the nodes exist. They stand at X = 0 and X = 6, which makes the
  // two distinct values.
  ElementDB::Instance()->SetView(kPlaneStory, 2);
  EXPECT_TRUE(DiaphragmNodeFilter::PlaneHasTwoDistinctX());

  Constraint* c = new Constraint("D1");
  ConstraintDB::Instance()->AddConstraint(c);
  n2->SetConstraint(c);
  std::vector<Node*> candidates{n3, n2, n1};
  DiaphragmNodeFilter::RemoveConstrained(candidates);
  // The filter works in place and keeps the order of the nodes that remain.
  EXPECT_EQ(candidates, (std::vector<Node*>{n3, n1}));
  n2->ReleaseConstraint();
}

// A diaphragm is refused before its dialog: with no node of the story
// selected, with only constrained ones, and on a story whose nodes all
// stand at one X. The candidates stay as they came when refused.
TEST_F(SelectionTest, DiaphragmCandidatesSayWhyNoneIsLeft) {
  GridDB::Instance()->SetXZGrid(1, 6, 1, 6);
  GridDB::Instance()->SetStoryGrid(1, 3, 3);
  ElementDB::Instance()->SetView(kPlaneStory, 2);
  NodeDB* nodes = NodeDB::Instance();
  // Both nodes stand at X = 0 and differ in Z only, so the story has a single X.
  Node* n1 = nodes->AddNode(0, 3, 0);
  Node* n2 = nodes->AddNode(0, 3, 6);
  ElementDB::Instance()->SetView(kPlaneStory, 2);
  Constraint* c = new Constraint("D1");
  ConstraintDB::Instance()->AddConstraint(c);
  n2->SetConstraint(c);
  const std::string refused = "No constraint was assigned: ";
  struct Case {
    std::vector<Node*> selected;
    std::string notice;
  };
  // All rows run on the story with one X, so the first two also show that an empty or fully
  // constrained selection is reported ahead of the X rule. The last row needs the free n1 to get
  // as far as that rule.
  const Case cases[] = {
      {{}, refused + "select the nodes of the story plane first (no node of the plane selected)."},
      {{n2}, refused + "every selected node of the plane already belongs to a constraint."},
      {{n1, n2},
       refused + "the nodes of this story plane all stand at one X coordinate, and a rigid diaphragm spans a floor."},
  };
  for (const Case& k : cases) {
    user.Reset();
    // A copy, since KeepCandidates may change the list it is given.
    std::vector<Node*> candidates = k.selected;
    EXPECT_FALSE(DiaphragmNodeFilter::KeepCandidates(candidates));
    EXPECT_EQ(user.Notices(), std::vector<std::string>{k.notice});
  }
  // A node at another X: the unconstrained node is the candidate.
  nodes->AddNode(6, 3, 0);
  ElementDB::Instance()->SetView(kPlaneStory, 2);
  user.Reset();
  // Both candidates still stand at X = 0. The new node at X = 6 is not selected, yet it satisfies
  // the rule: the nodes of the plane count, not the selected ones.
  std::vector<Node*> candidates{n2, n1};
  EXPECT_TRUE(DiaphragmNodeFilter::KeepCandidates(candidates));
  EXPECT_EQ(candidates, std::vector<Node*>{n1});
  EXPECT_TRUE(user.Notices().empty());
  n2->ReleaseConstraint();
}

// ---------------------------------------------------------------------------
// Merging picks

namespace {

// Builds a pick keyed 1, 2, 3 in argument order: {e3, e1, e2} gives 1 for e3, 2 for e1 and 3 for
// e2. A test can thus pick in another order than that of creation.
Selection::PickedNames PickedLines(std::initializer_list<const LineElement*> elements) {
  Selection::PickedNames picked;
  int counter = 0;
  for (const LineElement* e : elements) picked.lineElements[++counter] = e->Name();
  return picked;
}

}  // namespace

TEST_F(SelectionTest, PointPickTogglesEachPickedObjectAndRubberBandOnlyAdds) {
  LineElement* e1 = Line(kBeamColumn, 0);
  LineElement* e2 = Line(kBeamColumn, 1);
  LineElement* e3 = Line(kBeamColumn, 2);
  Selection s;
  s.whole.lineElements = {e1};

  // The second argument tells a point pick (true), which toggles, from a rubber band (false),
  // which adds.
  s.MergePick(PickedLines({e1}), true);
  EXPECT_TRUE(s.whole.lineElements.empty());
  s.MergePick(PickedLines({e1}), true);
  EXPECT_EQ(s.whole.lineElements, std::vector<LineElement*>{e1});

  // One pick under which a selected and an unselected element lie.
  s.MergePick(PickedLines({e1, e2}), true);
  EXPECT_EQ(s.whole.lineElements, std::vector<LineElement*>{e2});

  // e2 is already selected: the band neither drops it nor enters it twice.
  s.MergePick(PickedLines({e2, e3}), false);
  EXPECT_EQ(s.whole.lineElements, (std::vector<LineElement*>{e2, e3}));

  // Nodes merge the same way; a name nobody bears is skipped.
  Selection::PickedNames nodes;
  nodes.nodes = {{1, e1->GetNodeI()->Name()}, {2, "no such node"}};
  s.MergePick(nodes, false);
  EXPECT_EQ(s.whole.nodes, std::vector<Node*>{e1->GetNodeI()});
  EXPECT_EQ(s.whole.lineElements, (std::vector<LineElement*>{e2, e3}));
}

TEST_F(SelectionTest, MergedListsComeOutInCreationOrder) {
  LineElement* e1 = Line(kBeamColumn, 0);
  LineElement* e2 = Line(kTruss, 1);
  LineElement* e3 = Line(kDamper, 2);
  for (int run = 0; run < 3; ++run) {
    Selection s;
    s.MergePick(PickedLines({e3, e1, e2}), false);
    EXPECT_EQ(s.whole.lineElements, (std::vector<LineElement*>{e1, e2, e3}));
    // The list is set out of order by hand, so the merge has to sort the elements already there as
    // well as the new one.
    s.whole.lineElements = {e3, e1};
    s.MergePick(PickedLines({e2}), true);
    EXPECT_EQ(s.whole.lineElements, (std::vector<LineElement*>{e1, e2, e3}));
  }
}

TEST_F(SelectionTest, PicksNeverTouchSecondaryNodes) {
  ElementDB::Instance()->SetView(kPlaneZ, 1);
  LineElement* e = Line(kBeamColumn, 0);
  ElementDB::Instance()->SetView(kPlaneZ, 1);
  Node* secondary = NodeDB::Instance()->AddSecondaryNodes({e->GetNodeI()});
  ASSERT_NE(secondary, nullptr);
  Selection s;
  s.whole.secondaryNodes = {secondary};

  Selection::PickedNames picked;
  picked.nodes = {{1, secondary->Name()}, {2, e->GetNodeJ()->Name()}};
  // Both modes are tried, since a toggle could drop the selected secondary node and a band could
  // enter it among the ordinary nodes. The in-plane list is filled by MergePick itself.
  for (bool point : {true, false, true}) {
    s.MergePick(picked, point);
    EXPECT_EQ(s.whole.secondaryNodes, std::vector<Node*>{secondary});
    EXPECT_EQ(s.inPlane.secondaryNodes, std::vector<Node*>{secondary});
    for (const Node* n : s.whole.nodes) EXPECT_NE(n, secondary);
  }
}

TEST_F(SelectionTest, ElementPickedOutsideThePlaneIsInTheWholeListOnlyUntilCommitted) {
  GridDB::Instance()->SetXZGrid(2, 5, 1, 5);
  LineElement* inside = Line(kBeamColumn, 0);
  LineElement* outside = Line(kBeamColumn, 10);
  ElementDB::Instance()->SetView(kPlaneX, 1);  // X = 0
  Selection s;
  s.MergePick(PickedLines({outside, inside}), false);
  EXPECT_EQ(s.whole.lineElements, (std::vector<LineElement*>{inside, outside}));
  EXPECT_EQ(s.inPlane.lineElements, std::vector<LineElement*>{inside});

  // Committing copies the in-plane selection back over the whole one, so the element at X = 10 is
  // dropped.
  s.CommitPlaneSelection();
  EXPECT_EQ(s.whole.lineElements, std::vector<LineElement*>{inside});
  EXPECT_EQ(s.whole.lineElements, s.inPlane.lineElements);
}
