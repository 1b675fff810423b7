// Creation side of the element store: the nine line-element adders and their
// duplicate rules, filing existing elements, the element-name check, panels,
// joints and load areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "support/ModelFixture.h"

namespace {

class ElementDBCreationTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    // Fetched after the base set-up has run; until then both pointers are null.
    db = ElementDB::Instance();
    nodes = NodeDB::Instance();
  }

  // Counts notices equal to the whole text, including the blanks around it. The notices are held
  // in one local so that both iterators belong to the same container.
  int Count(const std::string& text) const {
    const auto notices = user.Notices();
    return static_cast<int>(std::count(notices.begin(), notices.end(), text));
  }

  // Makes the inclined plane y + z = 300 over the default grid's box current
  // in the grid store.
  InclinedPlane* MakeRoofCurrent() {
    GridDB* grid = GridDB::Instance();
    auto plane = std::make_unique<InclinedPlane>("Roof", 0.0f, 1.0f, 1.0f, -300.0f);
    plane->SetBounds(0, 240, 0, 360, 0, 240);
    // Taken before the move, because the unique_ptr is null once the grid store has received the
    // plane.
    InclinedPlane* raw = plane.get();
    grid->AddInclinedPlane(std::move(plane));
    // A non-fatal check, since the fatal ASSERT macros can be used only in functions that return
    // void.
    EXPECT_TRUE(grid->SelectInclinedPlane("Roof"));
    grid->currentViewType = kPlaneInclined;
    return raw;
  }

  void TearDown() override {
    // Clears the current plane set by MakeRoofCurrent before the base tear-down, so that the grid
    // store is not left pointing at a plane from this test.
    GridDB::Instance()->currentInclinedPlane = nullptr;
    ModelFixture::TearDown();
  }

  ElementDB* db = nullptr;
  NodeDB* nodes = nullptr;
};

using Adder = void (ElementDB::*)(int, float, float, float, float, float, float);

// ---------------------------------------------------------------------------
// Overlap test

