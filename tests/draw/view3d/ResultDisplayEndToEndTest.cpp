// The result displays drawn from what the result readers store, on files
// of the solver's formats written by the result generator.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/results/ResultTestSupport.h"
#include "editing/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneScene.h"
#include "results/HingeMarks.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"
#include "results/ResultState.h"
#include "support/gl/GLFixture.h"
#include "view3d/Scene3D.h"

namespace {

using Point = std::array<float, 3>;

struct Captured {
  std::vector<std::array<Point, 2>> lines;
  std::vector<Point> points;
};

// Feedback under an orthographic box of ±500 (x, y) and ±1000 (z) in a
// 1000 × 1000 context: window coordinates turn back into model ones.
Captured Capture(const std::function<void()>& draw) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-500, 500, -500, 500, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  std::vector<GLfloat> buffer(1 << 18);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const int used = glRenderMode(GL_RENDER);
  Captured out;
  auto vertex = [&](int& k) {
    Point p{buffer[k] - 500, buffer[k + 1] - 500, 1000 * (1 - 2 * buffer[k + 2])};
    k += 3;
    return p;
  };
  for (int k = 0; k < used;) {
    const int token = static_cast<int>(buffer[k++]);
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      const Point a = vertex(k);
      out.lines.push_back({a, vertex(k)});
    } else if (token == GL_POINT_TOKEN) {
      out.points.push_back(vertex(k));
    } else if (token == GL_POLYGON_TOKEN) {
      const int n = static_cast<int>(buffer[k++]);
      for (int v = 0; v < n; ++v) vertex(k);
    } else if (token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
      vertex(k);
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      ++k;
    }
  }
  return out;
}

float Distance(const Point& a, const Point& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

class ResultDisplayEndToEndTest : public ResultTest {};

TEST_F(ResultDisplayEndToEndTest, ReadStepAndHingesDrawnInBothViews) {
  GLContext gl(1000, 1000);
  ASSERT_TRUE(gl.Valid());
  // Nodes 1 to 3 along x; a beam-column 1-2 and a truss 2-3 with the solver
  // numbers 1 and 2.
  AddNodes(3);
  std::vector<Node*> n = NodeDB::Instance()->GetPrimaryNodes();
  auto* beam = new LineElement(kBeamColumn, n[0], n[1]);
  auto* truss = new LineElement(kTruss, n[1], n[2]);
  ElementDB::Instance()->AddLineElement(beam);
  ElementDB::Instance()->AddLineElement(truss);
  beam->solverNumber = 1;
  truss->solverNumber = 2;

  auto o = Files();
  o.nodes = 3;
  o.nodeSteps = 2;
  o.elements = 2;
  o.elementSteps = 2;
  Generate(o);
  ResultState state;
  ASSERT_TRUE(state.AttachNodeHistory(inputStem, 700000));
  ASSERT_TRUE(state.AttachElementHistory(inputStem, 700000));
  ReadNodeDis3D* nodes = state.NodeParts.Current();
  nodes->step = 2;
  nodes->scale = 1e-9;
  ASSERT_TRUE(nodes->ComputeDeformedShape());
  // Symbols about half a unit across for the generator's values of 1e9.
  HingeMarks::SetHingeSymbolScale(1e-9f);
  ReadPlasticHinge3D* hinges = state.ElementParts.ReaderOfStep(2);
  ASSERT_NE(hinges, nullptr);
  hinges->step = 2;
  hinges->StandardSize = 1;
  ASSERT_TRUE(hinges->ReadHingeState(kHingeNow));
  ASSERT_EQ(beam->curve.size(), 11u);
  ASSERT_NE(beam->hingeResults[1], 0.0);
  ASSERT_NE(truss->hingeResults[0], 0.0);

  DisplaySettings display;
  display.DisplayGrid = false;
  PickEngine engine;
  Scene3D scene(display, engine);
  scene.modes.StructureMode = false;
  scene.modes.DeformedShapeMode = true;
  scene.modes.HingeMode = true;

  // The 3D shapes: the beam through its curve, the truss between the
  // displaced nodes, the nodes at their displaced places.
  const Captured shapes = Capture([&] { scene.DrawResultShapes(); });
  ASSERT_GE(shapes.lines.size(), 11u);
  for (int k = 0; k < 10; ++k) {
    EXPECT_LT(Distance(shapes.lines[k][0], beam->curve[k]), 1e-3f);
    EXPECT_LT(Distance(shapes.lines[k][1], beam->curve[k + 1]), 1e-3f);
  }
  const Point ti{n[1]->deformedX, n[1]->deformedY, n[1]->deformedZ};
  const Point tj{n[2]->deformedX, n[2]->deformedY, n[2]->deformedZ};
  EXPECT_LT(Distance(shapes.lines[10][0], ti), 1e-3f);
  EXPECT_LT(Distance(shapes.lines[10][1], tj), 1e-3f);
  int nodesFound = 0;
  for (const Node* node : n)
    for (const Point& p : shapes.points)
      if (Distance(p, {node->deformedX, node->deformedY, node->deformedZ}) < 1e-3f) ++nodesFound;
  EXPECT_GE(nodesFound, 3);

  // The hinge symbols: eight loops around curve points 1 and 9 and the
  // truss bar along its displaced chord.
  const Captured symbols = Capture([&] { scene.DrawPlasticHinges(); });
  ASSERT_EQ(symbols.lines.size(), 4u * 21 + 4u * 4 + 2);
  // Value 1 comes first: a circle around curve point 1.
  const float r = static_cast<float>(std::fabs(beam->hingeResults[1]) * 1e-9 / 2);
  for (int k = 0; k < 21; ++k) EXPECT_NEAR(Distance(symbols.lines[k][0], beam->curve[1]), r, 1e-3f);
  const Point mid{(ti[0] + tj[0]) / 2, (ti[1] + tj[1]) / 2, (ti[2] + tj[2]) / 2};
  const auto& bar = symbols.lines.back();
  EXPECT_NEAR(Distance(bar[0], mid), static_cast<float>(std::fabs(truss->hingeResults[0]) * 1e-9 / 2), 1e-3f);

  // The plane view of plane Z = 0 draws the same beam curve and the same
  // circle, dropping z.
  ElementDB::Instance()->SetView(kPlaneZ, 1);
  NodeDB::Instance()->SetView(kPlaneZ, 1);
  PlaneScene plane;
  plane.display = &display;
  plane.viewType = kPlaneZ;
  const Captured planeShapes = Capture([&] { plane.DrawDeformedBeams(); });
  ASSERT_EQ(planeShapes.lines.size(), 10u + 1);
  for (int k = 0; k < 10; ++k) {
    EXPECT_NEAR(planeShapes.lines[k][0][0], beam->curve[k][0], 1e-3f);
    EXPECT_NEAR(planeShapes.lines[k][0][1], beam->curve[k][1], 1e-3f);
  }
  const Captured planeSymbols = Capture([&] { plane.DrawPlasticHinges(); });
  EXPECT_EQ(planeSymbols.lines.size(), symbols.lines.size());
}

}  // namespace
