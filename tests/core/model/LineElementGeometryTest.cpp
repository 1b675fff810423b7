/*
 * Checks the geometry a LineElement derives from its two end nodes: beam, column or brace type,
 * default end order, local axes, length, label points, and the figures drawn for trusses, dampers
 * and hinges. A typical test builds an element through the fixture's Make, sets inputs such as
 * localAxisAngle, hingeResults or a node's deformedX, then calls a build or compute method and
 * compares the result. Built figures are kept on the element, so a changed input shows only after
 * the next build call. Projection comes after building, since it works from the hinge symbols and,
 * for beam-columns, from the curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/LineElement.h"
#include "model/Node.h"
#include "support/ModelFixture.h"

namespace {

// Elements between nodes the test owns (declared before the elements, so the
// elements go first).
class LineElementGeometryTest : public ModelFixture {
 protected:
  // The counters are static and would carry over from earlier tests, so they are reset for each
  // one, after the base fixture has done its own set-up.
  void SetUp() override {
    ModelFixture::SetUp();
    LineElement::ResetCounters();
  }
  // Clears by hand because the base TearDown runs before the members are destroyed. Elements go
  // first, as they hold raw pointers to the nodes and the nodes list their elements. The three
  // scales are static, so they are put back to 1000, the value the hinge sizes below are worked
  // out with.
  void TearDown() override {
    elements.clear();
    nodes.clear();
    LineElement::circleScale = LineElement::squareScale = LineElement::axialScale = 1000.0f;
    ModelFixture::TearDown();
  }

  // Node numbers follow the size of the list, so the first call makes nodes 1 and 2, the second 3
  // and 4. The raw pointers stay valid when the vectors grow, because only the unique_ptrs move.
  // The fixture keeps ownership of the returned element.
  LineElement* Make(ElementType kind, float x1, float y1, float z1, float x2, float y2, float z2) {
    nodes.push_back(std::make_unique<Node>(static_cast<int>(nodes.size()) + 1, x1, y1, z1));
    Node* i = nodes.back().get();
    nodes.push_back(std::make_unique<Node>(static_cast<int>(nodes.size()) + 1, x2, y2, z2));
    Node* j = nodes.back().get();
    elements.push_back(std::make_unique<LineElement>(kind, i, j));
    return elements.back().get();
  }

  std::vector<std::unique_ptr<Node>> nodes;
  std::vector<std::unique_ptr<LineElement>> elements;
};

// Uses EXPECT rather than ASSERT, so one wrong component does not hide the others. The tolerance
// absorbs rounding, such as the tiny remainder a cosine of 90 degrees leaves.
void ExpectVec(const Vec3d& actual, const Vec3d& expected, const std::string& what) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-9) << what << " [" << k << "]";
}

// isfinite turns down infinities as well as NaN, so a division by a zero length is caught in
// either form.
bool Finite(const Vec3d& v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// --- geometric type -------------------------------------------------------

TEST_F(LineElementGeometryTest, GeometricTypeByEndDifferences) {
  // The offsets lie on both sides of the tolerance: 0.005 and 0.009 still count as equal, 0.02
  // does not. Near-equal Y makes a beam; otherwise both X and Z must be near-equal for a column,
  // and what remains is a brace.
  struct Case {
    float x1, y1, z1, x2, y2, z2;
    const char* type;
  } cases[] = {
      {0, 0, 0, 5, 0.005f, 0, "BEAM"},      // Y nearly equal: beam in any plan direction
      {0, 0, 0, 3, 0, 4, "BEAM"},
      {0, 0, 0, 0.005f, 3, 0.009f, "COLUMN"},  // both X and Z nearly equal
      {0, 3, 0, 0, 0, 0, "COLUMN"},
      {0, 0, 0, 0.02f, 3, 0, "BRACE"},      // X off by more than the tolerance
      {0, 0, 0, 0, 3, 0.02f, "BRACE"},      // Z off
      {0, 0, 0, 4, 0.5f, 0, "BRACE"},
  };
  for (const Case& c : cases) {
    // The kind is the same for each row, so the differing answers come from the coordinates alone.
    LineElement* e = Make(kBeamColumn, c.x1, c.y1, c.z1, c.x2, c.y2, c.z2);
    EXPECT_EQ(e->GetGeometricType(), c.type)
        << "(" << c.x1 << "," << c.y1 << "," << c.z1 << ")-(" << c.x2 << "," << c.y2 << ","
        << c.z2 << ")";
  }
}

// --- default end order ----------------------------------------------------

TEST_F(LineElementGeometryTest, OrderEndNodesPerGeometricType) {
  // In the third row X alone would keep the order, as 2 is less than 2.005. The difference is
  // within the tolerance, though, so Z decides, and 5 against 1 swaps the ends.
  struct Case {
    float x1, y1, z1, x2, y2, z2;
    bool swapped;
  } cases[] = {
      {0, 3, 0, 0, 0, 0, true},         // column: lower end first
      {0, 0, 0, 0, 3, 0, false},
      {2, 0, 5, 2.005f, 0, 1, true},    // X equal within 0.01: Z decides
      {2, 0, 1, 2.005f, 0, 5, false},
      {4, 0, 0, 1, 0, 3, true},         // X decides
      {1, 0, 0, 4, 0, 0, false},
      {4, 0, 0, 0, 3, 0, true},         // brace: X decides
      {1, 0, 7, 1, 3, 2, true},         // brace with equal X: Z decides
      {1, 0, 2, 1, 0, 2, false},        // equal coordinates keep the order
  };
  for (const Case& c : cases) {
    LineElement* e = Make(kBeamColumn, c.x1, c.y1, c.z1, c.x2, c.y2, c.z2);
    // Both ends are read before ordering, since afterwards GetNodeI and GetNodeJ may answer the
    // other way round.
    Node* i = e->GetNodeI();
    Node* j = e->GetNodeJ();
    e->OrderEndNodes();
    EXPECT_EQ(e->GetNodeI(), c.swapped ? j : i) << c.x1 << "," << c.y1 << "," << c.z1;
    EXPECT_EQ(e->GetNodeJ(), c.swapped ? i : j);
    // Swapping leaves the registrations with the nodes as they were.
    EXPECT_EQ(i->LineElements(), std::vector<LineElement*>{e});
    // Make gives each element two fresh nodes, so each list must hold exactly this one element,
    // neither dropped nor entered twice.
    EXPECT_EQ(j->LineElements(), std::vector<LineElement*>{e});
  }
}

// --- local axes -----------------------------------------------------------

TEST_F(LineElementGeometryTest, LocalAxesTable) {
  struct Case {
    const char* what;
    float x1, y1, z1, x2, y2, z2;
    float angle;
    Vec3d x, y, z;
  } cases[] = {
      {"horizontal along +X", 0, 0, 0, 4, 0, 0, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"horizontal, angle 90", 0, 0, 0, 4, 0, 0, 90, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {"horizontal, angle -90", 0, 0, 0, 4, 0, 0, -90, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {"horizontal reversed", 4, 0, 0, 0, 0, 0, 0, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {"horizontal along +Z", 0, 0, 0, 0, 0, 5, 0, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
      {"column upwards", 0, 0, 0, 0, 3, 0, 0, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {"column downwards", 0, 3, 0, 0, 0, 0, 0, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {"column, angle 90", 0, 0, 0, 0, 3, 0, 90, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    LineElement* e = Make(kBeamColumn, c.x1, c.y1, c.z1, c.x2, c.y2, c.z2);
    e->localAxisAngle = c.angle;
    LocalAxes a = e->ComputeLocalAxes();
    ExpectVec(a.x, c.x, std::string(c.what) + " x");
    ExpectVec(a.y, c.y, std::string(c.what) + " y");
    ExpectVec(a.z, c.z, std::string(c.what) + " z");
  }
}

// Calls the static form directly, so the tiny differences reach the vertical test without passing
// through a node's coordinates.
TEST_F(LineElementGeometryTest, VerticalTestUsesRawDifferences) {
  // dz = 1e-13 counts as vertical: y along -X as for any column. With 1e-11
  // the (0, 0.1, 0) reference is used, which leaves nothing along X in y.
  LocalAxes vertical = LineElement::ComputeLocalAxes(0, 3, 0, 3, 1e-13);
  ExpectVec(vertical.y, {-1, 0, 0}, "1e-13 y");
  ExpectVec(vertical.z, {0, 0, 1}, "1e-13 z");
  // Here x is almost parallel to the reference, so a cross product of the two is nearly zero; the
  // finite check below guards its normalising.
  LocalAxes notVertical = LineElement::ComputeLocalAxes(0, 3, 0, 3, 1e-11);
  EXPECT_NEAR(notVertical.y[0], 0.0, 1e-9);
  EXPECT_TRUE(Finite(notVertical.y) && Finite(notVertical.z));
}

// The end differences are 3, 4 and 5, so no axis lies along a global one, and the angle of 30
// brings the roll into y and z as well.
TEST_F(LineElementGeometryTest, InclinedAxesAreOrthonormalAndRoundTrip) {
  LineElement* e = Make(kBeamColumn, 1, 2, 3, 4, 6, 8);
  e->localAxisAngle = 30;
  LocalAxes a = e->ComputeLocalAxes();
  auto dot = [](const Vec3d& p, const Vec3d& q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
  EXPECT_NEAR(dot(a.x, a.x), 1, 1e-12);
  EXPECT_NEAR(dot(a.y, a.y), 1, 1e-12);
  EXPECT_NEAR(dot(a.z, a.z), 1, 1e-12);
  EXPECT_NEAR(dot(a.x, a.y), 0, 1e-12);
  EXPECT_NEAR(dot(a.x, a.z), 0, 1e-12);
  EXPECT_NEAR(dot(a.y, a.z), 0, 1e-12);
  // Right-handed: x × y = z.
  Vec3d xy{a.x[1] * a.y[2] - a.x[2] * a.y[1], a.x[2] * a.y[0] - a.x[0] * a.y[2],
           a.x[0] * a.y[1] - a.x[1] * a.y[0]};
  ExpectVec(xy, a.z, "x cross y");

  // A Load6 holds three force components and then three moments. Each triple is turned by itself,
  // so going to local and back must return both unchanged.
  Load6 global{10, -20, 30, 1, 2, -3};
  Load6 local = LineElement::GlobalToLocal(global, a);
  Vec3d force = LineElement::LocalVectorToGlobal({local[0], local[1], local[2]}, a);
  Vec3d moment = LineElement::LocalVectorToGlobal({local[3], local[4], local[5]}, a);
  ExpectVec(force, {10, -20, 30}, "force back");
  ExpectVec(moment, {1, 2, -3}, "moment back");

  Point3f g = e->LocalToGlobal(1, 0, 0);
  EXPECT_NEAR(g[0], 3 / std::sqrt(50.0), 1e-6);
  EXPECT_NEAR(g[1], 4 / std::sqrt(50.0), 1e-6);
  EXPECT_NEAR(g[2], 5 / std::sqrt(50.0), 1e-6);
}

TEST_F(LineElementGeometryTest, ZeroLengthElementHasNoNaN) {
  LocalAxes a = LineElement::ComputeLocalAxes(30, 0, 0, 0, 0);
  EXPECT_TRUE(Finite(a.x) && Finite(a.y) && Finite(a.z));

  // The kinds draw different figures, so each is taken through the whole chain with both ends on
  // one point.
  for (ElementType kind : {kTruss, kBeamColumn, kDamper}) {
    LineElement* e = Make(kind, 1, 2, 3, 1, 2, 3);
    e->localAxisAngle = 45;
    EXPECT_EQ(e->GetLength(), 0.0);
    LocalAxes own = e->ComputeLocalAxes();
    EXPECT_TRUE(Finite(own.x) && Finite(own.y) && Finite(own.z));
    Point3f g = e->LocalToGlobal(1, 1, 1);
    for (float v : g) EXPECT_TRUE(std::isfinite(v));

    e->BuildSymbol();
    e->BuildDeformedSymbol();
    for (float v : e->symbol) EXPECT_TRUE(std::isfinite(v)) << kind;

    // Non-zero results make the hinge figures come out, and the 11 curve points supply the
    // anchors, points 1 and 9, that projection needs for beam-column hinges.
    e->hingeResults.fill(0.01);
    e->BuildHingeSymbols();
    e->curve.assign(11, Point3f{1, 2, 3});
    e->ProjectToInclinedPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    for (int h = 0; h < 9; ++h) {
      for (const Point3f& p : e->hingeSymbols[h])
        for (float v : p) EXPECT_TRUE(std::isfinite(v)) << kind << " hinge " << h;
      for (const Point2f& p : e->hingeSymbolsInPlane[h])
        for (float v : p) EXPECT_TRUE(std::isfinite(v)) << kind << " projected " << h;
    }
    EXPECT_TRUE(std::isfinite(e->length));
  }
}

// --- length and label points ---------------------------------------------

TEST_F(LineElementGeometryTest, LengthAndLabelPointsAtConstruction) {
  // A 3-4-5 triangle gives length 5. The label points sit at a tenth and nine tenths of the line:
  // 0.1 × 3 = 0.3 and 0.9 × 3 = 2.7.
  LineElement* e = Make(kBeamColumn, 0, 0, 0, 3, 4, 0);
  EXPECT_DOUBLE_EQ(e->GetLength(), 5.0);
  EXPECT_DOUBLE_EQ(e->length, 5.0);
  EXPECT_NEAR(e->labelPointI[0], 0.3f, 1e-6);
  EXPECT_NEAR(e->labelPointI[1], 0.4f, 1e-6);
  EXPECT_NEAR(e->labelPointJ[0], 2.7f, 1e-6);
  EXPECT_NEAR(e->labelPointJ[1], 3.6f, 1e-6);
  // Moving a node later does not refresh them.
  e->GetNodeJ()->SetPosition(30, 40, 0);
  // Following the node would give 0.9 × 30 = 27 here.
  EXPECT_NEAR(e->labelPointJ[0], 2.7f, 1e-6);
}

// --- symbols --------------------------------------------------------------

TEST_F(LineElementGeometryTest, TrussSymbolIsInnerNineTenths) {
  // The symbol is a flat list of x, y, z triples. Leaving out a twentieth at each end of a length
  // of 10 gives 0.5 and 9.5.
  LineElement* e = Make(kTruss, 0, 0, 0, 10, 0, 0);
  e->BuildSymbol();
  EXPECT_EQ(e->symbol, (std::vector<float>{0.5f, 0, 0, 9.5f, 0, 0}));

  // The deformed symbol follows the deformed positions.
  e->GetNodeJ()->deformedX = 20;
  // With node J deformed to 20 the same twentieths give 1 and 19, while the undeformed position
  // stays at 10.
  e->BuildDeformedSymbol();
  ASSERT_EQ(e->symbol.size(), 6u);
  EXPECT_FLOAT_EQ(e->symbol[0], 1.0f);
  EXPECT_FLOAT_EQ(e->symbol[3], 19.0f);

  // The new kind has no figure of its own, so building must also remove the truss line left from
  // before.
  e->ChangeToBeamColumn();
  e->BuildSymbol();
  EXPECT_TRUE(e->symbol.empty());
}

TEST_F(LineElementGeometryTest, DamperSymbolIsThreeStrokesAcross) {
  // Three strokes of two points make 18 floats. They start at the midpoint 5 and step back by 0.2
  // towards node I; the middle stroke is shortened to 0.95 of v, hence 0.19.
  LineElement* e = Make(kDamper, 0, 0, 0, 10, 0, 0);
  e->BuildSymbol();
  // v = LocalToGlobal(0, 0.2, 0.2) = (0, 0.2, 0.2) for a member along +X.
  const std::vector<float> expected{5, 0.2f, 0.2f,   5, -0.2f, -0.2f,
                                    4.8f, 0.19f, 0.19f, 4.8f, -0.19f, -0.19f,
                                    4.6f, 0.2f, 0.2f,   4.6f, -0.2f, -0.2f};
  ASSERT_EQ(e->symbol.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(e->symbol[k], expected[k], 1e-5) << k;
}

// --- hinge symbols --------------------------------------------------------

TEST_F(LineElementGeometryTest, BeamColumnHingeCirclesAndSquares) {
  // Sizes are the result times the scale of 1000, halved: 0.02 gives 20 across and radius 10,
  // 0.004 gives a half side of 2. The figures are built around the origin, not at the member's
  // ends; projection moves them to their place.
  LineElement* e = Make(kBeamColumn, 0, 0, 0, 4, 0, 0);
  e->hingeResults[1] = 0.02;  // circle, x-y plane, radius 10
  e->hingeResults[3] = 0.01;  // circle, x-z plane, radius 5
  e->hingeResults[6] = 0.004; // square, x-y plane, half side 2
  e->BuildHingeSymbols();

  ASSERT_EQ(e->hingeSymbols[1].size(), 21u);
  for (const Point3f& p : e->hingeSymbols[1]) {
    EXPECT_NEAR(std::hypot(p[0], p[1]), 10.0, 1e-4);
    EXPECT_EQ(p[2], 0.0f);  // local x-y is the global X-Y plane here
  }
  EXPECT_NEAR(e->hingeSymbols[1].front()[0], -10.0, 1e-3);
  ASSERT_EQ(e->hingeSymbols[3].size(), 21u);
  for (const Point3f& p : e->hingeSymbols[3]) {
    EXPECT_NEAR(std::hypot(p[0], p[2]), 5.0, 1e-4);
    EXPECT_EQ(p[1], 0.0f);
  }
  EXPECT_TRUE(e->hingeSymbols[2].empty());
  ASSERT_EQ(e->hingeSymbols[6].size(), 4u);
  EXPECT_EQ(e->hingeSymbols[6][0], (Point3f{2, 2, 0}));
  EXPECT_EQ(e->hingeSymbols[6][2], (Point3f{-2, -2, 0}));

  // Projection: odd indices around curve point 1, even around point 9.
  e->curve.clear();
  // The points are 0.4 apart, which puts anchor 1 at 0.4 and anchor 9 at 3.6. The circle of radius
  // 10 then starts at 0.4 - 10 = -9.6 and the square's first corner lies at 3.6 + 2 = 5.6.
  for (int k = 0; k <= 10; ++k) e->curve.push_back({0.4f * k, 0, 0});
  e->ProjectToInclinedPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  ASSERT_EQ(e->hingeSymbolsInPlane[1].size(), 21u);
  EXPECT_NEAR(e->hingeSymbolsInPlane[1].front()[0], 0.4f - 10.0f, 1e-3);
  ASSERT_EQ(e->hingeSymbolsInPlane[6].size(), 4u);
  EXPECT_NEAR(e->hingeSymbolsInPlane[6][0][0], 3.6f + 2.0f, 1e-5);
  EXPECT_NEAR(e->hingeSymbolsInPlane[6][0][1], 2.0f, 1e-5);
  EXPECT_TRUE(e->hingeSymbolsInPlane[2].empty());

  // Without the curve's anchor points nothing is projected.
  e->curve.resize(5);
  e->ProjectToInclinedPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_TRUE(e->hingeSymbolsInPlane[6].empty());

  // Cleared results clear the symbols on the next build.
  e->ClearHingeResults();
  e->BuildHingeSymbols();
  EXPECT_TRUE(e->hingeSymbols[1].empty());
}

TEST_F(LineElementGeometryTest, TrussAxialBarOnDeformedMidpoint) {
  LineElement* e = Make(kTruss, 0, 0, 0, 4, 0, 0);
  // The deformed midpoint is 4 and the bar is 0.002 × 1000 = 2 long, so it reaches from 5 to 3.
  // Unlike the beam-column figures, it is built in its real position.
  e->GetNodeJ()->deformedX = 8;  // deformed length 8
  e->hingeResults[0] = 0.002;    // bar of length 2
  e->BuildHingeSymbols();
  // Building the hinge symbols also refreshes the stored length, which was 4 at construction.
  EXPECT_DOUBLE_EQ(e->length, 8.0);
  ASSERT_EQ(e->hingeSymbols[0].size(), 2u);
  EXPECT_EQ(e->hingeSymbols[0][0], (Point3f{5, 0, 0}));
  EXPECT_EQ(e->hingeSymbols[0][1], (Point3f{3, 0, 0}));

  // No curve is set, as the truss bar needs no anchor. From the plane's origin at X = 1, the end
  // at 5 lands at 4.
  e->ProjectToInclinedPlane({1, 0, 0}, {1, 0, 0}, {0, 0, 1});
  ASSERT_EQ(e->hingeSymbolsInPlane[0].size(), 2u);
  EXPECT_EQ(e->hingeSymbolsInPlane[0][0], (Point2f{4, 0}));
}

// A big building holds a hundred thousand elements: the drawing caches take
// room only once an element is drawn that way. A beam-column's (empty)
// figure is never made, nor is a figure without both nodes.
TEST_F(LineElementGeometryTest, DrawingCachesAreMadeOnlyWhenFilled) {
  // made() tells whether a cache has been created at all, which size() or empty() could not show.
  // Building a beam-column's figures must leave it uncreated, not merely empty.
  LineElement* beam = Make(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* truss = Make(kTruss, 0, 0, 0, 0, 4, 0);
  beam->BuildSymbol();
  beam->BuildDeformedSymbol();
  EXPECT_FALSE(beam->symbol.made());
  EXPECT_FALSE(beam->curve.made());
  EXPECT_FALSE(truss->symbol.made());
  truss->BuildSymbol();
  EXPECT_TRUE(truss->symbol.made());
  EXPECT_EQ(truss->symbol.size(), 6u);

  // This constructor takes node names, and the test makes no nodes by these names, so there are no
  // ends to draw between.
  LineElement loose(kTruss, "T9", "NOPE", "NONE");
  loose.BuildSymbol();
  EXPECT_FALSE(loose.symbol.made());
}

}  // namespace