TEST(ElementDBOverlapTest, CoversWhenBothExistingEndsLieBetweenTheNewOnes) {
  // a1 and a2 are the ends of the existing segment, b1 and b2 those of the new one. Swapping the
  // pairs changes the answer: 1 to 3 under 0 to 4 is covered, 0 to 4 under 1 to 3 is not.
  struct Case {
    float a1, a2, b1, b2;
    bool expected;
    const char* what;
  };
  // An existing end e lies between the new ends when (e - b1) * (e - b2) is not positive. For 1 to
  // 3 under 0 to 4 both products are -3, so it is covered; for 0 to 4 under 1 to 3 the first is 3,
  // so it is not. An end exactly on a new end gives 0 and counts as between.
  const Case cases[] = {
      {0, 4, 0, 4, true, "same segment"},
      {0, 4, 4, 0, true, "same segment reversed"},
      {1, 3, 0, 4, true, "new covers existing"},
      {0, 4, 1, 3, false, "new inside existing"},
      {0, 4, 2, 6, false, "half over"},
      {0, 4, 4, 8, false, "continuing from the end"},
      {0, 4, -1, 4, true, "shared end, covering"},
      {4, 0, 0, 5, true, "shared end, existing reversed"},
      {5, 6, 0, 4, false, "disjoint"},
      // Products of tiny differences: in single precision 2e-60 and 6e-60
      // both underflow to 0 and the segment beyond the new one would count
      // as covered.
      {2e-30f, 3e-30f, 0.0f, 1e-30f, false, "beyond, products underflow in float"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ElementDB::IsOverlapping(c.a1, c.a2, c.b1, c.b2), c.expected) << c.what;
}

// ---------------------------------------------------------------------------
// Beam adders in the planes of constant X and constant Z

TEST_F(ElementDBCreationTest, SameBeamTwiceInXOrZPlaneGivesOneNoticeAndOneElement) {
  // One level beam for each of the two grid planes: along z in the X plane and along x in the Z
  // plane. Both go through the same steps and expect the same notice.
  struct Case {
    int type;
    std::array<float, 6> points;
  };
  const Case cases[] = {
      {kPlaneX, {0, 120, 0, 0, 120, 60}},
      {kPlaneZ, {0, 120, 0, 40, 120, 0}},
  };
  for (const Case& c : cases) {
    RestoreStartupState();
    user.Reset();
    // The view is set after the restore, because the adders file and compare elements in the
    // tables of the current view.
    db->SetView(c.type, 1);
    const auto& p = c.points;
    db->AddBeamColumnBeam(c.type, p[0], p[1], p[2], p[3], p[4], p[5]);
    ASSERT_EQ(db->AddedBeams().size(), 1u);
    db->AddBeamColumnBeam(c.type, p[0], p[1], p[2], p[3], p[4], p[5]);
    EXPECT_EQ(user.Notices(), std::vector<std::string>{" Duplication Beam "}) << c.type;
    EXPECT_EQ(db->beams.size(), 1u);
    // The refused drawing leaves nothing to record.
    EXPECT_TRUE(db->AddedBeams().empty());
    std::unique_ptr<ElementDBMemento> m(db->CreateMemento());
    EXPECT_TRUE(m->addedBeams.empty());
    // Drawn the other way round it covers the beam just as well.
    db->AddBeamColumnBeam(c.type, p[3], p[4], p[5], p[0], p[1], p[2]);
    EXPECT_EQ(db->beams.size(), 1u);
    EXPECT_EQ(Count(" Duplication Beam "), 2);
    // The refused drawings use the two end nodes already there and add none.
    EXPECT_EQ(nodes->GetNodeCount(), 2);
  }
}

TEST_F(ElementDBCreationTest, BeamOverAShorterOneIsRefusedInsideHalfOverOrContinuingIsAdded) {
  struct Case {
    float x1, x2;
    bool refused;
    const char* what;
  };
  // The existing beam runs from x 40 to 80. Only a new beam that covers all of it is refused, so
  // 50 to 70 and 60 to 100 are added although they lie partly or wholly on top of it. Touching at
  // 40 or 80 is no overlap.
  const Case cases[] = {
      {0, 120, true, "covers"},       {80, 40, true, "same, reversed"},
      {50, 70, false, "inside"},      {60, 100, false, "half over"},
      {80, 120, false, "continuing"}, {0, 40, false, "meets end to end"},
  };
  for (const Case& c : cases) {
    RestoreStartupState();
    user.Reset();
    db->SetView(kPlaneZ, 1);
    db->AddBeamColumnBeam(kPlaneZ, 40, 120, 0, 80, 120, 0);
    db->AddBeamColumnBeam(kPlaneZ, c.x1, 120, 0, c.x2, 120, 0);
    EXPECT_EQ(db->beams.size(), c.refused ? 1u : 2u) << c.what;
    EXPECT_EQ(Count(" Duplication Beam "), c.refused ? 1 : 0) << c.what;
  }
}

TEST_F(ElementDBCreationTest, BeamColumnAndDamperShowTheNoticePerMatchTrussOnce) {
  // The new line from z 0 to 120 covers two existing beams, 0 to 60 and 60 to 120. Beam-columns
  // and dampers give a notice for each covered beam, a truss gives just one. The drawing is
  // refused either way, so the list stays at 2.
  struct Case {
    Adder adder;
    int notices;
    const char* what;
  };
  const Case cases[] = {
      {&ElementDB::AddBeamColumnBeam, 2, "beam-column"},
      {&ElementDB::AddDamperBeam, 2, "damper"},
      {&ElementDB::AddTrussBeam, 1, "truss"},
  };
  for (const Case& c : cases) {
    RestoreStartupState();
    user.Reset();
    db->SetView(kPlaneX, 1);
    db->AddBeamColumnBeam(kPlaneX, 0, 120, 0, 0, 120, 60);
    db->AddBeamColumnBeam(kPlaneX, 0, 120, 60, 0, 120, 120);
    (db->*c.adder)(kPlaneX, 0, 120, 0, 0, 120, 120);
    EXPECT_EQ(Count(" Duplication Beam "), c.notices) << c.what;
    EXPECT_EQ(db->beams.size(), 2u) << c.what;
    EXPECT_TRUE(db->AddedBeams().empty()) << c.what;
  }
}

TEST_F(ElementDBCreationTest, AddersBuildNamedElementsOfTheirKindAndFileThem) {
  // Draws one element of each kind, each with a different shape, so that kind and list can be
  // checked separately: a truss as a beam, a damper as a column and a beam-column as a brace.
  db->SetView(kPlaneZ, 1);
  db->AddTrussBeam(kPlaneZ, 0, 120, 0, 40, 120, 0);
  db->AddDamperColumn(kPlaneZ, 40, 0, 0, 40, 120, 0);
  db->AddBeamColumnBrace(kPlaneZ, 0, 0, 0, 40, 120, 0);
  ASSERT_EQ(db->beams.size(), 1u);
  ASSERT_EQ(db->columns.size(), 1u);
  ASSERT_EQ(db->braces.size(), 1u);
  LineElement* beam = db->beams.front();
  LineElement* column = db->columns.front();
  LineElement* brace = db->braces.front();
  EXPECT_EQ(beam->Kind(), kTruss);
  EXPECT_EQ(column->Kind(), kDamper);
  EXPECT_EQ(brace->Kind(), kBeamColumn);
  // One serial numbers beams, columns and braces together, so the names follow the order of
  // drawing and not the list.
  EXPECT_EQ(beam->Name(), "E1");
  EXPECT_EQ(column->Name(), "E2");
  EXPECT_EQ(brace->Name(), "E3");
  EXPECT_EQ(beam->localAxisAngle, 0.0f);
  EXPECT_EQ(beam->GetSection(), nullptr);
  // Point 1 is end i.
  EXPECT_EQ(column->GetNodeI()->Y(), 0.0f);
  EXPECT_EQ(column->GetNodeJ()->Y(), 120.0f);
  // Filed under the filing keys of a plane of constant Z: beams y2, columns
  // x2, braces z2.
  EXPECT_EQ(db->ViewBeams().at(120.0f), std::vector<LineElement*>{beam});
  EXPECT_EQ(db->ViewColumns().at(40.0f), std::vector<LineElement*>{column});
  EXPECT_EQ(db->ViewBraces().at(0.0f), std::vector<LineElement*>{brace});
  // Each adder empties the line logs first: only the last element is logged.
  EXPECT_TRUE(db->AddedBeams().empty());
  EXPECT_TRUE(db->AddedColumns().empty());
  EXPECT_EQ(db->AddedBraces(), std::vector<LineElement*>{brace});
  // The shared node at (40, 120, 0) is found, not made again.
  EXPECT_EQ(nodes->GetNodeCount(), 4);
}

// ---------------------------------------------------------------------------
// Columns

TEST_F(ElementDBCreationTest, ColumnDuplicatesAreRefusedAndTheStoryPlaneHasNoColumns) {
  // All four lines stand at z = 60. The truss is refused although its kind differs and it is drawn
  // downwards, and the column from 0 to 200 is refused because it covers the first. The one from
  // 120 to 200 only touches the first at its top and is added.
  db->SetView(kPlaneX, 1);
  db->AddBeamColumnColumn(kPlaneX, 0, 0, 60, 0, 120, 60);
  db->AddTrussColumn(kPlaneX, 0, 120, 60, 0, 0, 60);
  db->AddBeamColumnColumn(kPlaneX, 0, 0, 60, 0, 200, 60);  // over the first: refused
  db->AddBeamColumnColumn(kPlaneX, 0, 120, 60, 0, 200, 60);  // continues it: added
  EXPECT_EQ(Count(" Duplication Column "), 2);
  EXPECT_EQ(db->columns.size(), 2u);
  EXPECT_EQ(db->ViewColumns().at(60.0f).size(), 2u);

  user.Reset();
  db->SetView(kPlaneStory, 2);
  // In a story plane the column adders do nothing and give no notice, whatever the kind, and they
  // leave the view as it is.
  for (Adder adder : {&ElementDB::AddBeamColumnColumn, &ElementDB::AddTrussColumn,
                      &ElementDB::AddDamperColumn})
    (db->*adder)(kPlaneStory, 40, 120, 0, 40, 200, 0);
  EXPECT_EQ(db->columns.size(), 2u);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(db->GetViewType(), kPlaneStory);
}

// ---------------------------------------------------------------------------
// Braces

TEST_F(ElementDBCreationTest, BraceRedrawnFromJToIIsRefusedCrossingBracesAreKept) {
  // Each case gives the two diagonals of one rectangle. They cross in the middle but have no end
  // in common, so the second must not be taken for a duplicate.
  struct Case {
    int type;
    std::array<float, 6> brace;     // point 1, point 2
    std::array<float, 6> crossing;  // the other diagonal
  };
  const Case cases[] = {
      {kPlaneX, {0, 0, 0, 0, 120, 60}, {0, 0, 60, 0, 120, 0}},
      {kPlaneStory, {0, 0, 0, 40, 0, 60}, {40, 0, 0, 0, 0, 60}},
      {kPlaneZ, {0, 0, 0, 40, 120, 0}, {40, 0, 0, 0, 120, 0}},
  };
  for (const Case& c : cases) {
    RestoreStartupState();
    user.Reset();
    db->SetView(c.type, 1);
    const auto& b = c.brace;
    const auto& x = c.crossing;
    db->AddBeamColumnBrace(c.type, b[0], b[1], b[2], b[3], b[4], b[5]);
    // The same diagonal from the other end and as another kind: the brace test looks at the end
    // points alone, not at direction or kind.
    db->AddDamperBrace(c.type, b[3], b[4], b[5], b[0], b[1], b[2]);
    EXPECT_EQ(user.Notices(), std::vector<std::string>{" Duplication Brace "}) << c.type;
    db->AddTrussBrace(c.type, x[0], x[1], x[2], x[3], x[4], x[5]);
    EXPECT_EQ(db->braces.size(), 2u) << c.type;
    EXPECT_EQ(user.Notices().size(), 1u) << c.type;
  }
}

// The rebuild files a brace under another coordinate than the adder does. The duplicate test has
// to find it all the same, here with its ends swapped.
TEST_F(ElementDBCreationTest, BraceTestSeesBracesFiledBeforeTheLastRebuild) {
  db->SetView(kPlaneZ, 1);
  db->AddBeamColumnBrace(kPlaneZ, 0, 0, 0, 40, 120, 0);
  db->SetView(kPlaneZ, 1);  // the rebuild files it under the x of end i
  db->AddBeamColumnBrace(kPlaneZ, 40, 120, 0, 0, 0, 0);
  EXPECT_EQ(Count(" Duplication Brace "), 1);
  EXPECT_EQ(db->braces.size(), 1u);
}

// ---------------------------------------------------------------------------
// The story plane

TEST_F(ElementDBCreationTest, StoryPlaneRedrawingABeamEitherWayIsAlwaysRefused) {
  // The pattern is the same for every case: draw once, then draw again in both directions, which
  // must give two refusals.
  struct Case {
    Adder adder;
    std::array<float, 4> plan;  // x1, z1, x2, z2 at y = 120
    const char* what;
  };
  const Case cases[] = {
      {&ElementDB::AddBeamColumnBeam, {0, 0, 40, 0}, "beam-column along X"},
      {&ElementDB::AddBeamColumnBeam, {40, 0, 40, 60}, "beam-column along Z"},
      {&ElementDB::AddBeamColumnBeam, {0, 0, 40, 60}, "beam-column slanted in plan"},
      {&ElementDB::AddTrussBeam, {0, 0, 40, 0}, "truss along X"},
      {&ElementDB::AddTrussBeam, {40, 0, 40, 60}, "truss along Z"},
      {&ElementDB::AddDamperBeam, {40, 60, 40, 0}, "damper along Z"},
  };
  for (const Case& c : cases) {
    // Each case runs with and without a rebuild in between, because the adder and the rebuild each
    // file beams themselves and the test must find the beam after both.
    for (bool rebuild : {false, true}) {
      RestoreStartupState();
      user.Reset();
      db->SetView(kPlaneStory, 2);
      const auto& p = c.plan;
      (db->*c.adder)(kPlaneStory, p[0], 120, p[1], p[2], 120, p[3]);
      ASSERT_EQ(db->beams.size(), 1u) << c.what;
      if (rebuild) db->SetView(kPlaneStory, 2);
      (db->*c.adder)(kPlaneStory, p[0], 120, p[1], p[2], 120, p[3]);
      (db->*c.adder)(kPlaneStory, p[2], 120, p[3], p[0], 120, p[1]);
      EXPECT_EQ(db->beams.size(), 1u) << c.what << (rebuild ? " after a rebuild" : "");
      EXPECT_EQ(Count(" Duplication Beam "), 2) << c.what;
    }
  }
}

// The existing beam runs along z from (40, 0), a point on the new line, which runs along x at z =
// 0. Its x range, 40 to 40, lies within 0 to 80 and its end i has the same z, so a test on x alone
// would wrongly call it covered. Both beams have to stay.
TEST_F(ElementDBCreationTest, StoryPlaneBeamAlongXIsNotRefusedForABeamAlongZStartingOnIt) {
  for (Adder adder : {&ElementDB::AddBeamColumnBeam, &ElementDB::AddTrussBeam,
                      &ElementDB::AddDamperBeam}) {
    RestoreStartupState();
    user.Reset();
    db->SetView(kPlaneStory, 2);
    db->AddBeamColumnBeam(kPlaneStory, 40, 120, 0, 40, 120, 60);  // along Z from (40, 0)
    (db->*adder)(kPlaneStory, 0, 120, 0, 80, 120, 0);
    EXPECT_TRUE(user.Notices().empty());
    EXPECT_EQ(db->beams.size(), 2u);
  }
}

TEST_F(ElementDBCreationTest, StoryPlaneTrussOrDamperCoveringABeamAlongXIsRefused) {
  db->SetView(kPlaneStory, 2);
  // The existing beam runs from x 40 to 80. The truss and the damper, drawn from 0 to 120 in
  // opposite directions, both cover it and are refused.
  db->AddBeamColumnBeam(kPlaneStory, 40, 120, 60, 80, 120, 60);
  db->AddTrussBeam(kPlaneStory, 0, 120, 60, 120, 120, 60);
  db->AddDamperBeam(kPlaneStory, 120, 120, 60, 0, 120, 60);
  EXPECT_EQ(Count(" Duplication Beam "), 2);
  // The beam-column rule asks for the same two end points, so a longer
  // beam-column over it is added.
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 60, 120, 120, 60);
  EXPECT_EQ(db->beams.size(), 2u);
  // Filed under z of end i, the key the rebuild uses.
  EXPECT_EQ(db->ViewBeams().at(60.0f).size(), 2u);
}

