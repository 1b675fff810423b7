#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "editing/DisplaySettings.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneScene.h"
#include "properties/VelocityDepProperties.h"
#include "results/HingeMarks.h"
#include "support/ModelFixture.h"
#include "support/gl/GLFixture.h"
#include "text/BitmapFont.h"

namespace {

// A vertex read back through GL feedback, turned into plane coordinates.
struct PlaneVertex {
  float u, v, r, g, b, a;
};

struct Drawn {
  std::vector<std::array<PlaneVertex, 2>> lines;
  std::vector<PlaneVertex> points;
  std::vector<std::vector<PlaneVertex>> polygons;
  std::vector<PlaneVertex> bitmaps;
};

constexpr int kWidth = 700, kHeight = 500;

// The result displays drawn in a 700 × 500 plane view over the default
// grid (scale 0.9), hinge symbols at scale 900.
class PlaneResultsTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    gl = std::make_unique<GLContext>(kWidth, kHeight);
    ASSERT_TRUE(gl->Valid()) << "no compatibility-profile OpenGL context (run under Xvfb)";
    GridDB::Instance()->FitToClient(kWidth, kHeight);
    ASSERT_NEAR(GridDB::Instance()->scale, 0.9, 1e-9);
    HingeMarks::SetHingeSymbolScale(900);
    scene.display = &display;
    scene.pick = &pick;
    display.DisplayGrid = false;
  }
  void TearDown() override {
    DestroyBitmapFont(font);
    gl.reset();
    ModelFixture::TearDown();
  }

  void Show(int type, int index = 1) {
    ElementDB::Instance()->SetView(type, index);
    NodeDB::Instance()->SetView(type, index);
    GridDB& grid = *GridDB::Instance();
    grid.FitView(type, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(grid.viewLeft, grid.viewRight, grid.viewBottom, grid.viewTop, 0, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene.viewType = type;
  }

  Drawn Capture(const std::function<void()>& draw) {
    const GridDB& grid = *GridDB::Instance();
    std::vector<GLfloat> buffer(1 << 18);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const int n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    Drawn out;
    auto vertex = [&](int& i) {
      PlaneVertex v{static_cast<float>(grid.viewLeft + buffer[i] * (grid.viewRight - grid.viewLeft) / kWidth),
                    static_cast<float>(grid.viewBottom + buffer[i + 1] * (grid.viewTop - grid.viewBottom) / kHeight),
                    buffer[i + 3],
                    buffer[i + 4],
                    buffer[i + 5],
                    buffer[i + 6]};
      i += 7;
      return v;
    };
    for (int i = 0; i < n;) {
      const int token = static_cast<int>(buffer[i++]);
      if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        const PlaneVertex a = vertex(i);
        out.lines.push_back({a, vertex(i)});
      } else if (token == GL_POINT_TOKEN) {
        out.points.push_back(vertex(i));
      } else if (token == GL_BITMAP_TOKEN) {
        out.bitmaps.push_back(vertex(i));
      } else if (token == GL_POLYGON_TOKEN) {
        const int count = static_cast<int>(buffer[i++]);
        std::vector<PlaneVertex> corners;
        for (int k = 0; k < count; ++k) corners.push_back(vertex(i));
        out.polygons.push_back(corners);
      } else if (token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
        vertex(i);
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        ++i;
      } else {
        ADD_FAILURE() << "unexpected feedback token " << token;
        break;
      }
    }
    return out;
  }

  // A node at rest: its deformed position is its own.
  static Node* AtRest(Node* n) {
    n->deformedX = n->X(), n->deformedY = n->Y(), n->deformedZ = n->Z();
    return n;
  }
  static void Move(Node* n, float dx, float dy, float dz) {
    n->deformedX = n->X() + dx, n->deformedY = n->Y() + dy, n->deformedZ = n->Z() + dz;
  }
  // The element of kind `kind` between the two points in plane Z = 0, its
  // nodes at rest and, for a beam-column, its straight 11-point curve.
  // A node of the store at rest, wherever the current plane is.
  Node* NewNode(float x, float y, float z) {
    auto* n = new Node(++nodeNumber, x, y, z);
    NodeDB::Instance()->AppendPrimeNode(n);
    return AtRest(n);
  }
  LineElement* Add(ElementType kind, float x1, float y1, float x2, float y2) {
    return Add(kind, NewNode(x1, y1, 0), NewNode(x2, y2, 0));
  }
  LineElement* Add(ElementType kind, Node* i, Node* j) {
    auto* e = new LineElement(kind, i, j);
    ElementDB::Instance()->AddLineElement(e);
    if (kind == kBeamColumn)
      for (int k = 0; k <= 10; ++k)
        e->curve.push_back({i->X() + (j->X() - i->X()) * k / 10, i->Y() + (j->Y() - i->Y()) * k / 10,
                            i->Z() + (j->Z() - i->Z()) * k / 10});
    return e;
  }
  // Loops of a hinge symbol come back as closed runs of segments.
  static std::vector<std::vector<HingeMarks::Point2>> Loops(const Drawn& d) {
    std::vector<std::vector<HingeMarks::Point2>> loops;
    std::vector<HingeMarks::Point2> current;
    for (const auto& l : d.lines) {
      current.push_back({l[0].u, l[0].v});
      if (std::fabs(l[1].u - current.front()[0]) < 1e-3 && std::fabs(l[1].v - current.front()[1]) < 1e-3) {
        loops.push_back(current);
        current.clear();
      }
    }
    return loops;
  }

  std::unique_ptr<GLContext> gl;
  DisplaySettings display;
  PickEngine pick;
  PlaneScene scene;
  BitmapFont* font = nullptr;
  int nodeNumber = 0;
};

