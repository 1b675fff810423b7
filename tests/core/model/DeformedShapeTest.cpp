#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "support/ModelFixture.h"

namespace {

class DeformedShapeTest : public ModelFixture {
 protected:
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
      const double t = k / 10.0;
      EXPECT_NEAR(e->curve[k][0], i->X() + t * (j->X() - i->X()), 1e-5);
      EXPECT_NEAR(e->curve[k][1], i->Y() + t * (j->Y() - i->Y()), 1e-5);
      EXPECT_NEAR(e->curve[k][2], i->Z() + t * (j->Z() - i->Z()), 1e-5);
    }
  }
}

TEST_F(DeformedShapeTest, AnElementOfNoLengthGetsElevenPointsOnItsNode) {
  Node* n = nodes->FindOrAddNodeAt(2, 3, 4);
  auto* stub = new LineElement(kBeamColumn, n, n);
  db->AddLineElement(stub);
  stub->curve.assign(3, {7, 7, 7});
  db->ComputeDeformedShapes();
  ASSERT_EQ(stub->curve.size(), 11u);
  for (const auto& p : stub->curve) EXPECT_EQ(p, (std::array<float, 3>{2, 3, 4}));
}

TEST_F(DeformedShapeTest, AModelWithoutLineElementsOnlyResetsTheNodes) {
  Node* n = nodes->FindOrAddNodeAt(1, 2, 3);
  n->displacements[1] = 5;
  n->deformedY = 7;
  db->ComputeDeformedShapes();
  EXPECT_EQ(n->displacements[1], 0.0f);
  EXPECT_EQ(n->deformedY, 2.0f);
}

}  // namespace