// ---------------------------------------------------------------------------
// The inclined plane

TEST_F(ElementDBCreationTest, InclinedPlaneAddsBeamColumnsWithoutTestAndNoTrussOrDamper) {
  db->SetView(kPlaneInclined, 1);  // no inclined plane is current: no nodes there
  db->AddBeamColumnBeam(kPlaneInclined, 0, 300, 0, 40, 300, 0);
  // No element is built without its end nodes, and nothing is logged.
  EXPECT_EQ(db->beams.size(), 0u);
  // No node may be left behind either, although the adder was given two points.
  EXPECT_EQ(nodes->GetNodeCount(), 0);
  EXPECT_TRUE(nodes->AddedPrimeNodes().empty());
  EXPECT_TRUE(db->AddedBeams().empty());
  EXPECT_EQ(db->GetViewType(), kPlaneInclined);

  // With a node store that does give nodes, the beam-column adders add
  // without any duplicate test; truss and damper adders add nothing.
  nodes->viewType = kPlaneZ;
  // The second pass repeats the first exactly. With no duplicate test the repeats are added too,
  // which gives two in each list and no notice.
  for (int k = 0; k < 2; ++k) {
    db->AddBeamColumnBeam(kPlaneInclined, 0, 300, 0, 40, 300, 0);
    db->AddBeamColumnColumn(kPlaneInclined, 0, 0, 0, 0, 120, 0);
    db->AddBeamColumnBrace(kPlaneInclined, 0, 0, 0, 40, 120, 0);
  }
  EXPECT_EQ(db->beams.size(), 2u);
  EXPECT_EQ(db->columns.size(), 2u);
  EXPECT_EQ(db->braces.size(), 2u);
  for (Adder adder : {&ElementDB::AddTrussBeam, &ElementDB::AddTrussColumn,
                      &ElementDB::AddTrussBrace, &ElementDB::AddDamperBeam,
                      &ElementDB::AddDamperColumn, &ElementDB::AddDamperBrace})
    (db->*adder)(kPlaneInclined, 80, 300, 0, 120, 300, 0);
  // The six truss and damper calls added nothing: the count is still 3 shapes by 2 passes.
  EXPECT_EQ(db->GetElementCount(), 6);
  EXPECT_TRUE(user.Notices().empty());
}

