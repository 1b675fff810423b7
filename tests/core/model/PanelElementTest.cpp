/*
 * Exercises PanelElement together with the objects it registers with: its corner nodes, its
 * properties, and its force and energy groups. A panel attaches itself to its four corners on
 * construction, takes its name and numbers from a static counter, and places its label points. The
 * tests then check both sides of each link as it is set, replaced and released, and the geometry
 * worked out from the corners. The fixture resets the static counter and the current inclined
 * plane, which would otherwise carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/Node.h"
#include "model/PanelElement.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGroup.h"
#include "properties/PanelElementProperties.h"
#include "support/ModelFixture.h"

namespace {

// Counts entries instead of testing for presence, so that a panel listed twice at one node is
// noticed.
std::size_t Entries(const Node& n, const PanelElement* p) {
  return static_cast<std::size_t>(
      std::count(n.PanelElements().begin(), n.PanelElements().end(), p));
}

void ExpectNear(const Vec3f& actual, const Vec3f& expected) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 1e-6f) << "coordinate " << c;
}

class PanelElementTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    // The counter is static and shared by the whole program. Without the reset, names such as "P1"
    // would depend on which tests ran before.
    PanelElement::ResetCounters();
  }
  void TearDown() override {
    // A test may have made a local plane the current one. That plane is gone by now, so the
    // pointer must not outlive the test.
    GridDB::Instance()->currentInclinedPlane = nullptr;
    PanelElement::ResetCounters();
    ModelFixture::TearDown();
  }

  Node* MakeNode(float x, float y, float z) {
    // Numbers run from 1 in order of creation. Each node is allocated on its own, so the pointer
    // returned stays valid when the vector grows.
    nodes.push_back(std::make_unique<Node>(static_cast<int>(nodes.size()) + 1, x, y, z));
    return nodes.back().get();
  }
  // The wall (0, 0, 0), (4, 0, 0), (4, 3, 0), (0, 3, 0) in a plane of constant Z.
  std::unique_ptr<PanelElement> MakeWall() {
    return std::make_unique<PanelElement>(kPlaneZ, MakeNode(0, 0, 0), MakeNode(4, 0, 0),
                                          MakeNode(4, 3, 0), MakeNode(0, 3, 0));
  }

  // Owned by the fixture, so these nodes outlive the panels, which are locals of the test bodies
  // and refer to them by raw pointer.
  std::vector<std::unique_ptr<Node>> nodes;
};

TEST_F(PanelElementTest, ConstructionNamesNumbersRegistersAndPlacesLabels) {
  auto p1 = MakeWall();
  auto p2 = MakeWall();
  auto p3 = MakeWall();
  EXPECT_EQ(p1->Name(), "P1");
  EXPECT_EQ(p2->Name(), "P2");
  EXPECT_EQ(p3->Name(), "P3");
  EXPECT_EQ(p3->Serial(), 3);
  EXPECT_EQ(p3->solverNumber, 3);
  EXPECT_EQ(PanelElement::panelCount, 3);

  EXPECT_EQ(p1->Kind(), kPanel);
  EXPECT_EQ(p1->planeKind, kPlaneZ);
  EXPECT_FALSE(p1->outputResponse);
  EXPECT_EQ(p1->GetProperties(), nullptr);
  EXPECT_EQ(p1->GetForceGroup(), nullptr);
  EXPECT_EQ(p1->GetEnergyGroup(), nullptr);
  // The constructor has already attached the panel, exactly once per corner.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Entries(*p1->GetCorner(k), p1.get()), 1u);
  // Corner indices run from 0 to 3; beyond that the answer is null.
  EXPECT_EQ(p1->GetCorner(4), nullptr);

  // Each label lies a tenth of the way along the diagonal from its corner: from (0, 0, 0) towards
  // (4, 3, 0) that is (0.4, 0.3, 0).
  ExpectNear(p1->labelPoints[0], {0.4f, 0.3f, 0});
  ExpectNear(p1->labelPoints[1], {3.6f, 0.3f, 0});
  ExpectNear(p1->labelPoints[2], {3.6f, 2.7f, 0});
  ExpectNear(p1->labelPoints[3], {0.4f, 2.7f, 0});
  EXPECT_EQ(p1->GetHeight(), 3.0f);
}

TEST_F(PanelElementTest, AttachTwiceKeepsOneEntryAndDetachFreesTheCorners) {
  auto p = MakeWall();
  // The corners were attached on construction, so this second call must not add another entry.
  p->AttachToNodes();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Entries(*p->GetCorner(k), p.get()), 1u);
  // Only the nodes forget the panel. The panel keeps its corner pointers, which the next line
  // relies on.
  p->DetachFromNodes();
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(p->GetCorner(k)->IsFree());
}

TEST_F(PanelElementTest, HeightOfAFloorPanelAndByTheOtherPairing) {
  // Height is measured along Y, and all four corners lie at Y = 3.
  PanelElement floor(kPlaneStory, MakeNode(0, 3, 0), MakeNode(4, 3, 0), MakeNode(4, 3, 5),
                     MakeNode(0, 3, 5));
  EXPECT_EQ(floor.GetHeight(), 0.0f);
  // Corners given from the side: corners 1 and 2 on the same vertical line.
  PanelElement side(kPlaneZ, MakeNode(0, 0, 0), MakeNode(0, 3, 0), MakeNode(4, 3, 0),
                    MakeNode(4, 0, 0));
  EXPECT_EQ(side.GetHeight(), 3.0f);
}

TEST_F(PanelElementTest, EdgeAndCornerDirectionsOfASquare) {
  PanelElement p(kPlaneZ, MakeNode(0, 0, 0), MakeNode(2, 0, 0), MakeNode(2, 2, 0),
                 MakeNode(0, 2, 0));
  p.ComputeEdgeDirections();
  EXPECT_EQ(p.centre, (Vec3f{1, 1, 0}));
  // Edges 1-2, 2-3, 3-4 and 4-1 come first, then corners 1 to 4, all pointing away from the centre
  // (1, 1, 0). The midpoint (1, 0, 0) of the first edge gives (0, -1, 0), and corner 1 at the
  // origin gives (-1, -1, 0), which is not scaled to unit length.
  const std::array<Vec3f, 8> expected{{{0, -1, 0},
                                       {1, 0, 0},
                                       {0, 1, 0},
                                       {-1, 0, 0},
                                       {-1, -1, 0},
                                       {1, -1, 0},
                                       {1, 1, 0},
                                       {-1, 1, 0}}};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    ExpectNear(p.edgeDirections[k], expected[k]);
  }
}

TEST_F(PanelElementTest, ZeroSizePanelGivesNoNaN) {
  Node* n = MakeNode(1, 1, 1);
  // With all corners on one node every edge has length zero, and dividing by it would give NaN.
  // The comparisons with 0 below would catch that, since NaN equals nothing.
  PanelElement p(kPlaneZ, n, n, n, n);
  p.ComputeEdgeDirections();
  for (const Vec3f& d : p.edgeDirections)
    for (float v : d) EXPECT_EQ(v, 0.0f);
  for (const Vec3f& l : p.labelPoints) EXPECT_EQ(l, (Vec3f{1, 1, 1}));
  EXPECT_EQ(p.GetHeight(), 0.0f);
}

TEST_F(PanelElementTest, ReplaceNodeSwapsTheFirstCornerAtExactlyThatPlace) {
  auto p = MakeWall();
  Node* old3 = p->GetCorner3();
  const auto labels = p->labelPoints;
  // A value set by hand, to show later that replacing a corner does not touch the centre.
  p->centre = {2, 1.5f, 0};

  // Null, a corner's name, or no corner there: nothing happens.
  p->ReplaceNode(nullptr);
  Node sameName(3, 4, 3, 0);  // "N3" is corner 3's name
  p->ReplaceNode(&sameName);
  // The next float above 3 is already a different place: positions are compared exactly, with no
  // tolerance.
  Node nearly(20, 4, std::nextafter(3.0f, 4.0f), 0);
  p->ReplaceNode(&nearly);
  EXPECT_EQ(p->GetCorner3(), old3);

  // Same place as corner 3 but a new name, so this one is taken. The old node loses its entry and
  // the new one gains it, while labels and centre stay as they are.
  Node secondary(21, 4, 3, 0);
  p->ReplaceNode(&secondary);
  EXPECT_EQ(p->GetCorner3(), &secondary);
  EXPECT_EQ(Entries(secondary, p.get()), 1u);
  EXPECT_TRUE(old3->IsFree());
  EXPECT_EQ(p->labelPoints, labels);
  EXPECT_EQ(p->centre, (Vec3f{2, 1.5f, 0}));
  // This node is declared after the panel and so is destroyed first; its link is undone
  // beforehand.
  secondary.DetachPanelElement(p.get());
}

TEST_F(PanelElementTest, SetPropertiesDoesNotReleaseTheSetItReplaces) {
  PanelElementProperties a("A"), b("B");
  auto p = MakeWall();
  p->SetProperties(&a);
  EXPECT_EQ(a.Panels().Count(p.get()), 1u);
  // Null clears only the panel's own pointer. ReleaseProperties, used below, clears both sides.
  p->SetProperties(nullptr);
  EXPECT_EQ(p->GetProperties(), nullptr);
  EXPECT_EQ(a.Panels().Count(p.get()), 1u);  // still registered

  p->SetProperties(&a);
  p->ReleaseProperties();
  EXPECT_FALSE(a.IsInUse());

  p->SetProperties(&a);
  p->SetProperties(&b);
  EXPECT_TRUE(a.IsInUse());
  EXPECT_EQ(b.Panels().Count(p.get()), 1u);
  EXPECT_EQ(p->GetProperties(), &b);
  // The panel now knows only b, so its leftover entry in a has to be removed by hand.
  a.DetachPanel(p.get());
}

TEST_F(PanelElementTest, GroupsAreTwoSided) {
  ForceGroup f1("F1"), f2("F2");
  EnergyGroup e1("E1"), e2("E2");
  auto p = MakeWall();
  p->SetForceGroup(&f1);
  // Unlike properties, a new group makes the panel leave the old one, and null, used below,
  // releases it on both sides.
  p->SetForceGroup(&f2);
  EXPECT_TRUE(f1.Panels().empty());
  EXPECT_EQ(f2.Panels().Count(p.get()), 1u);
  p->SetForceGroup(nullptr);
  EXPECT_TRUE(f2.Panels().empty());
  EXPECT_EQ(p->GetForceGroup(), nullptr);

  p->SetEnergyGroup(&e1);
  p->SetEnergyGroup(&e2);
  EXPECT_TRUE(e1.Panels().empty());
  EXPECT_EQ(e2.Panels().Count(p.get()), 1u);
  p->ReleaseEnergyGroup();
  EXPECT_TRUE(e2.Panels().empty());
}

TEST_F(PanelElementTest, ReleaseAllDropsCornersPropertiesAndGroups) {
  PanelElementProperties a("A");
  ForceGroup f("F");
  EnergyGroup e("E");
  auto p = MakeWall();
  p->SetProperties(&a);
  p->SetForceGroup(&f);
  p->SetEnergyGroup(&e);
  // Clears the pointers to properties and groups but keeps those to the corners, so that attaching
  // again is possible.
  p->ReleaseAll();
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(p->GetCorner(k)->IsFree());
  EXPECT_FALSE(a.IsInUse());
  EXPECT_TRUE(f.Panels().empty());
  EXPECT_TRUE(e.Panels().empty());
  EXPECT_EQ(p->GetProperties(), nullptr);
  EXPECT_EQ(p->GetForceGroup(), nullptr);
  EXPECT_EQ(p->GetEnergyGroup(), nullptr);
  // Undo attaches the same corners again.
  p->AttachToNodes();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Entries(*p->GetCorner(k), p.get()), 1u);
}

TEST_F(PanelElementTest, CentreAndDeformedCornersInPlaneCoordinates) {
  auto p = MakeWall();
  p->centre = {2, 1.5f, 0};
  // An unlikely value that shows whether the next call wrote anything.
  p->centreInPlane = {-7, -7};
  p->UpdateCentreInPlane();  // no inclined plane: nothing
  EXPECT_EQ(p->centreInPlane, (std::array<float, 2>{-7, -7}));

  InclinedPlane plane("IP", 0, 1, 1, -3);  // y + z = 3
  plane.SetBounds(0, 10, 0, 10, 0, 10);
  ASSERT_TRUE(plane.IsBuilt());
  GridDB::Instance()->currentInclinedPlane = &plane;
  p->UpdateCentreInPlane();
  // The expected values come from the plane itself, so the check is that the panel passes its
  // centre to the current plane.
  EXPECT_FLOAT_EQ(p->centreInPlane[0], plane.PlaneU(2, 1.5f, 0));
  EXPECT_FLOAT_EQ(p->centreInPlane[1], plane.PlaneV(2, 1.5f, 0));

  // Corner 3 moves to (5, 4, 0) in its deformed state only. Seen from the origin (1, 1, 0) that is
  // (4, 3); its original place would have given (3, 2).
  p->GetCorner3()->deformedX = 5;
  p->GetCorner3()->deformedY = 4;
  p->ProjectDeformedToPlane({1, 1, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(p->deformedCornersInPlane[0], (std::array<float, 2>{-1, -1}));
  EXPECT_EQ(p->deformedCornersInPlane[2], (std::array<float, 2>{4, 3}));
}

TEST_F(PanelElementTest, AdjustResultMarkerByThreshold) {
  auto p = MakeWall();
  // The rows fit this rule: a positive threshold leaves the marker alone; otherwise a marker above
  // the threshold's absolute value becomes 0.01 and any other becomes 0. For -0.5, the marker 0.8
  // gives 0.01 and 0.37 gives 0.
  struct Case {
    float threshold, marker, expected;
  } cases[] = {{0.0f, 0.37f, 0.01f}, {0.0f, 0.0f, 0.0f}, {-0.5f, 0.37f, 0.0f},
               {-0.5f, 0.8f, 0.01f}, {0.5f, 0.37f, 0.37f}};
  for (const Case& c : cases) {
    p->hingeMarker = c.marker;
    p->AdjustResultMarker(c.threshold);
    EXPECT_EQ(p->hingeMarker, c.expected) << c.threshold << " " << c.marker;
  }
}

}  // namespace

TEST_F(PanelElementTest, InsetCornersLieOneTenthAlongEachDiagonalAndFollowTheCorners) {
  // A square 10 x 20 wall: a tenth of each diagonal is (1, 2) in from each
  // corner (a tenth of the way to the centre would be only half of it).
  PanelElement wall(kPlaneZ, MakeNode(0, 0, 5), MakeNode(10, 0, 5), MakeNode(10, 20, 5), MakeNode(0, 20, 5));
  const std::array<Vec3f, 4> expected{{{1, 2, 5}, {9, 2, 5}, {9, 18, 5}, {1, 18, 5}}};
  const std::array<Vec3f, 4> inset = wall.InsetCorners();
  for (std::size_t k = 0; k < 4; ++k) ExpectNear(inset[k], expected[k]);

  // A skewed floor panel: each point on its own diagonal.
  PanelElement floor(kPlaneStory, MakeNode(0, 3, 0), MakeNode(8, 3, 0), MakeNode(10, 3, 6), MakeNode(0, 3, 4));
  const std::array<Vec3f, 4> skewed = floor.InsetCorners();
  // Corner 1 runs towards corner 3 at (10, 3, 6), a tenth of which is (1, 0, 0.6). Corner 2 at (8,
  // 3, 0) runs towards (0, 3, 4) and reaches (7.2, 3, 0.4).
  ExpectNear(skewed[0], {1, 3, 0.6f});
  ExpectNear(skewed[1], {7.2f, 3, 0.4f});
  ExpectNear(skewed[2], {9, 3, 5.4f});
  ExpectNear(skewed[3], {0.8f, 3, 3.6f});

  // A moved corner moves its inset point with it.
  floor.GetCorner3()->SetPosition(20, 3, 16);
  // The points are worked out afresh on each call. Corner 1 has not moved, but its diagonal now
  // ends at (20, 3, 16), so its point shifts to (2, 3, 1.6).
  ExpectNear(floor.InsetCorners()[0], {2, 3, 1.6f});
}