void ExpectAt(const PlaneVertex& v, float u, float w, float tolerance = 2e-3f) {
  EXPECT_NEAR(v.u, u, tolerance);
  EXPECT_NEAR(v.v, w, tolerance);
}

TEST_F(PlaneResultsTest, FixtureWindowOfPlaneZAndTheStoryPlane) {
  Show(kPlaneZ);
  EXPECT_NEAR(GridDB::Instance()->viewLeft, -195, 1e-3);
  EXPECT_NEAR(GridDB::Instance()->viewBottom, -45, 1e-3);
  Show(kPlaneStory);
  EXPECT_NEAR(GridDB::Instance()->viewTop, -105, 1e-3);
}

TEST_F(PlaneResultsTest, BeamColumnFollowsItsCurveTrussAndDamperTheirDisplacedChord) {
  LineElement* beam = Add(kBeamColumn, 0, 120, 40, 120);
  // A bowed curve: every stored point is drawn as it is.
  for (int k = 0; k <= 10; ++k) beam->curve[k][1] = 120 + 0.3f * k * (10 - k);
  LineElement* truss = Add(kTruss, 0, 240, 40, 240);
  Move(truss->GetNodeI(), 2, 1, 50);  // the out-of-plane part is dropped
  Move(truss->GetNodeJ(), 6, -3, 0);
  LineElement* damper = Add(kDamper, 0, 360, 40, 360);
  Move(damper->GetNodeJ(), 4, 0, 0);
  Show(kPlaneZ);

  const Drawn d = Capture([&] { scene.DrawDeformedBeams(); });
  // Beam: 10 segments through the curve; truss: 1; damper: 1 + 4.
  ASSERT_EQ(d.lines.size(), 10u + 1 + 5);
  for (int k = 0; k < 10; ++k) {
    ExpectAt(d.lines[k][0], beam->curve[k][0], beam->curve[k][1]);
    ExpectAt(d.lines[k][1], beam->curve[k + 1][0], beam->curve[k + 1][1]);
    EXPECT_FLOAT_EQ(d.lines[k][0].r, display.Beam[0]);
  }
  ExpectAt(d.lines[10][0], 2, 241);
  ExpectAt(d.lines[10][1], 46, 237);
  // Two dots at 5 % and 95 % of the displaced chord.
  ASSERT_EQ(d.points.size(), 2u);
  ExpectAt(d.points[0], 2 + 0.05f * 44, 241 - 0.05f * 4);
  ExpectAt(d.points[1], 2 + 0.95f * 44, 241 - 0.95f * 4);
  // Damper: its chord, then (p1, p2), (p3, p4), (p1, p5), (p2, p6).
  ExpectAt(d.lines[11][0], 0, 360);
  ExpectAt(d.lines[11][1], 44, 360);
  damper->BuildDeformedSymbol();
  const auto& s = damper->symbol;
  const int pairs[4][2] = {{0, 1}, {2, 3}, {0, 4}, {1, 5}};
  for (int k = 0; k < 4; ++k) {
    ExpectAt(d.lines[12 + k][0], s[3 * pairs[k][0]], s[3 * pairs[k][0] + 1]);
    ExpectAt(d.lines[12 + k][1], s[3 * pairs[k][1]], s[3 * pairs[k][1] + 1]);
  }
  // The dashpot sits at mid-length of the displaced chord.
  EXPECT_NEAR((s[0] + s[3]) / 2, 22, 1e-3);

  // Smoothed dots leave blending off with the zero factors.
  GLint src = -1, dst = -1;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_ZERO);
  EXPECT_EQ(dst, GL_ZERO);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH));
  GLfloat size = 0;
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_FLOAT_EQ(size, 3 * display.BeamLineSize);
}

