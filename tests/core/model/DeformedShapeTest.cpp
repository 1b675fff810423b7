/*
 * Checks the curves of eleven points that line elements are drawn with. ComputeDeformedShapes
 * first resets the nodes' displacements and deformed positions, which leaves straight axes, while
 * ComputeCurves uses the displacements as they stand. Tests of bent shapes therefore set
 * displacements on the end nodes and call ComputeCurves. Further tests compare threaded runs with
 * a serial one and count elements by role and kind.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/ParallelCurves.h"
#include "support/ModelFixture.h"

namespace {

class DeformedShapeTest : public ModelFixture {
 protected:
  // Elements that meet at a point share one node there, so a displacement set on it moves them
  // all. The angle is in degrees.
  LineElement* Make(std::array<float, 3> a, std::array<float, 3> b, float angle = 0) {
    Node* i = nodes->FindOrAddNodeAt(a[0], a[1], a[2]);
    Node* j = nodes->FindOrAddNodeAt(b[0], b[1], b[2]);
    auto* e = new LineElement(kBeamColumn, i, j);
    e->localAxisAngle = angle;
    db->AddLineElement(e);
    return e;
  }

  ElementDB* db = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
};

TEST_F(DeformedShapeTest, WithDisplacementsResetEveryCurveIsTheStraightAxisAtElevenPoints) {
  std::vector<LineElement*> elements = {
      Make({0, 3, 0}, {0, 3, 6}),            // beam
      Make({0, 3, 6}, {4, 3, 6}, 90),        // beam turned about its axis
      Make({4, 0, 6}, {4, 3, 6}),            // column: the other reference vector
      Make({0, 0, 0}, {4, 3, 6}),            // brace
  };
  for (Node* n : nodes->GetPrimaryNodes()) {
    n->displacements = {0.1f, -0.2f, 0.3f, 0.01f, 0.02f, 0.03f};
    // Values no node would have by itself, so that a reset that skips a node is noticed.
    n->deformedX = n->deformedY = n->deformedZ = 99;
  }

  db->ComputeDeformedShapes();
  for (const Node* n : nodes->GetPrimaryNodes()) {
    EXPECT_EQ(n->displacements, (std::array<float, 6>{}));
    EXPECT_EQ(n->deformedX, n->X());
    EXPECT_EQ(n->deformedY, n->Y());
    EXPECT_EQ(n->deformedZ, n->Z());
  }
  for (const LineElement* e : elements) {
    SCOPED_TRACE(e->Name());
    ASSERT_EQ(e->curve.size(), 11u);
    const Node* i = e->GetNodeI();
    const Node* j = e->GetNodeJ();
    for (int k = 0; k <= 10; ++k) {
      // Point k lies at k tenths of the axis: for the first beam, k = 5 gives (0, 3, 3).
      const double t = k / 10.0;
      EXPECT_NEAR(e->curve[k][0], i->X() + t * (j->X() - i->X()), 1e-5);
      EXPECT_NEAR(e->curve[k][1], i->Y() + t * (j->Y() - i->Y()), 1e-5);
      EXPECT_NEAR(e->curve[k][2], i->Z() + t * (j->Z() - i->Z()), 1e-5);
    }
  }
}

TEST_F(DeformedShapeTest, AnElementOfNoLengthGetsElevenPointsOnItsNode) {
  Node* n = nodes->FindOrAddNodeAt(2, 3, 4);
  // With the same node at both ends the element has no direction to derive local axes from.
  auto* stub = new LineElement(kBeamColumn, n, n);
  db->AddLineElement(stub);
  // Three stale points show that the old curve is replaced, not added to.
  stub->curve.assign(3, {7, 7, 7});
  db->ComputeDeformedShapes();
  ASSERT_EQ(stub->curve.size(), 11u);
  for (const auto& p : stub->curve) EXPECT_EQ(p, (std::array<float, 3>{2, 3, 4}));
}

TEST_F(DeformedShapeTest, AModelWithoutLineElementsOnlyResetsTheNodes) {
  Node* n = nodes->FindOrAddNodeAt(1, 2, 3);
  // Index 1 is UY. Both values must return to rest even though there is no curve to compute.
  n->displacements[1] = 5;
  n->deformedY = 7;
  db->ComputeDeformedShapes();
  EXPECT_EQ(n->displacements[1], 0.0f);
  EXPECT_EQ(n->deformedY, 2.0f);
}

// Curves from displacements the result readers set (amplified values): the
// deflection follows the cubic Hermite functions in the local axes.
TEST_F(DeformedShapeTest, CurvesFollowTheEndDisplacementsInTheLocalAxes) {
  // Node i stays at rest and `atJ` moves node j. `point` is the index from 0 to 10 at which the
  // curve is compared with `expected`.
  struct Case {
    const char* what;
    std::array<float, 3> i, j;
    float angle;
    std::array<float, 6> atJ;
    int point;
    std::array<double, 3> expected;
  };
  // At the middle of a length of 10, a unit end deflection gives 3/4 - 2/8 = 0.5. An end rotation
  // of 0.1 gives 10 * (1/8 - 1/4) * 0.1 = -0.125, with the opposite sign for RY. UX spreads
  // linearly: 5 + 2 / 2 = 6.
  const std::vector<Case> cases = {
      {"beam, UY at j, midpoint", {0, 0, 0}, {10, 0, 0}, 0, {0, 1, 0, 0, 0, 0}, 5, {5, 0.5, 0}},
      {"beam, UY at j, end", {0, 0, 0}, {10, 0, 0}, 0, {0, 1, 0, 0, 0, 0}, 10, {10, 1, 0}},
      {"beam, RZ at j", {0, 0, 0}, {10, 0, 0}, 0, {0, 0, 0, 0, 0, 0.1f}, 5, {5, -0.125, 0}},
      {"beam, RY at j", {0, 0, 0}, {10, 0, 0}, 0, {0, 0, 0, 0, 0.1f, 0}, 5, {5, 0, 0.125}},
      {"beam, UX at j stretches", {0, 0, 0}, {10, 0, 0}, 0, {2, 0, 0, 0, 0, 0}, 5, {6, 0, 0}},
      // A column takes its reference from Z: e2 = (-1, 0, 0).
      {"column, UX at the top", {0, 0, 0}, {0, 3, 0}, 0, {1, 0, 0, 0, 0, 0}, 5, {0.5, 1.5, 0}},
      // Angle 90: e2 = (0, 0, 1), e3 = (0, -1, 0).
      {"beam at 90 degrees, UY at j", {0, 0, 0}, {10, 0, 0}, 90, {0, 1, 0, 0, 0, 0}, 5, {5, 0.5, 0}},
      {"beam at 90 degrees, RZ at j", {0, 0, 0}, {10, 0, 0}, 90, {0, 0, 0, 0, 0, 0.1f}, 5,
       {5, -0.125, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Most cases use the same coordinates, so without a fresh model they would find the previous
    // case's nodes, still displaced, and its element.
    RestoreStartupState();
    LineElement* e = Make(c.i, c.j, c.angle);
    Node* j = e->GetNodeJ();
    j->displacements = c.atJ;
    // ComputeDeformedShapes would zero the displacements just set.
    db->ComputeCurves();
    ASSERT_EQ(e->curve.size(), 11u);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(e->curve[c.point][a], c.expected[a], 1e-5);
  }
}

TEST_F(DeformedShapeTest, LocalAxesAtNinetyDegreesSwapTheDeflections) {
  // With angle 90 a deflection along local y (e2 = global Z) comes from the
  // displacement UZ; at angle 0 UZ deflects along local z.
  LineElement* turned = Make({0, 0, 0}, {10, 0, 0}, 90);
  turned->GetNodeJ()->displacements = {0, 0, 1, 0, 0, 0};
  // Turning by 90 degrees brings local y onto global Z and local z onto minus global Y.
  const LocalAxes axes = turned->ComputeLocalAxes();
  EXPECT_NEAR(axes.y[2], 1, 1e-12);
  EXPECT_NEAR(axes.z[1], -1, 1e-12);
  db->ComputeCurves();
  EXPECT_NEAR(turned->curve[5][2], 0.5, 1e-6);
}

TEST_F(DeformedShapeTest, ScaleZeroGivesStraightTenthsAndAShortenedElementGivesNoNaN) {
  LineElement* e = Make({0, 0, 0}, {10, 0, 0});
  db->ComputeCurves();  // no displacements: straight tenths
  // On a length of 10, point k lies at X = k.
  for (int k = 0; k <= 10; ++k) EXPECT_NEAR(e->curve[k][0], k, 1e-6);
  // UX -10 at j folds the element to no length.
  e->GetNodeJ()->displacements = {-10, 1, 0, 0, 0, 0.1f};
  db->ComputeCurves();
  for (const auto& p : e->curve)
    for (float v : p) EXPECT_FALSE(std::isnan(v));
}

// The curves of a building too big for one thread come out bit for bit as
// one thread makes them, whatever the number of threads (also more threads
// than runs, and with elements of no length among the others).
TEST_F(DeformedShapeTest, CurvesOnManyThreadsEqualThoseOfOne) {
  std::vector<LineElement*> elements;
  for (int story = 0; story < 12; ++story)
    for (int x = 0; x < 30; ++x)
      for (int z = 0; z < 30; ++z) {
        const float y = 3.0f * static_cast<float>(story);
        const float fx = 6.0f * static_cast<float>(x), fz = 6.0f * static_cast<float>(z);
        // Each grid point gets a column of one story and, from its top, a beam 6 long in X. The
        // beams' angles vary, so their local axes differ too.
        elements.push_back(Make({fx, y, fz}, {fx, y + 3, fz}));
        elements.push_back(Make({fx, y + 3, fz}, {fx + 6, y + 3, fz}, static_cast<float>((x * 7 + z) % 180)));
      }
  Node* lone = nodes->FindOrAddNodeAt(-5, 0, -5);
  auto* stub = new LineElement(kBeamColumn, lone, lone);
  db->AddLineElement(stub);
  elements.push_back(stub);
  int k = 0;
  for (Node* n : nodes->GetPrimaryNodes()) {
    ++k;
    // A repeatable pattern from -0.008 to 0.008 that differs between nodes and components, so that
    // mixed-up elements would show.
    for (int c = 0; c < 6; ++c) n->displacements[c] = 1e-3f * static_cast<float>((k * (c + 3)) % 17) - 0.008f;
  }
  // 12 * 30 * 30 * 2 + 1 makes 21601 elements. The check keeps a later, smaller model from quietly
  // missing the threaded case.
  ASSERT_GT(elements.size(), 20000u);

  ComputeCurvesOnThreads(*db, 1);
  std::vector<std::vector<std::array<float, 3>>> serial;
  for (const LineElement* e : elements) serial.push_back(e->curve);
  // The 0 is this test's own mark for ComputeCurves choosing the threads itself; it is not passed
  // on as a count.
  for (unsigned threads : {2u, 3u, 8u, 1000u, 0u}) {
    SCOPED_TRACE(threads);
    // Without this, an element that a thread skipped would keep its correct curve from the run
    // before and pass.
    for (LineElement* e : elements) e->curve.clear();
    if (threads == 0)
      db->ComputeCurves();  // every core
    else
      ComputeCurvesOnThreads(*db, threads);
    // Compared exactly, with no tolerance, since the split into runs must not affect the
    // arithmetic.
    for (std::size_t i = 0; i < elements.size(); ++i) ASSERT_EQ(elements[i]->curve, serial[i]) << i;
  }
}

TEST_F(DeformedShapeTest, CountLineElementsByKindCountsEachRoleList) {
  Make({0, 3, 0}, {0, 3, 6});
  LineElement* truss = Make({0, 0, 0}, {4, 3, 6});
  // Changed after it was added: the element stays a brace but must now count as a truss.
  truss->ChangeToTruss();
  Make({4, 0, 6}, {4, 3, 6});
  const ElementDB::LineElementCounts counts = db->CountLineElementsByKind();
  EXPECT_EQ(counts.beams.beamColumns, 1);
  EXPECT_EQ(counts.columns.beamColumns, 1);
  EXPECT_EQ(counts.braces.trusses, 1);
  // Shows that the truss is not also counted under its former kind.
  EXPECT_EQ(counts.braces.beamColumns + counts.braces.dampers, 0);
}

}  // namespace