// ---------------------------------------------------------------------------
// Filing an existing element

TEST_F(ElementDBCreationTest, AddLineElementFilesByGeometryAndLeavesTheMapsAlone) {
  db->SetView(kPlaneStory, 2);
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 0, 40, 120, 0);
  ASSERT_EQ(db->AddedBeams().size(), 1u);

  // Changes the node store's plane only, so that nodes can be made off the story plane. The
  // element store keeps its story view, which is what the checks on its maps depend on.
  nodes->viewType = kPlaneX;
  auto* vertical = new LineElement(kBeamColumn, nodes->AddNode(0, 0, 240),
                                   nodes->AddNode(0, 120, 240));
  db->AddLineElement(vertical);
  EXPECT_EQ(db->columns.ToVector(), std::vector<LineElement*>{vertical});
  EXPECT_EQ(db->AddedColumns(), std::vector<LineElement*>{vertical});
  EXPECT_TRUE(db->AddedBeams().empty());  // the line logs were emptied first
  // An element read with a missing end node is not filed.
  auto broken = std::make_unique<LineElement>(kBeamColumn, "R1", "nope", "N1");
  db->AddLineElement(broken.get());
  // The store has not taken this element, so the unique_ptr still owns it and destroys it at the
  // end of the test.
  EXPECT_FALSE(db->IsListed(broken.get()));
  EXPECT_EQ(db->FindLineElement("R1"), nullptr);
  // Filing it again changes nothing and logs nothing.
  db->AddLineElement(vertical);
  EXPECT_EQ(db->columns.size(), 1u);
  // The log is emptied even when the element turns out to be listed already, so the earlier entry
  // is gone.
  EXPECT_TRUE(db->AddedColumns().empty());

  // A piece of a beam along Z divided while the story plane is current is a
  // beam, and no per-view map learns about it before the next rebuild.
  nodes->viewType = kPlaneStory;
  auto* piece = new LineElement(kBeamColumn, nodes->AddNode(0, 120, 0),
                                nodes->AddNode(0, 120, 30));
  db->AddLineElement(piece);
  EXPECT_TRUE(db->beams.Contains(piece));
  EXPECT_EQ(db->AddedBeams(), std::vector<LineElement*>{piece});
  EXPECT_TRUE(db->ViewColumns().empty());
  EXPECT_EQ(db->ViewBeams().size(), 1u);
  EXPECT_EQ(db->ViewBeams().begin()->second.size(), 1u);
  // The piece starts at the same node as the drawn beam, so the two would share a key. The map
  // still holds the drawn beam alone, which shows that the piece was not filed.
  EXPECT_NE(db->ViewBeams().begin()->second.front(), piece);
}

