// Commands that make nothing say why: Add AREA without four corner nodes
// that enclose a plan area, the constraint assignment without a constraint
// to take nodes, and a search that selects nothing. A search for a level
// finds it by the number the file and the plane caption show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditActionSupport.h"
#include "EditingFixture.h"
#include "editing/ConstraintAssignment.h"
#include "editing/NodeAndAreaActions.h"
#include "editing/Selection.h"
#include "editing/SelectionSearch.h"
#include "model/AREA.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "support/GeneratedFrame.h"
#include "util/NumberText.h"

namespace {

using Texts = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Add AREA

// Three bays of 6 along X and one of 4 along Z on the stories Y = 3 and 6;
// the story plane Y = 3 is the working plane.
class AddAreaRefusalTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    GridDB::Instance()->SetXZGrid(3, 6, 1, 4);
    GridDB::Instance()->SetStoryGrid(2, 3, 3);
    ElementDB::Instance()->SetView(kPlaneStory, 2);
  }
  static Node* At(float x, float y, float z) { return NodeDB::Instance()->FindOrAddNodeAt(x, y, z); }

  Selection selection;
  RecordingEditHost host;
};

TEST_F(AddAreaRefusalTest, EachRefusalSaysWhyAndKeepsTheSelection) {
  const std::string select = "No AREA was added: select the four corner nodes in the plane view first (";
  struct Case {
    const char* what;
    int viewType;
    std::vector<Node*> nodes;
    std::string notice;  // empty: the AREA is added
  };
  const Case cases[] = {
      {"no node", kPlaneStory, {}, select + "no node selected)."},
      {"one node", kPlaneStory, {At(0, 3, 0)}, select + "1 node selected)."},
      {"three nodes", kPlaneStory, {At(0, 3, 0), At(6, 3, 0), At(6, 3, 4)}, select + "3 nodes selected)."},
      {"five nodes", kPlaneStory, {At(0, 3, 0), At(6, 3, 0), At(6, 3, 4), At(0, 3, 4), At(12, 3, 0)},
       select + "5 nodes selected)."},
      {"four nodes of another story", kPlaneStory, {At(0, 6, 0), At(6, 6, 0), At(6, 6, 4), At(0, 6, 4)},
       select + "4 nodes selected, none of them in this plane)."},
      {"three of five in the plane", kPlaneStory, {At(0, 3, 0), At(6, 6, 0), At(6, 3, 4), At(0, 6, 4), At(0, 3, 4)},
       select + "5 nodes selected, 3 of them in this plane)."},
      {"one node of another story", kPlaneStory, {At(0, 6, 0)}, select + "1 node selected, not in this plane)."},
      {"four nodes on one line", kPlaneStory, {At(0, 3, 0), At(18, 3, 0), At(6, 3, 0), At(12, 3, 0)},
       "No AREA was added: the four selected nodes enclose no area in plan (they lie on one line)."},
      {"an X plane", kPlaneX, {At(0, 3, 0), At(0, 6, 0), At(0, 6, 4), At(0, 3, 4)},
       "No AREA was added: AREAs are drawn in a story plane (Y), and the plane view shows an X plane."},
      {"four corners of a bay, in any order", kPlaneStory, {At(6, 3, 4), At(0, 3, 0), At(0, 3, 4), At(6, 3, 0)},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user.Reset();
    ElementDB::Instance()->SetView(c.viewType, c.viewType == kPlaneStory ? 2 : 1);
    selection.whole.nodes = c.nodes;
    selection.UpdatePlaneSelection();
    const std::vector<Node*> inPlane = selection.inPlane.nodes;
    const std::size_t areas = ElementDB::Instance()->areas.size();
    const bool added = NodeAndAreaActions(selection, host).AddArea(c.viewType);
    if (c.notice.empty()) {
      EXPECT_TRUE(added);
      EXPECT_EQ(ElementDB::Instance()->areas.size(), areas + 1);
      EXPECT_TRUE(user.entries.empty());
      EXPECT_TRUE(selection.whole.Empty());
      continue;
    }
    EXPECT_FALSE(added);
    EXPECT_EQ(user.Notices(), Texts{c.notice});
    EXPECT_EQ(ElementDB::Instance()->areas.size(), areas);
    EXPECT_EQ(selection.whole.nodes, c.nodes);
    EXPECT_EQ(selection.inPlane.nodes, inPlane);
  }
}

// An AREA on the corners of an AREA already there would be drawn over it
// and carry its floor's load twice: it is refused by the name of the one
// there, in whatever order the corners are picked and whether that AREA was
// added here or read from a file. An AREA sharing two or three corners, or
// on the corners of a deleted AREA, is added.
TEST_F(AddAreaRefusalTest, AnAreaOnTheCornersOfAnotherIsRefused) {
  ElementDB* store = ElementDB::Instance();
  Node* a = At(0, 3, 0);
  Node* b = At(6, 3, 0);
  Node* c = At(6, 3, 4);
  Node* d = At(0, 3, 4);
  Node* e = At(12, 3, 0);
  Node* f = At(12, 3, 4);
  // A file's AREA on the third bay, made as the reader makes it.
  store->areas.push_back(new AREA("A_READ", e, At(18, 3, 0), At(18, 3, 4), f));
  auto add = [&](const std::vector<Node*>& nodes) {
    user.Reset();
    selection.whole.nodes = nodes;
    selection.UpdatePlaneSelection();
    return NodeAndAreaActions(selection, host).AddArea(kPlaneStory);
  };
  ASSERT_TRUE(add({a, b, c, d}));
  AREA* first = store->areas.back();
  const auto refusal = [](const std::string& name) {
    return "No AREA was added: the AREA " + name + " already stands on these four corner nodes.";
  };
  struct Case {
    const char* what;
    std::vector<Node*> nodes;
    std::string notice;  // empty: the AREA is added
  };
  const Case cases[] = {
      {"the same corners", {a, b, c, d}, refusal(first->name)},
      {"the same corners in another order", {c, a, d, b}, refusal(first->name)},
      {"the corners of the AREA read from the file", {f, At(18, 3, 4), e, At(18, 3, 0)}, refusal("A_READ")},
      {"three corners shared", {a, b, f, d}, ""},
      {"the next bay, two corners shared", {b, e, f, c}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::size_t areas = store->areas.size();
    const bool added = add(k.nodes);
    if (k.notice.empty()) {
      EXPECT_TRUE(added);
      EXPECT_EQ(store->areas.size(), areas + 1);
      EXPECT_TRUE(user.entries.empty());
      continue;
    }
    EXPECT_FALSE(added);
    EXPECT_EQ(user.Notices(), Texts{k.notice});
    EXPECT_EQ(store->areas.size(), areas);
    EXPECT_EQ(selection.whole.nodes, k.nodes);
  }
  // The next bay's AREA, just added, refuses its corners in turn.
  const AREA* next = store->areas.back();
  EXPECT_FALSE(add({f, c, b, e}));
  EXPECT_EQ(user.Notices(), Texts{refusal(next->name)});
  // Once the first AREA is deleted its corners take a new one.
  store->DeleteAreas({first});
  EXPECT_TRUE(add({a, b, c, d}));
  EXPECT_EQ(store->FindAreaOnCorners({d, c, b, a}), store->areas.back());
  // Other than four distinct nodes name no AREA.
  EXPECT_EQ(store->FindAreaOnCorners({a, b, c}), nullptr);
  EXPECT_EQ(store->FindAreaOnCorners({a, a, b, c}), nullptr);
  EXPECT_EQ(store->FindAreaOnCorners({a, b, c, nullptr}), nullptr);
}

// ---------------------------------------------------------------------------
// Constraint assignment

class ConstraintOfferTest : public EditingFixture {
 protected:
  void TearDown() override {
    for (Node* n : members) n->ReleaseConstraint();
    EditingFixture::TearDown();
  }
  // Registers `name` with `count` member nodes.
  void Define(const std::string& name, int count) {
    ConstraintDB::Instance()->CreateConstraint(name);
    Constraint* c = ConstraintDB::Instance()->GetRegistered(name);
    for (int i = 0; i < count; ++i) {
      // Far apart: nodes within the duplicate-node tolerance are one node.
      Node* n = NodeDB::Instance()->FindOrAddNodeAt(1000.0f * static_cast<float>(members.size()), 3, 0);
      n->SetConstraint(c);
      members.push_back(n);
    }
    ASSERT_EQ(c->MemberCount(), count);
  }

  std::vector<Node*> members;
};

TEST_F(ConstraintOfferTest, TheDialogOpensOnlyWithAConstraintThatCanTakeNodes) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> constraints;  // name, members
    std::optional<std::string> notice;                     // none: the dialog opens
  };
  const Case cases[] = {
      {"none defined", {},
       "No constraint is defined: define one with Define > Define Constraints (Rigid Diaphragms) first."},
      {"every one full", {{"D1", 2}, {"D2", 3}},
       "No constraint was assigned: every constraint has its members already; define a new one with Define > "
       "Define Constraints (Rigid Diaphragms) first."},
      {"an empty one", {{"D1", 0}}, std::nullopt},
      {"one with its master only beside a full one", {{"D1", 2}, {"D2", 1}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Node* n : members) n->ReleaseConstraint();
    members.clear();
    ConstraintDB::Instance()->Clear();
    user.Reset();
    for (const auto& [name, count] : c.constraints) Define(name, count);
    EXPECT_EQ(OffersAConstraint(), !c.notice);
    EXPECT_EQ(user.Notices(), c.notice ? Texts{*c.notice} : Texts{});
  }
}

// ---------------------------------------------------------------------------
// Search

// One bay of 6 by 8 on the stories 4.2 and 3.6 high, summed in single
// precision as the grid is built: the levels 0, 4.2, 7.7999997 (which the
// file and the plane caption show as 7.8) and 11.4.
class SearchAtShownLevelsTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    GenerateFrame(1, 6, 1, 8, 3, 4.2f, 3.6f);
  }

  Selection selection;
  SelectionSearch search{selection};
};