TEST_F(PlaneResultsTest, DamperColourOnlyWithCrossSectionsAndByRole) {
  VelocityDepProperties props("VD1", "", "", "");
  props.color = {0.25f, 0.5f, 0.75f};
  LineElement* damper = Add(kDamper, 0, 120, 40, 120);
  LineElement* brace = Add(kTruss, 0, 0, 40, 120);
  damper->SetVelocityDepProperties(&props);
  brace->SetVelocityDepProperties(&props);
  Show(kPlaneZ);
  struct Case {
    bool crossSection;
    std::function<void()> pass;
    float wantRed;
  };
  const Case cases[] = {
      {false, [&] { scene.DrawDeformedBeams(); }, display.Beam[0]},
      {true, [&] { scene.DrawDeformedBeams(); }, 0.25f},
      // Braces take the damper colour whatever their kind.
      {true, [&] { scene.DrawDeformedBraces(); }, 0.25f},
      {false, [&] { scene.DrawDeformedBraces(); }, display.Brace[0]},
  };
  for (const Case& c : cases) {
    display.DisplayCrossSection = c.crossSection;
    const Drawn d = Capture(c.pass);
    ASSERT_FALSE(d.lines.empty());
    EXPECT_FLOAT_EQ(d.lines[0][0].r, c.wantRed) << "cross sections " << c.crossSection;
  }
  damper->ReleaseVelocityDepProperties();
  brace->ReleaseVelocityDepProperties();
}