// ---------------------------------------------------------------------------
// Element-name check

TEST_F(ElementDBCreationTest, NewElementTagRefusesInvalidAndDuplicateNamesButNotAreas) {
  // Sets up one name of each sort: E1 for the beam, E2 for the brace, P1 for the panel, J1 for the
  // joint and A_1 for the area. The cases below try them all.
  db->SetView(kPlaneStory, 1);
  db->AddBeamColumnBeam(kPlaneStory, 0, 0, 0, 40, 0, 0);
  db->AddBeamColumnBrace(kPlaneStory, 0, 0, 0, 40, 0, 60);
  Node* a = nodes->AddNode(0, 0, 60);
  Node* b = nodes->AddNode(40, 0, 60);
  db->AddPanelElement(kPlaneStory, {nodes->FindNode("N1"), nodes->FindNode("N2"), b, a});
  Node* secondary = nodes->AddSecondaryNodes({a});
  ASSERT_NE(secondary, nullptr);
  db->AddJointElements({{a, secondary}});
  db->AddArea(kPlaneStory, {nodes->FindNode("N1"), nodes->FindNode("N2"), b, a});
  ASSERT_EQ(db->areas.size(), 1u);
  // Drops any notices from the set-up, so that each case sees only its own.
  user.Reset();

  struct Case {
    std::string name;
    bool accepted;
    const char* notice;
  };
  // Line elements, panels and joints block a name, while the area's A_1 remains free for an
  // element. The comparison respects case, so e1 is allowed beside E1. An empty name and the text
  // Undefined! are refused as invalid rather than as duplicates.
  const Case cases[] = {
      {"", false, "Invalid Tag!"},      {"Undefined!", false, "Invalid Tag!"},
      {"E1", false, "Duplicate Tag!"},  {"E2", false, "Duplicate Tag!"},
      {"P1", false, "Duplicate Tag!"},  {"J1", false, "Duplicate Tag!"},
      {"A_1", true, nullptr},           {"e1", true, nullptr},
      {"E3", true, nullptr},
  };
  for (const Case& c : cases) {
    user.Reset();
    EXPECT_EQ(db->IsNewElementTag(c.name), c.accepted) << c.name;
    if (c.notice)
      EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice}) << c.name;
    else
      EXPECT_TRUE(user.Notices().empty()) << c.name;
  }
}

