/*
 * Exercises a four-cornered area that sits between nodes and load cases: its geometry in the x-z
 * plane, its automatic names, its registration with corners and cases, and the test for a node on
 * its outline. Building an area computes plan area, centroid and inset corners and registers it
 * with its nodes, while the quarter shares stay zero until Recompute. Areas, nodes and cases refer
 * to one another by plain pointer, so the fixture owns the nodes and keeps them alive for the
 * whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/AREA.h"
#include "model/Node.h"
#include "properties/LoadCase.h"

namespace {

// Counts entries by address instead of asking whether one is present, so a double registration
// shows up as 2.
std::size_t Entries(const Node& n, const AREA* a) {
  return static_cast<std::size_t>(std::count(n.Areas().begin(), n.Areas().end(), a));
}

// Owns the nodes of one test; areas are destroyed first (their destructor
// touches no node).
class AREATest : public ::testing::Test {
 protected:
  // The name counter is static and outlives a test. Without the reset, the expected "A_1" would
  // depend on which tests ran before in the same process.
  void SetUp() override { AREA::ResetCounters(); }
  void TearDown() override { AREA::ResetCounters(); }

  // Each Node has its own heap block, so the pointers returned earlier stay valid when the vector
  // reallocates.
  Node* MakeNode(int number, float x, float y, float z) {
    nodes.push_back(std::make_unique<Node>(number, x, y, z));
    return nodes.back().get();
  }
  // The square (0, y, 0), (4, y, 0), (4, y, 4), (0, y, 4).
  AREA MakeSquare(float y = 3.0f) {
    // The area is returned as a prvalue, so C++17 builds it directly in the caller's variable.
    // This matters because construction registers the area's address with the nodes, and the tests
    // look for that same address. The four MakeNode calls may run in any order, which is why each
    // passes its number explicitly.
    return AREA("S", MakeNode(1, 0, y, 0), MakeNode(2, 4, y, 0), MakeNode(3, 4, y, 4),
                MakeNode(4, 0, y, 4));
  }

  std::vector<std::unique_ptr<Node>> nodes;
};

TEST_F(AREATest, SquareHasPlanAreaCentroidInsetCornersAndQuarterShares) {
  AREA a = MakeSquare(3.0f);
  EXPECT_EQ(a.name, "S");
  EXPECT_EQ(a.corners, (std::vector<Node*>{a.node1, a.node2, a.node3, a.node4}));
  EXPECT_EQ(a.area, 16.0f);
  EXPECT_EQ(a.centroid, (Vec3f{2.0f, 3.0f, 2.0f}));
  // Quarter shares wait for Recompute.
  EXPECT_EQ(a.quarterShares, (std::array<float, 4>{}));
  // An inset corner lies a fifth of the way from its corner to the centroid: 0 + 0.2 * (2 - 0) =
  // 0.4 and 4 + 0.2 * (2 - 4) = 3.6. Neither value is exact in float, hence the tolerant
  // comparison here and the exact one for 16 and 2.
  EXPECT_FLOAT_EQ(a.insetCorners[0][0], 0.4f);
  EXPECT_FLOAT_EQ(a.insetCorners[0][2], 0.4f);
  EXPECT_FLOAT_EQ(a.insetCorners[1][0], 3.6f);
  EXPECT_FLOAT_EQ(a.insetCorners[1][2], 0.4f);
  EXPECT_FLOAT_EQ(a.insetCorners[2][0], 3.6f);
  EXPECT_FLOAT_EQ(a.insetCorners[2][2], 3.6f);
  EXPECT_FLOAT_EQ(a.insetCorners[3][0], 0.4f);
  EXPECT_FLOAT_EQ(a.insetCorners[3][2], 3.6f);
  for (const Vec3f& p : a.insetCorners) EXPECT_EQ(p[1], 3.0f);
  EXPECT_EQ(a.labelText, "");

  a.Recompute();
  // Each corner takes a quarter of the plan area, 16 / 4 = 4.
  EXPECT_EQ(a.quarterShares, (std::array<float, 4>{4.0f, 4.0f, 4.0f, 4.0f}));
  EXPECT_EQ(a.area, 16.0f);
}

TEST_F(AREATest, AreaCountsPlanOnlyAndSplitsOnDiagonalOneThree) {
  // A trapezoid with corners at different heights: (4 + 2) / 2 * 3 = 9.
  AREA trapezoid("T", MakeNode(1, 0, 0, 0), MakeNode(2, 4, 5, 0), MakeNode(3, 3, -2, 3),
                 MakeNode(4, 1, 7, 3));
  // In x-z the triangle 1-2-3 gives 0.5 * |4 * 3 - 0 * 3| = 6 and the triangle 1-3-4 gives 0.5 *
  // |3 * 3 - 3 * 1| = 3. The heights do not enter.
  EXPECT_FLOAT_EQ(trapezoid.area, 9.0f);
  // Height does count in the centroid, which is the mean of the corners: (0 + 5 - 2 + 7) / 4 =
  // 2.5.
  EXPECT_FLOAT_EQ(trapezoid.centroid[1], 2.5f);

  // A concave quadrilateral: the two triangles on node1-node3 are summed as
  // absolute values, 0.5 * |(4)(1) - 0| + 0.5 * |1 * 4 - 1 * 0| = 2 + 2.
  AREA dart("D", MakeNode(5, 0, 0, 0), MakeNode(6, 4, 0, 0), MakeNode(7, 1, 0, 1),
            MakeNode(8, 0, 0, 4));
  EXPECT_FLOAT_EQ(dart.area, 4.0f);
}

TEST_F(AREATest, ZeroSizeAreaHasNoNaN) {
  Node* p = MakeNode(1, 2, 2, 2);
  // With one node at all four corners, every edge length and the area are zero, so an unguarded
  // division by either would give NaN.
  AREA a("Z", p, p, p, p);
  a.Recompute();
  EXPECT_EQ(a.area, 0.0f);
  EXPECT_EQ(a.centroid, (Vec3f{2, 2, 2}));
  for (const Vec3f& c : a.insetCorners)
    for (float v : c) EXPECT_FALSE(std::isnan(v));
  for (float s : a.quarterShares) EXPECT_EQ(s, 0.0f);
}

TEST_F(AREATest, AutomaticNamesCountUpAndNamedAreasLeaveTheCounter) {
  Node* n[4] = {MakeNode(1, 0, 0, 0), MakeNode(2, 1, 0, 0), MakeNode(3, 1, 0, 1),
                MakeNode(4, 0, 0, 1)};
  AREA first(n[0], n[1], n[2], n[3]);
  AREA named("Roof", n[0], n[1], n[2], n[3]);
  AREA second(n[0], n[1], n[2], n[3]);
  EXPECT_EQ(first.name, "A_1");
  EXPECT_EQ(second.name, "A_2");
  // Three areas were built but only two drew a number, so "Roof" leaves no gap between A_1 and
  // A_2.
  EXPECT_EQ(AREA::nameCounter, 2);

  AREA::ResetCounters();
  AREA afterClear(n[0], n[1], n[2], n[3]);
  EXPECT_EQ(afterClear.name, "A_1");
}

TEST_F(AREATest, RegistersOnceWithEachCornerAndKeepsThemInUse) {
  AREA a = MakeSquare();
  for (Node* n : a.corners) {
    EXPECT_EQ(Entries(*n, &a), 1u);
    EXPECT_FALSE(n->IsFree());
  }
  a.AttachToNodes();  // again: still one entry per corner
  for (Node* n : a.corners) EXPECT_EQ(Entries(*n, &a), 1u);

  a.DetachFromNodes();
  for (Node* n : a.corners) EXPECT_TRUE(n->IsFree());
}

TEST_F(AREATest, MissingCornerLeavesGeometryEmptyAndRegistersTheOthers) {
  Node* n1 = MakeNode(1, 0, 0, 0);
  Node* n2 = MakeNode(2, 4, 0, 0);
  Node* n4 = MakeNode(4, 0, 0, 4);
  AREA a("R", n1, n2, nullptr, n4);
  a.Recompute();
  EXPECT_EQ(a.area, 0.0f);
  EXPECT_EQ(a.corners.size(), 4u);
  EXPECT_EQ(Entries(*n1, &a), 1u);
  EXPECT_EQ(Entries(*n4, &a), 1u);
  // The probe is halfway between N2 and (4, 0, 4), where the third corner of a full square would
  // be. With that corner null there is no edge to lie on, yet N2 itself still matches as a corner.
  Node probe(9, 4, 0, 2);
  EXPECT_FALSE(a.ContainsNode(&probe));
  EXPECT_TRUE(a.ContainsNode(n2));
}

TEST_F(AREATest, AddLoadSumsAndRegistersWithTheCaseOnce) {
  LoadCase dl("DL");
  AREA a = MakeSquare();
  a.AddLoad(&dl, 1.5f);
  a.AddLoad(&dl, 2.0f);
  EXPECT_EQ(a.loads.at("DL"), 3.5f);
  EXPECT_EQ(dl.Areas().Count(&a), 1u);
  EXPECT_TRUE(dl.HasAreaLoads());

  // SetLoad replaces where AddLoad sums: adding here would give 3.5 + 2.0 = 5.5. The case already
  // lists the area and must not gain a second entry.
  a.SetLoad(&dl, 2.0f);
  EXPECT_EQ(a.loads.at("DL"), 2.0f);
  EXPECT_EQ(dl.Areas().Count(&a), 1u);

  LoadCase ll("LL");
  a.SetLoad(&ll, 0.5f);
  EXPECT_EQ(ll.Areas().Count(&a), 1u);
  EXPECT_EQ(a.loads.size(), 2u);

  // Removal works on both sides: the area forgets the value and the case forgets the area, while
  // the load of the other case is untouched.
  a.RemoveLoad(&dl);
  EXPECT_EQ(a.loads.count("DL"), 0u);
  EXPECT_FALSE(dl.HasAreaLoads());
  EXPECT_EQ(a.loads.at("LL"), 0.5f);
}

TEST_F(AREATest, ReleaseAllTakesTheAreaOutOfItsCasesAndNodes) {
  LoadCase dl("DL"), ll("LL");
  AREA a = MakeSquare();
  a.AddLoad(&dl, 1.0f);
  a.AddLoad(&ll, 2.0f);
  a.ReleaseAll();
  EXPECT_FALSE(dl.HasAreaLoads());
  EXPECT_FALSE(ll.HasAreaLoads());
  for (Node* n : a.corners) EXPECT_TRUE(n->IsFree());
  // The loads themselves stay with the area.
  EXPECT_EQ(a.loads.size(), 2u);
}

TEST_F(AREATest, SelectLabelShowsTheLoadOfTheCaseOrNothing) {
  LoadCase dl("DL");
  AREA a = MakeSquare();
  a.AddLoad(&dl, 2.5f);
  a.SelectLabel("DL");
  EXPECT_EQ(a.labelText, "DL: ");
  EXPECT_EQ(a.labelValue, 2.5f);
  // Choosing a case without a load must also clear the text and value left by the previous choice,
  // or the label would still show 2.5.
  a.SelectLabel("LL");
  EXPECT_EQ(a.labelText, "");
  EXPECT_EQ(a.labelValue, 0.0f);
}

struct ContainsCase {
  const char* what;
  int number;  // the probe is named "N<number>"; 1..4 name a corner
  float x, y, z;
  bool contained;
};

TEST_F(AREATest, ContainsNodeAcceptsExactlyTheBoundary) {
  // Corners (0, 3, 0), (4, 3, 0), (6, 3, 4), (0, 3, 4): edge 2-3 is slanted in
  // plan, edges 1-2, 3-4 and 4-1 run along x or z.
  AREA a("Q", MakeNode(1, 0, 3, 0), MakeNode(2, 4, 3, 0), MakeNode(3, 6, 3, 4),
         MakeNode(4, 0, 3, 4));
  // On the slanted edge x = 4 + z / 2, so (5, 2) is on it, while at z = 2.5 the edge is at x =
  // 5.25 and the probe at x = 5 misses. The rows at (4, 2) and (6, 0) lie within the edge's x and
  // z ranges but off its line, so a range check alone would wrongly accept them.
  const ContainsCase cases[] = {
      {"corner by name, elsewhere", 2, 50, 50, 50, true},
      {"corner within 0.0001", 10, 4.00005f, 3, 0, true},
      {"next to a corner, beyond 0.0001", 10, 4.001f, 3, 0, false},
      {"corner in plan, other level", 10, 4, 9, 0, true},
      {"on edge 1-2, other level", 10, 2, 6, 0, true},
      {"on edge 4-1", 10, 0, 3, 2, true},
      {"on edge 3-4", 10, 3, 3, 4, true},
      {"on slanted edge 2-3", 10, 5, 3, 2, true},
      {"beside slanted edge 2-3", 10, 5, 3, 2.5f, false},
      {"at end 2's x, between the ends' z", 10, 4, 3, 2, false},
      {"at end 3's x and end 2's z", 10, 6, 3, 0, false},
      {"inside, on no edge", 10, 2, 3, 1, false},
      {"outside", 10, -1, 3, 0, false},
  };
  for (const ContainsCase& c : cases) {
    Node probe(c.number, c.x, c.y, c.z);
    EXPECT_EQ(a.ContainsNode(&probe), c.contained) << c.what;
  }
  EXPECT_FALSE(a.ContainsNode(nullptr));
}

TEST_F(AREATest, IsOnEdgeAtTheEndsAndAlongAxes) {
  Node a(1, 0, 0, 0), b(2, 6, 0, 4), c(3, 0, 0, 4);
  Node atA(10, 0, 5, 0), atB(11, 6, -5, 4), mid(12, 3, 0, 2);
  // The probes at the ends have other heights than the ends themselves: only x and z decide.
  EXPECT_TRUE(AREA::IsOnEdge(&a, &atA, &b));
  EXPECT_TRUE(AREA::IsOnEdge(&a, &atB, &b));
  // The midpoint satisfies the line equation without rounding, 3 * 4 = 2 * 6.
  EXPECT_TRUE(AREA::IsOnEdge(&a, &mid, &b));
  EXPECT_TRUE(AREA::IsOnEdge(&b, &mid, &a));  // either direction
  // Along z from a to c: every point between, and the ends.
  Node alongZ(13, 0, 0, 1);
  EXPECT_TRUE(AREA::IsOnEdge(&a, &alongZ, &c));
  EXPECT_TRUE(AREA::IsOnEdge(&a, &atA, &c));
  // A zero-length edge holds only its own point.
  EXPECT_TRUE(AREA::IsOnEdge(&a, &atA, &a));
  EXPECT_FALSE(AREA::IsOnEdge(&a, &mid, &a));
}

}  // namespace