TEST_F(PlaneResultsTest, WhatEachPlaneDrawsInTheResultDisplay) {
  ElementDB& store = *ElementDB::Instance();
  NodeDB& nodes = *NodeDB::Instance();
  // A column in plane X = 0 and Z = 0, a beam in the story plane Y = 120
  // and in plane Z = 0, an AREA and a panel of that story, a supported
  // node.
  LineElement* beam = Add(kBeamColumn, 0, 120, 40, 120);
  LineElement* column = Add(kBeamColumn, NewNode(0, 0, 0), beam->GetNodeI());
  Node* c = NewNode(40, 120, 40);
  Node* d = NewNode(0, 120, 40);
  Node* a = beam->GetNodeI();
  Node* b = beam->GetNodeJ();
  store.SetView(kPlaneStory, 2);
  store.AddArea(kPlaneStory, {a, b, c, d});
  store.AddPanelElement(kPlaneStory, {a, b, c, d});
  Node* base = column->GetNodeI();
  base->dofCodes = {kRestrainedDof, kRestrainedDof, kRestrainedDof, kRestrainedDof, kRestrainedDof, kRestrainedDof};
  base->UpdateSupportSymbol();
  Move(base, 5, 0, 0);

  struct Case {
    const char* name;
    int type, index;
    bool displayNode;
    std::size_t strips, polygons, points;
  };
  // Strips: segments of line elements. Polygons: panels, AREAs, supports,
  // each quadrilateral read back as two triangles.
  const Case cases[] = {
      // Plane Z = 0: column and beam (10 segments each), the supported
      // base's fixed support, three nodes of the plane.
      {"plane Z", kPlaneZ, 1, true, 20, 2, 3},
      // Story plane Y = 120: the beam only (no columns), panel and AREA,
      // four nodes.
      {"story plane", kPlaneStory, 2, true, 10, 4, 4},
      // Plane X = 0: the column and nodes; no AREA.
      {"plane X", kPlaneX, 1, true, 10, 2, 3},
      // Nodes off: no node, no support.
      {"plane Z without nodes", kPlaneZ, 1, false, 20, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    display.DisplayNode = k.displayNode;
    display.DisplayBoundaryCondition = true;
    display.Display_Area = true;
    Show(k.type, k.index);
    const Drawn drawn = Capture([&] { scene.DrawResultShapes(); });
    EXPECT_EQ(drawn.lines.size(), k.strips);
    EXPECT_EQ(drawn.polygons.size(), k.polygons);
    EXPECT_EQ(drawn.points.size(), k.points);
  }

  // Nodes move, supports stay: the base dot is displaced, its support not.
  display.DisplayNode = true;
  Show(kPlaneZ);
  const Drawn drawn = Capture([&] {
    scene.DrawDeformedNodes();
  });
  bool moved = false;
  for (const auto& p : drawn.points) moved = moved || (std::fabs(p.u - 5) < 1e-3 && std::fabs(p.v) < 1e-3);
  EXPECT_TRUE(moved);
  ASSERT_EQ(drawn.polygons.size(), 2u);
  float minU = 1e9f, maxU = -1e9f;
  for (const auto& polygon : drawn.polygons)
    for (const auto& p : polygon) minU = std::min(minU, p.u), maxU = std::max(maxU, p.u);
  EXPECT_NEAR((minU + maxU) / 2, 0, 1e-3);
  ASSERT_EQ(scene.SupportedNodes.size(), 1u);
  EXPECT_EQ(scene.SupportedNodes[0], base);
}

TEST_F(PlaneResultsTest, InclinedPlaneShowsOnlyPanelsAndNodes) {
  GridDB& grid = *GridDB::Instance();
  auto plane = std::make_unique<InclinedPlane>("IP", 0.0f, 1.0f, 1.0f, -300.0f);
  grid.UpdateBounds();
  plane->SetBounds(grid.boundXMin, grid.boundXMax, grid.boundYMin, grid.boundYMax, grid.boundZMin, grid.boundZMax);
  grid.AddInclinedPlane(std::move(plane));
  ASSERT_TRUE(grid.SelectInclinedPlane("IP"));
  const InclinedPlane& ip = *grid.currentInclinedPlane;

  ElementDB& store = *ElementDB::Instance();
  NodeDB& nodes = *NodeDB::Instance();
  nodes.SetView(kPlaneInclined, 1);
  store.SetView(kPlaneInclined, 1);
  Node* a = NewNode(0, 60, 240);
  Node* b = NewNode(40, 60, 240);
  Node* c = NewNode(40, 120, 180);
  Node* d = NewNode(0, 120, 180);
  a->mass = {1, 1, 1, 0, 0, 0};
  a->dofCodes = {kRestrainedDof, kRestrainedDof, kRestrainedDof, 0, 0, 0};
  a->UpdateSupportSymbol();
  Move(b, 0, 3, -3);
  auto* panel = new PanelElement(kPlaneInclined, a, b, c, d);
  store.panels.push_back(panel);
  store.SetView(kPlaneInclined, 1);
  nodes.SetView(kPlaneInclined, 1);
  Show(kPlaneInclined);
  display.DisplayNodalMass = true;
  display.DisplayBoundaryCondition = true;
  display.Display_Area = true;
  const Drawn drawn = Capture([&] { scene.DrawResultShapes(); });
  EXPECT_TRUE(drawn.lines.empty());
  ASSERT_EQ(drawn.polygons.size(), 2u);   // the panel only: no support, no area
  EXPECT_EQ(drawn.points.size(), 4u);     // the nodes only: no mass dot
  // Node b moved along the plane's vertical axis by 3·√2.
  const float u = ip.PlaneU(40, 60, 240), v = ip.PlaneV(40, 60, 240);
  bool found = false;
  for (const auto& p : drawn.points)
    found = found || (std::fabs(p.u - u) < 1e-2 && std::fabs(std::fabs(p.v - v) - 3 * std::sqrt(2.0f)) < 1e-2);
  EXPECT_TRUE(found);
  // The panel's corner is the same projection.
  bool corner = false;
  for (const auto& polygon : drawn.polygons)
    for (const auto& p : polygon)
      corner = corner || (std::fabs(p.u - b->deformedPlaneU) < 1e-2 && std::fabs(p.v - b->deformedPlaneV) < 1e-2);
  EXPECT_TRUE(corner);
}

TEST_F(PlaneResultsTest, BeamColumnHingeSymbolsAtCurvePointsOneAndNine) {
  LineElement* beam = Add(kBeamColumn, 0, 120, 40, 120);
  Show(kPlaneZ);
  auto symbols = [&](int index, double value) {
    beam->ClearHingeResults();
    beam->hingeResults[index] = value;
    beam->BuildHingeSymbols();
    return Loops(Capture([&] { scene.DrawPlasticHinges(); }));
  };
  for (double value : {0.01, -0.01}) {
    SCOPED_TRACE(value);
    for (auto [index, centreU] : {std::pair{1, 4.0f}, std::pair{2, 36.0f}}) {
      const auto loops = symbols(index, value);
      ASSERT_EQ(loops.size(), 1u);
      ASSERT_EQ(loops[0].size(), 21u);
      for (const auto& p : loops[0]) EXPECT_NEAR(std::hypot(p[0] - centreU, p[1] - 120), 4.5, 1e-3);
    }
    auto square = symbols(5, value);
    ASSERT_EQ(square.size(), 1u);
    ASSERT_EQ(square[0].size(), 4u);
    const HingeMarks::Point2 want[4] = {{8.5f, 124.5f}, {-0.5f, 124.5f}, {-0.5f, 115.5f}, {8.5f, 115.5f}};
    for (int k = 0; k < 4; ++k) {
      // The negative value runs the other way round the same corners.
      const auto& w = want[value > 0 ? k : (k + 2) % 4];
      EXPECT_NEAR(square[0][k][0], w[0], 1e-3);
      EXPECT_NEAR(square[0][k][1], w[1], 1e-3);
    }
    // Value 3 lies in the local x-z plane: seen flat at y = 120.
    const Drawn flat = Capture([&] {
      beam->ClearHingeResults();
      beam->hingeResults[3] = value;
      beam->BuildHingeSymbols();
      scene.DrawPlasticHinges();
    });
    ASSERT_EQ(flat.lines.size(), 21u);
    for (const auto& l : flat.lines) EXPECT_NEAR(l[0].v, 120, 1e-3);
  }
  // All zero: nothing. A curve lost (element made after the read): nothing.
  beam->ClearHingeResults();
  beam->BuildHingeSymbols();
  EXPECT_TRUE(Capture([&] { scene.DrawPlasticHinges(); }).lines.empty());
  beam->hingeResults[1] = 0.01;
  beam->BuildHingeSymbols();
  beam->curve.resize(5);
  EXPECT_TRUE(Capture([&] { scene.DrawPlasticHinges(); }).lines.empty());
  // Its result shape is then straight between the displaced ends.
  EXPECT_EQ(Capture([&] { scene.DrawDeformedBeams(); }).lines.size(), 1u);

  // A beam-column never shows a bar.
  beam->curve.clear();
  for (int k = 0; k <= 10; ++k) beam->curve.push_back({4.0f * k, 120, 0});
  beam->ClearHingeResults();
  beam->hingeResults[0] = 0.01;
  beam->BuildHingeSymbols();
  EXPECT_TRUE(Capture([&] { scene.DrawPlasticHinges(); }).lines.empty());
}

TEST_F(PlaneResultsTest, AxialBarOfATrussAndItsWidth) {
  LineElement* truss = Add(kTruss, 0, 120, 40, 120);
  Show(kPlaneZ);
  for (double value : {0.01, -0.01}) {
    truss->hingeResults[0] = value;
    truss->hingeResults[1] = 0.01;  // never a circle on a truss
    truss->BuildHingeSymbols();
    const Drawn d = Capture([&] { scene.DrawPlasticHinges(); });
    // A loop of two points: there and back.
    ASSERT_EQ(d.lines.size(), 2u);
    const float u0 = value > 0 ? 24.5f : 15.5f;
    ExpectAt(d.lines[0][0], u0, 120);
    ExpectAt(d.lines[0][1], 40 - u0, 120);
    EXPECT_FLOAT_EQ(d.lines[0][0].r, 1);
    EXPECT_FLOAT_EQ(d.lines[0][0].g, 0);
  }
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_FLOAT_EQ(width, display.BeamLineSize + 2);
}

TEST_F(PlaneResultsTest, HingeLegendRowInPlaneZAndTheStoryPlane) {
  font = CreateBitmapFont("Arial", 18, 400, true);
  scene.legendFont = font;
  scene.hingeLegendText = "0.01  Plastic Hinge";
  struct Case {
    int type;
    float rowV, textV;
  };
  for (Case c : {Case{kPlaneZ, -22.5f, -27}, Case{kPlaneStory, -82.5f, -78}}) {
    SCOPED_TRACE(c.type);
    Show(c.type);
    const Drawn d = Capture([&] { scene.DrawHingeLegend(); });
    // Circle (21), square (4), bar (2).
    ASSERT_EQ(d.lines.size(), 27u);
    for (int k = 0; k < 21; ++k) EXPECT_NEAR(std::hypot(d.lines[k][0].u - 3, d.lines[k][0].v - c.rowV), 4.5, 1e-3);
    ExpectAt(d.lines[21][0], 21 + 4.5f, c.rowV + 4.5f);
    ExpectAt(d.lines[22][0], 21 + 4.5f, c.rowV - 4.5f);
    ExpectAt(d.lines[23][0], 21 - 4.5f, c.rowV - 4.5f);
    ExpectAt(d.lines[25][0], 39, c.rowV);
    ExpectAt(d.lines[25][1], 48, c.rowV);
    EXPECT_FLOAT_EQ(d.lines[0][0].r, 1);
    // The text starts at its anchor, left-aligned, in the RefWord colour.
    ASSERT_FALSE(d.bitmaps.empty());
    ExpectAt(d.bitmaps[0], 57, c.textV, 0.5f);
    EXPECT_FLOAT_EQ(d.bitmaps[0].r, display.RefWord[0]);
    EXPECT_FLOAT_EQ(d.bitmaps[0].g, display.RefWord[1]);
  }
}

TEST_F(PlaneResultsTest, PanelAndJointMarksWhileHingesAreShown) {
  ElementDB& store = *ElementDB::Instance();
  NodeDB& nodes = *NodeDB::Instance();
  nodes.SetView(kPlaneZ, 1);
  Node* a = NewNode(0, 0, 0);
  Node* b = NewNode(40, 0, 0);
  Node* c = NewNode(40, 120, 0);
  Node* d = NewNode(0, 120, 0);
  store.SetView(kPlaneZ, 1);
  store.AddPanelElement(kPlaneZ, {a, b, c, d});
  Node* twin = nodes.AddSecondaryNodes({c});
  AtRest(twin);
  store.AddJointElements({{c, twin}});
  Show(kPlaneZ);
  PanelElement* panel = store.ViewPanels().begin()->second.front();
  JointElement* joint = store.ViewJoints().begin()->second.front();
  panel->hingeMarker = 0.02f;
  joint->hingeMarker = -0.02f;

  for (float jointSize : {5.0f, 12.0f}) {
    display.JointElementSize = jointSize;
    scene.hingeMode = true;
    const Drawn panels = Capture([&] { scene.DrawDeformedPanels(); });
    ASSERT_EQ(panels.lines.size(), 4u);
    ExpectAt(panels.lines[0][0], 29, 69);
    ExpectAt(panels.lines[1][0], 11, 69);
    ExpectAt(panels.lines[2][0], 11, 51);
    ExpectAt(panels.lines[3][0], 29, 51);
    EXPECT_FLOAT_EQ(panels.lines[0][0].r, 1);
    EXPECT_NEAR(panels.polygons[0][0].a, 0.5f, 1e-6);

    const Drawn joints = Capture([&] { scene.DrawDeformedJoints(); });
    // Outline (4 segments, ±4.5) and mark (4 segments, ±9).
    ASSERT_EQ(joints.lines.size(), 8u);
    ExpectAt(joints.lines[0][0], 44.5f, 124.5f);
    ExpectAt(joints.lines[0][1], 35.5f, 124.5f);
    float markMax = 0;
    for (int k = 4; k < 8; ++k) markMax = std::max(markMax, std::fabs(joints.lines[k][0].u - 40));
    EXPECT_NEAR(markMax, 9, 1e-3);

    scene.hingeMode = false;
    EXPECT_TRUE(Capture([&] { scene.DrawDeformedPanels(); }).lines.empty());
    EXPECT_EQ(Capture([&] { scene.DrawDeformedJoints(); }).lines.size(), 4u);
  }
  scene.hingeMode = true;
  panel->hingeMarker = 0;
  EXPECT_TRUE(Capture([&] { scene.DrawDeformedPanels(); }).lines.empty());
}

}  // namespace