// ---------------------------------------------------------------------------
// Panels

TEST_F(ElementDBCreationTest, PanelCornersInAnyOrderGoCounterClockwiseFromLowerLeft) {
  db->SetView(kPlaneZ, 1);
  // Listed in the expected order: lower left, lower right, upper right, upper left, seen with x to
  // the right and y up. Each of the 24 input orders must lead to this one.
  std::vector<Node*> rect = {nodes->AddNode(0, 0, 0), nodes->AddNode(40, 0, 0),
                             nodes->AddNode(40, 120, 0), nodes->AddNode(0, 120, 0)};
  std::vector<Node*> order = rect;
  // next_permutation visits every order only when it starts from the sorted one; it returns false
  // after the last.
  std::sort(order.begin(), order.end());
  int made = 0;
  do {
    db->AddPanelElement(kPlaneZ, order);
    ++made;
    PanelElement* p = db->panels.back();
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(p->GetCorner(k), rect[k]) << "corner " << k + 1;
  } while (std::next_permutation(order.begin(), order.end()));
  // All these panels have the same four corners, so there is no duplicate test for panels, and
  // each of them is listed.
  EXPECT_EQ(db->panels.size(), static_cast<std::size_t>(made));
  EXPECT_TRUE(user.Notices().empty());
  PanelElement* last = db->panels.back();
  EXPECT_EQ(last->planeKind, kPlaneZ);
  // The centre is the mean of the corners: x is (0 + 40 + 40 + 0) / 4 = 20 and y is (0 + 0 + 120 +
  // 120) / 4 = 60. Its x is also the key of the view table checked next.
  EXPECT_EQ(last->centre, (Vec3f{20, 60, 0}));
  EXPECT_EQ(db->ViewPanels().at(20.0f).size(), static_cast<std::size_t>(made));
}

// In the story plane the first corner has low z and low x, and the order then goes to high z at
// the same x, on to high x, and back to low z. The input order again does not matter.
TEST_F(ElementDBCreationTest, StoryPlanePanelCornersAndPanelIsLack) {
  db->SetView(kPlaneStory, 2);
  Node* lowZlowX = nodes->AddNode(0, 120, 0);
  Node* highZlowX = nodes->AddNode(0, 120, 60);
  Node* highZhighX = nodes->AddNode(40, 120, 60);
  Node* lowZhighX = nodes->AddNode(40, 120, 0);
  Node* extra = nodes->AddNode(80, 120, 0);
  // Five nodes: the first four are used.
  db->AddPanelElement(kPlaneStory, {highZhighX, lowZhighX, lowZlowX, highZlowX, extra});
  ASSERT_EQ(db->panels.size(), 1u);
  PanelElement* p = db->panels.front();
  EXPECT_EQ(p->GetCorner(0), lowZlowX);
  EXPECT_EQ(p->GetCorner(1), highZlowX);
  EXPECT_EQ(p->GetCorner(2), highZhighX);
  EXPECT_EQ(p->GetCorner(3), lowZhighX);
  EXPECT_EQ(p->Name(), "P1");
  EXPECT_EQ(db->ViewPanels().at(20.0f), std::vector<PanelElement*>{p});

  // A kite whose side corners lie on the centre's line fills no slot for them.
  Node* top = nodes->AddNode(120, 120, 60);
  Node* bottom = nodes->AddNode(120, 120, 0);
  Node* left = nodes->AddNode(100, 120, 30);
  Node* right = nodes->AddNode(140, 120, 30);
  db->AddPanelElement(kPlaneStory, {top, left, bottom, right});
  // The centre of these four nodes is x 120, z 30. left and right both have z 30, neither above
  // nor below the centre, so corners are left unfilled and the panel is refused with a notice
  // instead of being made incomplete.
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Panel is lack"});
  EXPECT_EQ(db->panels.size(), 1u);

  // Not in the inclined plane, and without a word.
  user.Reset();
  db->AddPanelElement(kPlaneInclined, {lowZlowX, highZlowX, highZhighX, lowZhighX});
  EXPECT_EQ(db->panels.size(), 1u);
  EXPECT_TRUE(user.Notices().empty());
}