TEST_F(SearchAtShownLevelsTest, TheLevelTheFileShowsSelectsItsStoryAndNoNeighbour) {
  const std::vector<float>& levels = GridDB::Instance()->Lines(kPlaneStory);
  ASSERT_EQ(levels.size(), 4u);
  ASSERT_NE(levels[2], 7.8f) << "the level is no longer summed apart from the number typed";
  struct Case {
    const char* what;
    float yMin, yMax;
    std::optional<float> level;  // the level of every node selected; none: no node
  };
  const Case cases[] = {
      {"4.2", 4.2f, 4.2f, levels[1]},
      {"7.8, the level summed as 7.7999997", 7.8f, 7.8f, levels[2]},
      {"11.4", 11.4f, 11.4f, levels[3]},
      {"7.8 typed with more digits", 7.80000019f, 7.8000002f, levels[2]},
      {"7.799: a digit away in the sixth place", 7.799f, 7.799f, std::nullopt},
      {"7.80001: a digit away above", 7.80001f, 7.9f, std::nullopt},
      {"from 7.8 up to 11.3999 leaves 11.4 out", 7.8f, 11.3999f, levels[2]},
      {"between the stories", 5.0f, 7.0f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectionSearch::NodeCriteria nodes;
    nodes.byCoordinate = true;
    nodes.box = {0, 6, c.yMin, c.yMax, 0, 8};
    selection.ClearLists();
    search.SearchNodes(SelectionSearch::Range::All, nodes);
    if (!c.level) {
      EXPECT_TRUE(selection.whole.nodes.empty());
      continue;
    }
    EXPECT_EQ(selection.whole.nodes.size(), 4u);
    for (const Node* n : selection.whole.nodes) EXPECT_EQ(n->Y(), *c.level);

    // The elements of that story: its four beams, no column.
    SelectionSearch::ElementCriteria elements;
    elements.byCoordinate = true;
    elements.box = nodes.box;
    search.SearchElements(SelectionSearch::Range::All, elements);
    ASSERT_EQ(selection.whole.lineElements.size(), 4u);
    for (const LineElement* e : selection.whole.lineElements) EXPECT_EQ(e->GetGeometricType(), "BEAM");
  }
}

// Against the rule itself: a coordinate lies between two bounds when, as
// the file writes each, it lies between them; checked for the floats on
// either side of bounds of every size, where six digits round up, down,
// over a power of ten and at zero.
TEST_F(SearchAtShownLevelsTest, ABoundTakesExactlyTheFloatsTheFileWritesAsIt) {
  const float bounds[] = {7.8f,      7.7999997f, 4.2f,      -3.3f,   0.0f,   -0.0f,  1e-3f,   123.456f,
                          99999.95f, 9.999996f,  1e6f,      -1e-30f, 3e38f,  -3e38f, 0.1f,    1234.5675f};
  for (const float bound : bounds) {
    SCOPED_TRACE(bound);
    std::vector<std::unique_ptr<Node>> nodes;
    float y = bound;
    for (int k = 0; k < 400; ++k) y = std::nextafter(y, -std::numeric_limits<float>::infinity());
    for (int k = 0; k < 800 && std::isfinite(y); ++k) {
      nodes.push_back(std::make_unique<Node>(k + 1, 0.0f, y, 0.0f));
      y = std::nextafter(y, std::numeric_limits<float>::infinity());
    }
    // Far enough to reach the ends of the floats written as the bound.
    for (const double share : {1e-5, 3e-6, 1e-6, 4e-7}) {
      for (const double sign : {-1.0, 1.0}) {
        const float far = static_cast<float>(bound + sign * share * std::fabs(static_cast<double>(bound)));
        if (std::isfinite(far)) nodes.push_back(std::make_unique<Node>(0, 0.0f, far, 0.0f));
      }
    }
    selection.ClearLists();
    for (const auto& n : nodes) selection.whole.nodes.push_back(n.get());
    search.FilterNodesByCoordinate({0, 0, bound, bound, 0, 0});
    std::size_t expected = 0;
    for (const auto& n : nodes) {
      const bool written = FileRounded(n->Y()) == FileRounded(bound);
      expected += written;
      const bool kept =
          std::find(selection.whole.nodes.begin(), selection.whole.nodes.end(), n.get()) != selection.whole.nodes.end();
      if (kept != written) ADD_FAILURE() << "y = " << n->Y() << (written ? " is written as the bound" : " is not");
    }
    EXPECT_EQ(selection.whole.nodes.size(), expected);
  }
}

TEST_F(SearchAtShownLevelsTest, ASearchThatSelectsNothingIsToldWhatItLookedFor) {
  struct Case {
    const char* what;
    bool elements, nodes, selected;
    std::string notice;
  };
  const Case cases[] = {
      {"elements only", true, false, false, "Nothing was selected: no element or AREA meets the criteria of the search."},
      {"nodes only", false, true, false, "Nothing was selected: no node meets the criteria of the search."},
      {"both", true, true, false, "Nothing was selected: no element, AREA or node meets the criteria of the search."},
      {"something selected", true, true, true, ""},
      {"no search ran", false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    selection.ClearLists();
    if (c.selected) selection.whole.nodes = {NodeDB::Instance()->GetPrimaryNodes().front()};
    EXPECT_EQ(SelectionSearch::NothingSelectedNotice(c.elements, c.nodes, selection), c.notice);
  }
}

}  // namespace