namespace {

TEST_F(PlaneResultsTest, SecondaryNodesLabelsAndMassesAtTheirDisplacedPlaces) {
  font = CreateBitmapFont("Arial", 12, 400, false);
  scene.nodeTagFont = font;
  Node* prime = NewNode(40, 120, 0);
  prime->mass = {1, 1, 1, 0, 0, 0};
  Move(prime, 3, 0, 0);
  Show(kPlaneZ);
  // The plane's secondary nodes are those made since it was chosen.
  Node* twin = NodeDB::Instance()->AddSecondaryNodes({prime});
  ASSERT_NE(twin, nullptr);
  twin->deformedX = 43, twin->deformedY = 120, twin->deformedZ = 0;
  display.Node_Tag = {0.25f, 0.5f, 0.75f, 1};
  display.DblNode_Tag = {0.9f, 0.1f, 0.1f, 1};
  display.DisplayNodeTag = false;
  display.DisplayNodalMass = true;
  for (bool tags : {false, true}) {
    display.DisplayDoubleNodeTag = tags;
    const Drawn d = Capture([&] { scene.DrawResultShapes(); });
    // Prime dot, secondary dot (alpha 0.5), mass dot, all displaced.
    ASSERT_EQ(d.points.size(), 3u);
    EXPECT_NEAR(d.points[1].a, 0.5f, 1e-6);
    for (const auto& p : d.points) ExpectAt(p, 43, 120);
    // The secondary node's label in the node-tag colour.
    EXPECT_EQ(d.bitmaps.empty(), !tags);
    if (tags) EXPECT_FLOAT_EQ(d.bitmaps[0].r, 0.25f);
  }
  EXPECT_EQ(scene.MassNodes, std::vector<Node*>{prime});
  // Masses off: no mass dot.
  display.DisplayNodalMass = false;
  EXPECT_EQ(Capture([&] { scene.DrawResultShapes(); }).points.size(), 2u);
}

}  // namespace