// Shows which logs each creation call empties. That decides what a memento contains when several
// things are created before it is taken.
TEST_F(ElementDBCreationTest, PanelCreationEmptiesNoLogAndJointCreationOnlyAddedJoints) {
  db->SetView(kPlaneZ, 1);
  db->AddBeamColumnBeam(kPlaneZ, 0, 120, 0, 40, 120, 0);
  Node* a = nodes->AddNode(0, 0, 0);
  Node* b = nodes->AddNode(40, 0, 0);
  db->AddPanelElement(kPlaneZ, {a, b, nodes->FindNode("N2"), nodes->FindNode("N1")});
  EXPECT_EQ(db->AddedBeams().size(), 1u);
  EXPECT_EQ(db->AddedPanels().size(), 1u);

  Node* s = nodes->AddSecondaryNodes({a});
  db->AddJointElements({{a, s}});
  db->AddJointElements({{b, nodes->AddSecondaryNodes({b})}});
  // The second call emptied the joint log before adding its own, so one joint is logged while two
  // are listed. The beam and panel entries are not affected.
  EXPECT_EQ(db->AddedJoints().size(), 1u);
  EXPECT_EQ(db->joints.size(), 2u);
  EXPECT_EQ(db->AddedBeams().size(), 1u);
  EXPECT_EQ(db->AddedPanels().size(), 1u);

  std::unique_ptr<ElementDBMemento> m(db->CreateMemento());
  EXPECT_EQ(m->addedBeams.size(), 1u);
  EXPECT_EQ(m->addedPanels.size(), 1u);
  EXPECT_EQ(m->addedJoints.size(), 1u);
  // Taking the memento moved the entries out of the logs, so the next memento would not report
  // them a second time.
  EXPECT_TRUE(db->AddedBeams().empty());
  EXPECT_TRUE(db->AddedPanels().empty());
  EXPECT_TRUE(db->AddedJoints().empty());
}

// ---------------------------------------------------------------------------
// Joints

TEST_F(ElementDBCreationTest, JointsAreMadePerPairAndTheMapsRebuilt) {
  db->SetView(kPlaneZ, 1);
  Node* a = nodes->AddNode(0, 120, 0);
  Node* b = nodes->AddNode(40, 120, 0);
  // Each joint connects a node with its secondary node at the same place, so the pairs are
  // prepared here first.
  Node* sa = nodes->AddSecondaryNodes({a});
  Node* sb = nodes->AddSecondaryNodes({b});
  // A reader puts a beam into the list; the joint creation's rebuild files it.
  db->beams.push_back(new LineElement(kBeamColumn, a, b));
  // Shows that putting an element into the list does not file it. The check after the joint
  // creation can then only succeed through the rebuild.
  ASSERT_TRUE(db->ViewBeams().empty());

  db->AddJointElements({{a, sa}, {b, sb}});
  const auto joints = db->GetJointElements();
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_EQ(joints[0]->Name(), "J1");
  EXPECT_EQ(joints[1]->Name(), "J2");
  EXPECT_EQ(joints[0]->GetNodeI(), a);
  EXPECT_EQ(joints[0]->GetNodeJ(), sa);
  EXPECT_EQ(db->AddedJoints(), joints);
  EXPECT_EQ(db->GetViewJointElements(), joints);
  // Outside the inclined plane a joint needs no axis point, and it stays at zero.
  EXPECT_EQ(joints[0]->axisPoint, (Vec3f{0, 0, 0}));
  EXPECT_EQ(db->ViewBeams().size(), 1u);

  // An empty list makes nothing and still rebuilds.
  db->columns.push_back(new LineElement(kBeamColumn, a, nodes->AddNode(0, 200, 0)));
  // The joint log is emptied here too, so the two joints above are still listed but no longer
  // logged.
  db->AddJointElements({});
  EXPECT_EQ(db->joints.size(), 2u);
  EXPECT_TRUE(db->AddedJoints().empty());
  EXPECT_EQ(db->ViewColumns().size(), 1u);
}

TEST_F(ElementDBCreationTest, JointsInTheInclinedPlaneReleaseNothingAndCarryTheAxisPoint) {
  // Both nodes are made while a Z plane is current; the view moves to the inclined plane only
  // after the roof has been made current, as the rebuild needs that plane.
  db->SetView(kPlaneZ, 1);
  Node* a = nodes->AddNode(0, 300, 0);  // on y + z = 300
  Node* s = nodes->AddSecondaryNodes({a});
  InclinedPlane* roof = MakeRoofCurrent();
  db->SetView(kPlaneInclined, 1);
  db->AddJointElements({{a, s}});
  ASSERT_EQ(db->joints.size(), 1u);
  JointElement* j = db->joints.front();
  EXPECT_EQ(j->releasedDof, "0");
  // The axis point is the joint's node moved by the plane's three coefficients, which form its
  // normal, so it lies off the plane in the direction of the joint's axis.
  EXPECT_EQ(j->axisPoint, (Vec3f{0 + roof->a, 300 + roof->b, 0 + roof->c}));
  // The rebuild files it through its axis point.
  EXPECT_EQ(db->GetViewJointElements(), std::vector<JointElement*>{j});
  // Never in the working plane by the membership test, though.
  EXPECT_FALSE(db->IsJointElementInView(j));
}

// ---------------------------------------------------------------------------
// Load areas

TEST_F(ElementDBCreationTest, StoryPlaneAreaCornersDoNotDependOnTheGivenOrder) {
  // Corners start at the node with the smallest x, here (0, 20) in x and z, and go on to (20, 0),
  // (40, 20) and (20, 40). In a shape with two nodes at the smallest x the start would not be so
  // clear.
  db->SetView(kPlaneStory, 2);
  // A diamond: the node with the smallest x is unique.
  std::vector<Node*> diamond = {nodes->AddNode(0, 120, 20), nodes->AddNode(20, 120, 0),
                                nodes->AddNode(40, 120, 20), nodes->AddNode(20, 120, 40)};
  std::vector<Node*> order = diamond;
  std::sort(order.begin(), order.end());
  int made = 0;
  do {
    // OrderAreaCorners sorts its argument in place. It gets a copy, because next_permutation must
    // continue from an unchanged order.
    std::vector<Node*> ordered = order;
    ElementDB::OrderAreaCorners(ordered);
    EXPECT_EQ(ordered, diamond);
    db->AddArea(kPlaneStory, order);
    ++made;
    AREA* a = db->areas.back();
    EXPECT_EQ(a->corners, diamond);
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(db->areas.size(), static_cast<std::size_t>(made));
  AREA* last = db->areas.back();
  EXPECT_EQ(last->name, "A_" + std::to_string(made));
  EXPECT_EQ(last->centroid, (Vec3f{20, 120, 20}));
  // Half the product of the diagonals: 40 * 40 / 2 = 800.
  EXPECT_FLOAT_EQ(last->area, 800.0f);
  EXPECT_EQ(db->ViewAreas().at(20.0f).size(), static_cast<std::size_t>(made));
  // Each corner node keeps a link to every area that uses it.
  for (Node* n : diamond) EXPECT_EQ(n->Areas().size(), static_cast<std::size_t>(made));
}

TEST_F(ElementDBCreationTest, AreaWithTwoCornersInOneQuadrantIsLack) {
  db->SetView(kPlaneZ, 1);
  std::vector<Node*> good = {nodes->AddNode(40, 120, 0), nodes->AddNode(0, 0, 0),
                             nodes->AddNode(0, 120, 0), nodes->AddNode(40, 0, 0)};
  db->AddArea(kPlaneZ, good);
  ASSERT_EQ(db->areas.size(), 1u);
  AREA* a = db->areas.front();
  // The mean is x 20, y 60, and each corner takes its slot from the side of the mean it lies on:
  // (0, 0) is first, then (40, 0), (40, 120) and (0, 120).
  EXPECT_EQ(a->node1, good[1]);  // x and y below the mean
  EXPECT_EQ(a->node2, good[3]);
  EXPECT_EQ(a->node3, good[0]);
  EXPECT_EQ(a->node4, good[2]);
  EXPECT_EQ(a->centroid, (Vec3f{20, 60, 0}));
  // Nothing is filed for a plane of constant Z on a rebuild, but the new
  // area is filed under its x.
  EXPECT_EQ(db->ViewAreas().at(20.0f), std::vector<AREA*>{a});

  // The mean is x 22.5, y 32.5. Both (0, 0) and (10, 10) lie below it in x and y and compete for
  // the first slot, while no node is left of and above the mean, so the fourth slot stays empty.
  std::vector<Node*> bad = {nodes->AddNode(0, 0, 0), nodes->AddNode(10, 10, 0),
                            nodes->AddNode(40, 120, 0), nodes->AddNode(40, 0, 0)};
  db->AddArea(kPlaneZ, bad);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"AREA is lack"});
  EXPECT_EQ(db->areas.size(), 1u);
  // Two nodes cannot fill four slots either, and the refusal gives the same kind of notice.
  db->AddArea(kPlaneX, {good[0], good[1]});
  EXPECT_EQ(user.Notices().size(), 2u);
  db->AddArea(3, good);  // not a view type: nothing, no message
  EXPECT_EQ(user.Notices().size(), 2u);
  // No area serial was used up by the refusals.
  db->AddArea(kPlaneZ, good);
  // One area had been made before the three refusals, so this one is the second.
  EXPECT_EQ(db->areas.back()->name, "A_2");
}

}  // namespace
