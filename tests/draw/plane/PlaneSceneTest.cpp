#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "editing/DisplaySettings.h"
#include "editing/Selection.h"
#include "model/AREA.h"
#include "model/AddNodeCommand.h"
#include "model/Constraint.h"
#include "model/DeleteElementCommand.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneScene.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/PointElementLoad.h"
#include "properties/REZ.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweight.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/UniformElementLoad.h"
#include "properties/VelocityDepProperties.h"
#include "support/ModelFixture.h"
#include "support/UniformLoad.h"
#include "support/gl/GLFixture.h"
#include "text/BitmapFont.h"

namespace {

struct Vertex {
  float x, y, r, g, b;
};

// What a drawing sent to the screen, read back through GL feedback in
// window coordinates with colours.
struct Feedback {
  std::vector<std::array<Vertex, 2>> lines;
  std::vector<Vertex> points;
  int bitmaps = 0;
  // Where each bitmap was drawn (raster position and colour): a text
  // aligned to end at its position starts with an empty bitmap there.
  std::vector<Vertex> bitmapAt;
  int polygons = 0;
  std::vector<std::vector<Vertex>> polygonVertices;
};

template <class Draw>
Feedback Capture(Draw draw) {
  std::vector<GLfloat> buffer(1 << 18);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const int n = glRenderMode(GL_RENDER);
  Feedback out;
  auto vertex = [&](int& i) {
    Vertex v{buffer[i], buffer[i + 1], buffer[i + 3], buffer[i + 4], buffer[i + 5]};
    i += 7;
    return v;
  };
  for (int i = 0; i < n;) {
    const int token = static_cast<int>(buffer[i++]);
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      const Vertex a = vertex(i);
      const Vertex b = vertex(i);
      out.lines.push_back({a, b});
    } else if (token == GL_POINT_TOKEN) {
      out.points.push_back(vertex(i));
    } else if (token == GL_BITMAP_TOKEN) {
      out.bitmapAt.push_back(vertex(i));
      ++out.bitmaps;
    } else if (token == GL_POLYGON_TOKEN) {
      const int count = static_cast<int>(buffer[i++]);
      std::vector<Vertex> corners;
      for (int k = 0; k < count; ++k) corners.push_back(vertex(i));
      out.polygonVertices.push_back(corners);
      ++out.polygons;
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

class PlaneSceneTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    gl = std::make_unique<GLContext>(840, 502);
    ASSERT_TRUE(gl->Valid()) << "no compatibility-profile OpenGL context (run under Xvfb)";
    scene.display = &display;
    scene.pick = &pick;
    GridDB::Instance()->FitToClient(840, 502);
  }
  void TearDown() override {
    DestroyBitmapFont(font);
    gl.reset();
    ModelFixture::TearDown();
  }

  // The plane view's projection of plane `type`, line `index`.
  void ShowPlane(int type, int index = 1) {
    ElementDB::Instance()->SetView(type, index);
    GridDB& grid = *GridDB::Instance();
    grid.FitView(type, 840, 502);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(grid.viewLeft, grid.viewRight, grid.viewBottom, grid.viewTop, 0, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene.viewType = type;
  }

  // Model unit u at window pixel 100 + 50·u, v at 250 + 50·v.
  void MagnifiedPlane(int type) {
    ElementDB::Instance()->SetView(type, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 840, 0, 502, 0, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(100, 250, 0);
    glScalef(50, 50, 1);
    scene.viewType = type;
  }
  static float U(float x) { return (x - 100) / 50; }
  static float V(float y) { return (y - 250) / 50; }

  static bool Has(const Feedback& f, float u1, float v1, float u2, float v2) {
    for (const auto& l : f.lines) {
      auto near = [](float a, float b) { return std::fabs(a - b) < 2e-3f; };
      if (near(U(l[0].x), u1) && near(V(l[0].y), v1) && near(U(l[1].x), u2) && near(V(l[1].y), v2)) return true;
    }
    return false;
  }

  LineElement* OnlyElement() {
    auto all = ElementDB::Instance()->GetLineElements();
    return all.size() == 1 ? all[0] : nullptr;
  }

  std::unique_ptr<GLContext> gl;
  DisplaySettings display;
  PickEngine pick;
  PlaneScene scene;
  BitmapFont* font = nullptr;
};

TEST_F(PlaneSceneTest, GridSegmentsByPlaneAndNoneWithTheGridOff) {
  struct Case {
    int type;
    std::size_t segments;
  };
  // Default grid: the elevations draw their first story line twice.
  for (Case c : {Case{kPlaneZ, 13}, Case{kPlaneX, 11}, Case{kPlaneStory, 12}}) {
    ShowPlane(c.type);
    EXPECT_EQ(Capture([&] { scene.DrawGrid(); }).lines.size(), c.segments) << "plane " << c.type;
    EXPECT_EQ(scene.viewType, c.type);
  }
  ShowPlane(kPlaneZ);
  display.DisplayGrid = false;
  EXPECT_TRUE(Capture([&] { scene.DrawModel(); }).lines.empty());
}

TEST_F(PlaneSceneTest, InclinedPlaneShowsItsOutlineOnlyAndNoCaption) {
  GridDB& grid = *GridDB::Instance();
  ShowPlane(kPlaneInclined);
  EXPECT_TRUE(Capture([&] { scene.DrawGrid(); }).lines.empty());

  auto plane = std::make_unique<InclinedPlane>("IP", 0.0f, 1.0f, 1.0f, -300.0f);
  grid.UpdateBounds();
  plane->SetBounds(grid.boundXMin, grid.boundXMax, grid.boundYMin, grid.boundYMax, grid.boundZMin, grid.boundZMax);
  ASSERT_TRUE(plane->IsBuilt());
  grid.AddInclinedPlane(std::move(plane));
  ASSERT_TRUE(grid.SelectInclinedPlane("IP"));
  ShowPlane(kPlaneInclined);
  const Feedback f = Capture([&] { scene.DrawGrid(); });
  ASSERT_EQ(f.lines.size(), 4u);
  // A closed outline: each edge starts where the last one ended.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(f.lines[i][1].x, f.lines[(i + 1) % 4][0].x);
    EXPECT_FLOAT_EQ(f.lines[i][1].y, f.lines[(i + 1) % 4][0].y);
  }
  // Model points reduce to the plane's own axes from its origin.
  const InclinedPlane& ip = *grid.currentInclinedPlane;
  const Vec3f& o = ip.origin;
  const Vec3f& h = ip.horizontalAxis;
  const Vec3f& v = ip.verticalAxis;
  const auto corner = PlaneScene::PlaneCoordinates(kPlaneInclined, o[0] + 3 * h[0] + 2 * v[0],
                                                   o[1] + 3 * h[1] + 2 * v[1], o[2] + 3 * h[2] + 2 * v[2]);
  EXPECT_NEAR(corner[0], 3, 1e-3);
  EXPECT_NEAR(corner[1], 2, 1e-3);

  const Feedback caption = Capture([&] { scene.DrawAxesAndCaption(); });
  EXPECT_TRUE(caption.lines.empty());
  EXPECT_EQ(caption.polygons, 0);
}

TEST_F(PlaneSceneTest, FirstStoryLineShowsStrongerOverBlack) {
  ShowPlane(kPlaneZ);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  scene.DrawGrid();
  const GridDB& grid = *GridDB::Instance();
  const auto& x = grid.Lines(kPlaneX);
  const auto& y = grid.Lines(kPlaneStory);
  auto pixelOf = [&](float h, float v) {
    return std::array<int, 2>{static_cast<int>((h - grid.viewLeft) / grid.scale),
                              static_cast<int>(std::lround((v - grid.viewBottom) / grid.scale))};
  };
  auto brightest = [&](float h, float v) {
    // The line covers a pixel row or two around its place.
    const auto p = pixelOf(h, v);
    int best = 0;
    for (int dy = -2; dy <= 2; ++dy) best = std::max(best, int(gl->Pixel(p[0], p[1] + dy)[0]));
    return best;
  };
  const float between = (x[0] + x[1]) / 2;
  const int first = brightest(between, y[0]);
  EXPECT_TRUE(first == 76 || first == 77) << first;
  EXPECT_EQ(brightest(between, y[1]), 51);
}

TEST_F(PlaneSceneTest, CaptionsFormatThePlaneCoordinate) {
  EXPECT_EQ(PlaneScene::PlaneCaption(kPlaneX, 240), "Y - Z Plane, X = 240.00");
  EXPECT_EQ(PlaneScene::PlaneCaption(kPlaneStory, -3.5f), "Z - X Plane, Y = -3.50");
  EXPECT_EQ(PlaneScene::PlaneCaption(kPlaneZ, 0), "X - Y Plane, Z = 0.00");
  EXPECT_EQ(PlaneScene::PlaneCaption(kPlaneInclined, 1), "");

  // The triad measures 100 pixels per axis from (30, 30) of the window.
  ShowPlane(kPlaneZ);
  const Feedback f = Capture([&] { scene.DrawAxesAndCaption(); });
  ASSERT_EQ(f.lines.size(), 2u + 3u);  // two axes, three sides of the square
  EXPECT_NEAR(f.lines[0][0].x, 30, 0.01);
  EXPECT_NEAR(f.lines[0][0].y, 30, 0.01);
  EXPECT_NEAR(f.lines[0][1].y, 130, 0.01);
  EXPECT_NEAR(f.lines[1][1].x, 130, 0.01);
  EXPECT_GE(f.polygons, 3);  // two arrowheads and the square
}

TEST_F(PlaneSceneTest, DamperSymbolShrinkageAndColours) {
  MagnifiedPlane(kPlaneZ);
  ElementDB::Instance()->AddDamperBeam(kPlaneZ, 0, 0, 0, 10, 0, 0);
  ElementDB::Instance()->SetView(kPlaneZ, 1);
  ASSERT_NE(OnlyElement(), nullptr);

  Feedback f = Capture([&] { scene.DrawModel(); });
  display.DisplayGrid = false;
  f = Capture([&] { scene.DrawModel(); });
  ASSERT_EQ(f.lines.size(), 5u);
  EXPECT_TRUE(Has(f, 0, 0, 10, 0));
  EXPECT_TRUE(Has(f, 5, 0.2f, 5, -0.2f));          // A-B
  EXPECT_TRUE(Has(f, 4.8f, 0.19f, 4.8f, -0.19f));  // C-D
  EXPECT_TRUE(Has(f, 5, 0.2f, 4.6f, 0.2f));        // A-E
  EXPECT_TRUE(Has(f, 5, -0.2f, 4.6f, -0.2f));      // B-F
  for (const auto& l : f.lines) EXPECT_FLOAT_EQ(l[0].r, display.Beam[0]);

  display.DisplayShrinkage = true;
  f = Capture([&] { scene.DrawModel(); });
  EXPECT_TRUE(Has(f, 1, 0, 9, 0));
  EXPECT_TRUE(Has(f, 5, 0.2f, 5, -0.2f));

  // Damper properties colour a damper, symbol included, only with sections
  // shown.
  VelocityDepProperties props("DP", "", "", "");
  props.color = {0.25f, 0.5f, 0.75f};
  OnlyElement()->SetVelocityDepProperties(&props);
  display.DisplayCrossSection = false;
  f = Capture([&] { scene.DrawModel(); });
  for (const auto& l : f.lines) EXPECT_FLOAT_EQ(l[0].r, display.Beam[0]);
  display.DisplayCrossSection = true;
  f = Capture([&] { scene.DrawModel(); });
  ASSERT_EQ(f.lines.size(), 5u);
  for (const auto& l : f.lines) {
    EXPECT_FLOAT_EQ(l[0].r, 0.25f);
    EXPECT_FLOAT_EQ(l[0].b, 0.75f);
  }
  OnlyElement()->SetVelocityDepProperties(nullptr);
}

TEST_F(PlaneSceneTest, DamperColourRuleDiffersForBraces) {
  MagnifiedPlane(kPlaneZ);
  ElementDB& store = *ElementDB::Instance();
  store.AddBeamColumnBeam(kPlaneZ, 0, 0, 0, 10, 0, 0);
  store.AddBeamColumnBrace(kPlaneZ, 0, 0, 0, 10, 4, 0);
  store.SetView(kPlaneZ, 1);
  VelocityDepProperties props("DP", "", "", "");
  props.color = {0.25f, 0.5f, 0.75f};
  for (LineElement* e : store.GetLineElements()) e->SetVelocityDepProperties(&props);
  display.DisplayGrid = false;
  display.DisplayCrossSection = true;
  const Feedback f = Capture([&] { scene.DrawModel(); });
  ASSERT_EQ(f.lines.size(), 2u);
  // The beam keeps its role colour; the brace takes the properties' colour.
  for (const auto& l : f.lines) {
    const bool brace = std::fabs(V(l[1].y) - V(l[0].y)) > 1;
    EXPECT_FLOAT_EQ(l[0].r, brace ? 0.25f : display.Beam[0]);
  }
  for (LineElement* e : store.GetLineElements()) e->SetVelocityDepProperties(nullptr);
}

TEST_F(PlaneSceneTest, TrussDotsLabelsAndZonesStayAtTheTrueEnds) {
  MagnifiedPlane(kPlaneZ);
  ElementDB& store = *ElementDB::Instance();
  store.AddTrussBeam(kPlaneZ, 0, 0, 0, 10, 0, 0);
  store.SetView(kPlaneZ, 1);
  LineElement* e = OnlyElement();
  ASSERT_NE(e, nullptr);
  REZ zone("RZ", {1, 0, 0}, {2, 0, 0});
  e->SetREZ(&zone);
  display.DisplayGrid = false;
  // The end nodes' dots are not what this looks at.
  display.DisplayNode = false;
  display.DisplayShrinkage = true;
  display.DisplayREZ = true;
  Feedback f = Capture([&] { scene.DrawModel(); });
  ASSERT_EQ(f.points.size(), 2u);
  EXPECT_NEAR(U(f.points[0].x), 0.5f, 1e-3);
  EXPECT_NEAR(U(f.points[1].x), 9.5f, 1e-3);
  EXPECT_TRUE(Has(f, 1, 0, 9, 0));
  EXPECT_TRUE(Has(f, 0, 0, 1, 0));
  EXPECT_TRUE(Has(f, 8, 0, 10, 0));
  ASSERT_EQ(f.lines.size(), 3u);
  for (const auto& l : f.lines) {
    const bool line = std::fabs(U(l[0].x) - 1) < 1e-3f && std::fabs(U(l[1].x) - 9) < 1e-3f;
    EXPECT_FLOAT_EQ(l[0].r, line ? display.Beam[0] : display.REZ[0]);
  }

  // Labels: tag, kind, "?" for the missing section and the zone's name, one
  // bitmap per character and one that centres each text.
  font = CreateBitmapFont("Arial", 12, 400, false);
  ASSERT_NE(font, nullptr);
  scene.elementTagFont = font;
  display.DisplayREZ = false;
  display.DisplayElementTag = true;
  display.DisplayElemType = true;
  display.DisplayElemSec = true;
  display.DisplayREZ_Tag = true;
  f = Capture([&] { scene.DrawModel(); });
  EXPECT_EQ(f.bitmaps, static_cast<int>(e->Name().size() + std::string("Truss").size() + 1 + 2 + 4));
  e->SetREZ(nullptr);
}

TEST_F(PlaneSceneTest, ZeroLengthElementDrawsItsZonesWithoutFailing) {
  MagnifiedPlane(kPlaneZ);
  AddNodeCommand add(2, 3, 0);
  add.Execute();
  Node* n = add.GetNode();
  ASSERT_NE(n, nullptr);
  auto* e = new LineElement(kBeamColumn, "Z0", n, n);
  ElementDB::Instance()->AddLineElement(e);
  ElementDB::Instance()->SetView(kPlaneZ, 1);
  REZ zone("RZ", {1, 0, 0}, {2, 0, 0});
  e->SetREZ(&zone);
  display.DisplayGrid = false;
  display.DisplayREZ = true;
  const Feedback f = Capture([&] { scene.DrawModel(); });
  for (const auto& l : f.lines)
    for (const Vertex& v : l) {
      EXPECT_NEAR(U(v.x), 2, 1e-4);
      EXPECT_NEAR(V(v.y), 3, 1e-4);
    }
  e->SetREZ(nullptr);
}

TEST_F(PlaneSceneTest, OneNamePerElementInRoleOrderAndNoneInTheStoryPlaneForColumns) {
  ElementDB& store = *ElementDB::Instance();
  ShowPlane(kPlaneZ);
  store.AddBeamColumnBrace(kPlaneZ, 0, 0, 0, 40, 40, 0);
  store.AddBeamColumnBeam(kPlaneZ, 0, 40, 0, 40, 40, 0);
  store.AddBeamColumnColumn(kPlaneZ, 0, 0, 0, 0, 40, 0);
  ShowPlane(kPlaneZ);
  // Elements only: the end nodes would take names of their own.
  display.DisplayNode = false;
  PickEngine::Pass pass;
  pass.projection = [] {
    const GridDB& grid = *GridDB::Instance();
    glOrtho(grid.viewLeft, grid.viewRight, grid.viewBottom, grid.viewTop, 0, 1000);
  };
  pass.model = [&] { scene.DrawModel(); };
  pick.PickInRectangle(0, 0, 840, 502, pass);
  ASSERT_EQ(pick.PickNames.Count(kPickLineElement), 3u);
  const LineElement* column = store.ViewColumns().begin()->second.front();
  const LineElement* beam = store.ViewBeams().begin()->second.front();
  const LineElement* brace = store.ViewBraces().begin()->second.front();
  EXPECT_EQ(pick.PickNames.TagOf(1, kPickLineElement), column->Name());
  EXPECT_EQ(pick.PickNames.TagOf(2, kPickLineElement), beam->Name());
  EXPECT_EQ(pick.PickNames.TagOf(3, kPickLineElement), brace->Name());

  // A point pick on the beam names every element but reports only the beam.
  const GridDB& grid = *GridDB::Instance();
  const int px = static_cast<int>((20 - grid.viewLeft) / grid.scale);
  const int py = static_cast<int>(std::lround(502 - (40 - grid.viewBottom) / grid.scale));
  pick.PickAtPoint(px, py, 5, pass);
  EXPECT_EQ(pick.PickCounter, 3);
  EXPECT_EQ(pick.PickNames.Tags(kPickLineElement), std::vector<std::string>{beam->Name()});

  ShowPlane(kPlaneInclined);
  pick.PickInRectangle(0, 0, 840, 502, pass);
  EXPECT_EQ(pick.PickCounter, 0);
}

// A pick draws only what lies near the pointer, found through an index the
// scene keeps between picks: a moved node, a deletion and its undo must
// show in the very next pick, with the names still counted in full.
TEST_F(PlaneSceneTest, PointPicksFollowAMovedNodeADeletionAndItsUndo) {
  ElementDB& store = *ElementDB::Instance();
  ShowPlane(kPlaneZ);
  // Drawn as the view's tools draw them, so that undo knows what each edit made.
  OnlyAddBeamCloumnCommand column(kPlaneZ, 0, 0, 0, 40, 0);
  column.Execute();
  OnlyAddBeamCloumnCommand drawn(kPlaneZ, 0, 40, 40, 40, 0);
  drawn.Execute();
  ShowPlane(kPlaneZ);
  ASSERT_EQ(store.ViewBeams().size(), 1u);
  ASSERT_EQ(store.ViewColumns().size(), 1u);
  LineElement* beam = store.ViewBeams().begin()->second.front();
  Node* end = beam->GetNodeJ();
  PickEngine::Pass pass;
  pass.projection = [] {
    const GridDB& grid = *GridDB::Instance();
    glOrtho(grid.viewLeft, grid.viewRight, grid.viewBottom, grid.viewTop, 0, 1000);
  };
  pass.model = [&] { scene.DrawModel(); };
  const GridDB& grid = *GridDB::Instance();
  // Twenty model units are well beyond the pick square.
  ASSERT_GT(20 / grid.scale, 10);
  auto pickAt = [&](float u, float v, int kind) {
    const int px = static_cast<int>(std::lround((u - grid.viewLeft) / grid.scale));
    const int py = static_cast<int>(std::lround(502 - (v - grid.viewBottom) / grid.scale));
    pick.PickAtPoint(px, py, 5, pass);
    return pick.PickNames.Tags(kind);
  };
  using Tags = std::vector<std::string>;
  EXPECT_EQ(pickAt(20, 40, kPickLineElement), Tags{beam->Name()});
  EXPECT_EQ(pickAt(40, 40, kPickNode), Tags{end->Name()});
  EXPECT_EQ(pick.PickCounter, 5);  // two elements, three nodes

  end->SetPosition(40, 80, 0);
  EXPECT_EQ(pickAt(20, 40, kPickLineElement), Tags{});
  EXPECT_EQ(pickAt(40, 40, kPickNode), Tags{});
  EXPECT_EQ(pickAt(20, 60, kPickLineElement), Tags{beam->Name()});
  EXPECT_EQ(pickAt(40, 80, kPickNode), Tags{end->Name()});

  DeleteElementCommand remove({beam}, {}, {});
  remove.Execute();
  EXPECT_EQ(pickAt(20, 60, kPickLineElement), Tags{});
  EXPECT_EQ(pickAt(40, 80, kPickNode), Tags{});
  EXPECT_EQ(pick.PickCounter, 3);  // the column and its two nodes
  remove.Unexecute();
  EXPECT_EQ(pickAt(20, 60, kPickLineElement), Tags{beam->Name()});
  EXPECT_EQ(pickAt(40, 80, kPickNode), Tags{end->Name()});
  EXPECT_EQ(pick.PickCounter, 5);
  // The column, named first, is still found where it stands.
  EXPECT_EQ(pickAt(0, 20, kPickLineElement), Tags{store.ViewColumns().begin()->second.front()->Name()});
}

}  // namespace

// --- nodes, supports, masses, constraints
// -------------------------------------

TEST_F(PlaneSceneTest, SupportSymbolsKeepTheirPixelSizes) {
  const double s = 0.5;  // model units per pixel
  using Shape = PlaneScene::SupportShape;
  auto extent = [](const Shape& shape) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& p : shape.points) {
      minX = std::min(minX, p[0]);
      maxX = std::max(maxX, p[0]);
      minY = std::min(minY, p[1]);
      maxY = std::max(maxY, p[1]);
    }
    return std::array<float, 4>{minX, maxX, minY, maxY};
  };
  // Fixed in an elevation: a block 16 x 10 px whose top edge passes through the
  // node.
  Shape fixed = PlaneScene::SupportSymbol(1, kPlaneZ, 10, 20, s);
  EXPECT_EQ(fixed.mode, static_cast<unsigned>(GL_POLYGON));
  EXPECT_EQ(extent(fixed), (std::array<float, 4>{6, 14, 15, 20}));
  // Pinned: apex at the node, base 20 px wide 8 px below.
  Shape pinned = PlaneScene::SupportSymbol(2, kPlaneX, 10, 20, s);
  ASSERT_EQ(pinned.mode, static_cast<unsigned>(GL_POLYGON));
  EXPECT_EQ(pinned.points.front(), (std::array<float, 2>{10, 20}));
  EXPECT_EQ(extent(pinned), (std::array<float, 4>{5, 15, 16, 20}));
  // Roller: a 20-point loop of 10 px hanging from the node.
  Shape roller = PlaneScene::SupportSymbol(3, kPlaneZ, 10, 20, s);
  EXPECT_EQ(roller.mode, static_cast<unsigned>(GL_LINE_LOOP));
  EXPECT_EQ(roller.points.size(), 20u);
  const auto r = extent(roller);
  EXPECT_NEAR(r[1] - r[0], 5, 1e-4);
  EXPECT_NEAR(r[3], 20, 1e-4);
  EXPECT_NEAR(r[2], 15, 1e-4);
  EXPECT_FLOAT_EQ(roller.lineWidth, 2);
  // Story plane: a cross of 16 px at width 5 for fixed, a 4-px point for
  // roller.
  Shape cross = PlaneScene::SupportSymbol(1, kPlaneStory, 10, 20, s);
  EXPECT_EQ(cross.mode, static_cast<unsigned>(GL_LINES));
  EXPECT_FLOAT_EQ(cross.lineWidth, 5);
  EXPECT_EQ(extent(cross), (std::array<float, 4>{6, 14, 16, 24}));
  EXPECT_FLOAT_EQ(PlaneScene::SupportSymbol(2, kPlaneStory, 10, 20, s).lineWidth, 2);
  Shape dot = PlaneScene::SupportSymbol(3, kPlaneStory, 10, 20, s);
  EXPECT_EQ(dot.mode, static_cast<unsigned>(GL_POINTS));
  EXPECT_FLOAT_EQ(dot.pointSize, 4);
  ASSERT_EQ(dot.points.size(), 1u);
  // Kind 0 and the inclined plane draw nothing.
  EXPECT_TRUE(PlaneScene::SupportSymbol(0, kPlaneZ, 10, 20, s).points.empty());
  EXPECT_TRUE(PlaneScene::SupportSymbol(1, kPlaneInclined, 10, 20, s).points.empty());
}

TEST_F(PlaneSceneTest, InsetCornersAndHighlightTicks) {
  const auto q = PlaneScene::InsetCorners({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
  EXPECT_EQ(q[0], (std::array<float, 2>{1, 1}));
  EXPECT_EQ(q[1], (std::array<float, 2>{9, 1}));
  EXPECT_EQ(q[2], (std::array<float, 2>{9, 9}));
  EXPECT_EQ(q[3], (std::array<float, 2>{1, 9}));
  // NodePointSize 1.5: ticks from 0.15 to 2.25 px along each diagonal.
  const auto t = PlaneScene::NodeHighlightTicks(0, 0, 1.5f, 2.0);
  EXPECT_FLOAT_EQ(t[0][0], 0.3f);
  EXPECT_FLOAT_EQ(t[1][0], 4.5f);
  EXPECT_FLOAT_EQ(t[3][1], -4.5f);
  EXPECT_FLOAT_EQ(t[5][1], -4.5f);
  EXPECT_FLOAT_EQ(t[7][0], -4.5f);
}

class PlaneNodesTest : public PlaneSceneTest {
 protected:
  Node* AddNode(float x, float y, float z, std::array<int, 6> codes = {}) {
    // Added through a plane in which the node does not coincide with the
    // others of these tests: the story plane Y = 0, else the plane Z = 0.
    NodeDB::Instance()->SetView(y == 0 ? kPlaneStory : kPlaneZ, 1);
    Node* n = NodeDB::Instance()->AddNode(x, y, z);
    n->dofCodes = codes;
    n->UpdateSupportSymbol();
    return n;
  }
  void Show(int type, int index = 1) {
    ShowPlane(type, index);
    NodeDB::Instance()->SetView(type, index);
    ConstraintDB::Instance()->SetView(type, index);
  }
  // Pixel length of model length `l` in the fixture's window.
  static float Px(float l) { return l / static_cast<float>(GridDB::Instance()->scale); }
};

TEST_F(PlaneNodesTest, SupportsInPlaneZAndStoryPlane) {
  const int R = kRestrainedDof;
  AddNode(0, 0, 0, {R, R, R, R, R, R});
  Show(kPlaneZ);
  display.DisplayBoundaryCondition = true;
  Feedback f = Capture([&] { scene.DrawNodes(); });
  ASSERT_EQ(f.points.size(), 1u);
  // One block, which GL may hand back as several triangles.
  ASSERT_GE(f.polygonVertices.size(), 1u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const auto& polygon : f.polygonVertices)
    for (const Vertex& v : polygon) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
  EXPECT_NEAR(maxX - minX, 16, 0.01);
  EXPECT_NEAR(maxY - minY, 10, 0.01);
  EXPECT_NEAR(maxY, f.points[0].y, 0.01);
  ASSERT_EQ(scene.SupportedNodes.size(), 1u);

  // The story plane at level 0: a cross of two 16-px segments.
  Show(kPlaneStory, 1);
  f = Capture([&] { scene.DrawNodes(); });
  ASSERT_EQ(f.lines.size(), 2u);
  EXPECT_NEAR(std::fabs(f.lines[1][1].x - f.lines[1][0].x), 16, 0.01);

  // Off: no symbol, the list still filled for the result display.
  display.DisplayBoundaryCondition = false;
  f = Capture([&] { scene.DrawNodes(); });
  EXPECT_TRUE(f.lines.empty());
  EXPECT_EQ(scene.SupportedNodes.size(), 1u);
}

TEST_F(PlaneNodesTest, MassDotOverNodeDotAndNothingInTheInclinedPlane) {
  Node* n = AddNode(0, 0, 0);
  n->mass = {1, 1, 1, 0, 0, 0};
  Show(kPlaneZ);
  display.DisplayNodalMass = true;
  std::vector<float> sizes;
  Feedback f = Capture([&] {
    scene.DrawNodes();
    scene.DrawMasses();
  });
  ASSERT_EQ(f.points.size(), 2u);
  EXPECT_EQ(scene.MassNodes.size(), 1u);
  float size = 0;
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_FLOAT_EQ(size, 3 * display.NodePointSize);

  ElementDB::Instance()->SetView(kPlaneInclined, 1);
  scene.viewType = kPlaneInclined;
  f = Capture([&] {
    scene.DrawNodes();
    scene.DrawMasses();
  });
  EXPECT_TRUE(f.points.empty());
  EXPECT_TRUE(scene.MassNodes.empty());
}

TEST_F(PlaneNodesTest, DiaphragmFanOnlyInTheStoryPlane) {
  Node* a = AddNode(0, 0, 0);
  Node* b = AddNode(240, 0, 0);
  Node* c = AddNode(0, 0, 240);
  ConstraintDB& constraints = *ConstraintDB::Instance();
  constraints.CreateConstraint("D1");
  Constraint* d = constraints.FindConstraint("D1");
  ASSERT_NE(d, nullptr);
  for (Node* n : {a, b, c}) n->SetConstraint(d);
  Show(kPlaneStory, 1);
  ASSERT_EQ(constraints.VisibleConstraints().size(), 1u);
  EXPECT_EQ(Capture([&] { scene.DrawConstraints(); }).lines.size(), 2u);
  Show(kPlaneX, 1);
  EXPECT_TRUE(Capture([&] { scene.DrawConstraints(); }).lines.empty());
}

TEST_F(PlaneNodesTest, PickNamesNodesAndEverySupportedNode) {
  const int R = kRestrainedDof;
  // Restrained only along Z: no symbol in plane Z, yet a support name.
  Node* zOnly = AddNode(0, 0, 0, {0, 0, R, 0, 0, 0});
  Node* fixed = AddNode(240, 0, 0, {R, R, R, R, R, R});
  ASSERT_TRUE(zOnly->supportFlag);
  Show(kPlaneZ);
  display.DisplayBoundaryCondition = true;
  PickEngine::Pass pass;
  GridDB& grid = *GridDB::Instance();
  pass.projection = [&] { glOrtho(grid.viewLeft, grid.viewRight, grid.viewBottom, grid.viewTop, 0, 1000); };
  pass.modelview = [] {};
  pass.model = [&] { scene.DrawModel(); };
  pick.PickInRectangle(0, 0, 839, 501, pass);
  // Two node names and two support names (kinds 5 to 9 are kept whole).
  EXPECT_EQ(pick.PickNames.Tags(kPickSupport), (std::vector<std::string>{zOnly->Name(), fixed->Name()}));
  EXPECT_EQ(pick.PickNames.Count(kPickNode), 2u);
}

TEST_F(PlaneNodesTest, SelectedNodesAreMarkedSecondaryNodesAreNot) {
  Node* n = AddNode(0, 0, 0);
  Show(kPlaneZ);
  Selection selection;
  selection.inPlane.nodes = {n};
  scene.selection = &selection;
  Feedback f = Capture([&] { scene.DrawSelectionHighlights(); });
  ASSERT_EQ(f.points.size(), 1u);
  // Four dashed ticks (dashes of one pixel give many short pieces).
  EXPECT_GE(f.lines.size(), 4u);
  selection.inPlane.nodes.clear();
  selection.inPlane.secondaryNodes = {n};
  f = Capture([&] { scene.DrawSelectionHighlights(); });
  EXPECT_TRUE(f.points.empty());
  EXPECT_TRUE(f.lines.empty());
  // Nothing in the inclined plane.
  selection.inPlane.nodes = {n};
  scene.viewType = kPlaneInclined;
  EXPECT_TRUE(Capture([&] { scene.DrawSelectionHighlights(); }).points.empty());
}

// --- panels, joints, areas -----------------------------------------------------

namespace {

// The pixel extent (width, height) of the polygons of a capture.
std::array<float, 2> PolygonExtent(const Feedback& f) {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const auto& polygon : f.polygonVertices)
    for (const Vertex& v : polygon) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
  return {maxX - minX, maxY - minY};
}

}  // namespace

TEST_F(PlaneNodesTest, PanelsShrinkJointsAreSquaresAreasOnlyInTheStoryPlane) {
  ElementDB& store = *ElementDB::Instance();
  Node* a = AddNode(0, 0, 0);
  Node* b = AddNode(40, 0, 0);
  Node* c = AddNode(40, 40, 0);
  Node* d = AddNode(0, 40, 0);
  Show(kPlaneZ);
  store.AddPanelElement(kPlaneZ, {a, b, c, d});
  store.AddJointElements({{a, b}});
  Show(kPlaneZ);
  ASSERT_FALSE(store.ViewPanels().empty());
  ASSERT_FALSE(store.ViewJoints().empty());
  const float side = Px(40);
  Feedback f = Capture([&] { scene.DrawPanels(); });
  EXPECT_NEAR(PolygonExtent(f)[0], side, 0.01);
  display.DisplayShrinkage = true;
  f = Capture([&] { scene.DrawPanels(); });
  EXPECT_NEAR(PolygonExtent(f)[0], 0.8f * side, 0.01);
  // A joint without properties: only its outline, 2 x JointElementSize px.
  f = Capture([&] { scene.DrawJoints(); });
  EXPECT_EQ(f.polygons, 0);
  ASSERT_EQ(f.lines.size(), 4u);
  EXPECT_NEAR(std::fabs(f.lines[0][1].x - f.lines[0][0].x), 2 * display.JointElementSize, 0.01);

  // Areas only in the story plane, with the value of the displayed case.
  Node* e = AddNode(0, 0, 240);
  Node* g = AddNode(240, 0, 240);
  Node* h = AddNode(240, 0, 0);
  Show(kPlaneStory, 1);
  store.AddArea(kPlaneStory, {a, h, g, e});
  Show(kPlaneStory, 1);
  ASSERT_FALSE(store.ViewAreas().empty());
  AREA* area = store.ViewAreas().begin()->second.front();
  display.DisplayShrinkage = false;
  EXPECT_NEAR(PolygonExtent(Capture([&] { scene.DrawAreas(); }))[0], Px(240), 0.01);
  font = CreateBitmapFont("Arial", 12, 400, false);
  scene.elementTagFont = font;
  display.DisplayLoadTag = true;
  EXPECT_EQ(Capture([&] { scene.DrawAreas(); }).bitmaps, 0);  // no load of the displayed case
  area->labelText = "DL: ";
  area->labelValue = 12.5f;
  EXPECT_EQ(Capture([&] { scene.DrawAreas(); }).bitmaps, 4 + 1);  // "12.5", not the case name
  area->labelValue = 0;
  EXPECT_EQ(Capture([&] { scene.DrawAreas(); }).bitmaps, 2 + 1);  // "0."
  Show(kPlaneZ);
  EXPECT_EQ(Capture([&] { scene.DrawAreas(); }).polygons, 0);
}

TEST_F(PlaneSceneTest, SearchBoxFollowsItsScope) {
  GridDB& grid = *GridDB::Instance();
  grid.elementSelectionRange = {0, 10, 0, 120, 0, 240};
  // The default grid's X lines: planes X = 0 and X = 240 (outside the box).
  struct Case {
    int index, scope, polygons;
  };
  for (Case c : {Case{1, 0, 1}, Case{2, 0, 0}, Case{2, 1, 1}, Case{1, 2, 0}}) {
    ShowPlane(kPlaneX, c.index);
    const Feedback f = Capture([&] { scene.DrawElementSearchBox(c.scope); });
    EXPECT_EQ(f.polygons > 0, c.polygons > 0) << "line " << c.index << " scope " << c.scope;
  }
  ShowPlane(kPlaneInclined);
  EXPECT_EQ(Capture([&] { scene.DrawElementSearchBox(1); }).polygons, 0);
}

// --- loads -------------------------------------------------------------------------

TEST_F(PlaneSceneTest, LoadArrowsPointAlongTheSignOfTheirLength) {
  const auto down = PlaneScene::LoadArrow(false, 0, 0, -10);
  EXPECT_EQ(down[1], (std::array<float, 2>{0, 10}));  // tail above the tip
  EXPECT_EQ(down[3], (std::array<float, 2>{-1, 1}));
  const auto right = PlaneScene::LoadArrow(true, 5, 0, 10);
  EXPECT_EQ(right[1], (std::array<float, 2>{-5, 0}));
  EXPECT_EQ(right[6], (std::array<float, 2>{4, 1}));
  EXPECT_EQ(right[7], (std::array<float, 2>{4, -1}));
}

class PlaneLoadsTest : public PlaneNodesTest {
 protected:
  LineElement* Beam() {
    NodeDB& nodes = *NodeDB::Instance();
    nodes.viewType = kPlaneZ;
    Node* a = nodes.AddNode(0, 120, 0);
    Node* b = nodes.AddNode(40, 120, 0);
    auto* beam = new LineElement(kBeamColumn, a, b);
    ElementDB::Instance()->beams.push_back(beam);
    return beam;
  }
  // The segments drawn in the colour (0, 0, 1).
  static std::vector<std::array<Vertex, 2>> Blue(const Feedback& f) {
    std::vector<std::array<Vertex, 2>> out;
    for (const auto& l : f.lines)
      if (l[0].r == 0 && l[0].g == 0 && l[0].b == 1) out.push_back(l);
    return out;
  }
  LoadCase dl{"DL"};
};

TEST_F(PlaneLoadsTest, UniformGravityLoadShowsElevenArrowsTheLoadLineAndOneValue) {
  LineElement* beam = Beam();
  ASSERT_TRUE(beam->AddElementLoad(&dl, UniformLoad("DL", "GRAVITY", 2)));
  ASSERT_TRUE(ElementDB::Instance()->SetDisplayedElementLoad("DL"));
  EXPECT_NEAR(ElementDB::Instance()->loadScales[0], 22.4104f, 1e-3);
  display.tLoad = {0, 0, 1, 1};
  display.Beam = {1, 1, 0, 1};
  display.DisplayElementLoad = true;
  display.DisplayGrid = false;
  display.DisplayNode = false;
  Show(kPlaneZ, 1);
  Feedback f = Capture([&] { scene.DrawModel(); });
  const auto load = Blue(f);
  ASSERT_EQ(load.size(), 11u * 4 + 1);
  const float beamY = f.lines.front()[0].y;  // the beam itself comes first
  for (int k = 0; k < 11; ++k) {
    const auto& shaft = load[static_cast<std::size_t>(4 * k)];
    EXPECT_NEAR(shaft[0].y, beamY, 0.01) << k;       // tip on the beam
    EXPECT_NEAR(shaft[1].y - shaft[0].y, 50, 0.01);  // tail 50 px above
  }
  EXPECT_NEAR(load.back()[0].y, beamY + 50, 0.01);
  EXPECT_NEAR(load.back()[1].y, beamY + 50, 0.01);
  font = CreateBitmapFont("Arial", 12, 400, false);
  scene.nodeTagFont = font;
  display.DisplayLoadTag = true;
  EXPECT_EQ(Capture([&] { scene.DrawModel(); }).bitmaps, 3 + 1);  // "-2." once
  // Seen in the story plane, a vertical load draws nothing.
  Show(kPlaneStory, 2);
  EXPECT_TRUE(Blue(Capture([&] { scene.DrawModel(); })).empty());
}

TEST_F(PlaneLoadsTest, NodalMomentNormalToThePlaneDrawsNothing) {
  Node* n = AddNode(0, 120, 0);
  n->nodalLoads["DL"] = {5, 0, 0, 0, 0, 3};
  ASSERT_TRUE(NodeDB::Instance()->PrepareLoadDisplay("DL"));
  display.nLoad = {0, 0, 1, 1};
  display.nMoment = {0, 0, 1, 1};
  display.DisplayNodalLoad = true;
  Show(kPlaneZ, 1);
  auto arrows = Blue(Capture([&] { scene.DrawNodes(); }));
  ASSERT_EQ(arrows.size(), 4u);  // Fx only
  EXPECT_NEAR(arrows[0][0].x - arrows[0][1].x, 50, 0.01);
  Show(kPlaneStory, 2);
  arrows = Blue(Capture([&] { scene.DrawNodes(); }));
  ASSERT_EQ(arrows.size(), 8u);  // Fx and the moment about Z
  EXPECT_NEAR(std::fabs(arrows[4][0].y - arrows[4][1].y), 50, 0.01);
}

namespace {

PointElementLoad* PointPart(const char* direction, float p, float a) {
  auto* part = new PointElementLoad("DL");
  part->direction = direction;
  part->value = p;
  part->position = a;
  return part;
}

UniformElementLoad* UniformPart(const char* direction, float w) {
  auto* part = new UniformElementLoad("DL");
  part->direction = direction;
  part->value = w;
  return part;
}

CompositeElementLoad* Composite(std::initializer_list<ElementLoad*> parts) {
  auto* load = new CompositeElementLoad("DL");
  for (ElementLoad* part : parts) load->AddLoad(part);
  return load;
}

// The segments drawn in the colour (r, g, b).
std::vector<std::array<Vertex, 2>> InColour(const Feedback& f, float r, float g, float b) {
  std::vector<std::array<Vertex, 2>> out;
  for (const auto& l : f.lines)
    if (l[0].r == r && l[0].g == g && l[0].b == b) out.push_back(l);
  return out;
}

// The bitmaps drawn at window point (x, y): a right-aligned text starts
// with one at the point it ends at.
std::vector<Vertex> BitmapsAt(const Feedback& f, float x, float y) {
  std::vector<Vertex> out;
  for (const Vertex& v : f.bitmapAt)
    if (std::fabs(v.x - x) < 0.01f && std::fabs(v.y - y) < 0.01f) out.push_back(v);
  return out;
}

}  // namespace

// Forces take the nLoad_Value colour, moments the fixed green; each value
// ends at the node.
TEST_F(PlaneLoadsTest, NodalValuesAtTheNodeForceAndMomentColours) {
  Node* n = AddNode(0, 120, 0);
  n->nodalLoads["DL"] = {5, 0, 0, 0, 0, 3};
  ASSERT_TRUE(NodeDB::Instance()->PrepareLoadDisplay("DL"));
  display.nLoad = {0, 0, 1, 1};
  display.nLoad_Value = {1, 0, 0, 1};
  display.nMoment = {0, 0, 1, 1};
  display.DisplayNodalLoad = true;
  font = CreateBitmapFont("Arial", 12, 400, false);
  scene.nodeTagFont = font;
  display.DisplayLoadTag = true;
  Show(kPlaneStory, 2);
  const Feedback f = Capture([&] { scene.DrawNodes(); });
  ASSERT_FALSE(f.points.empty());
  const auto values = BitmapsAt(f, f.points[0].x, f.points[0].y);
  ASSERT_EQ(values.size(), 2u);  // "5." then "3."
  EXPECT_EQ(values[0].r, 1);
  EXPECT_EQ(values[0].g, 0);
  EXPECT_EQ(values[1].r, 0);
  EXPECT_EQ(values[1].g, 1);
  EXPECT_EQ(values[1].b, 0);
  EXPECT_EQ(f.bitmaps, 2 * 3);
}

TEST_F(PlaneLoadsTest, PointLoadShowsOneArrowWithItsValueEndingAtTheTip) {
  LineElement* beam = Beam();
  ASSERT_TRUE(beam->AddElementLoad(&dl, Composite({PointPart("LOAD_DIR_GY", 10, 0.5f)})));
  ASSERT_TRUE(ElementDB::Instance()->SetDisplayedElementLoad("DL"));
  display.pLoad = {0, 0, 1, 1};
  display.pLoad_Value = {1, 0, 1, 1};
  display.tLoad = {1, 0, 0, 1};
  display.DisplayElementLoad = true;
  display.DisplayGrid = false;
  display.DisplayNode = false;
  font = CreateBitmapFont("Arial", 12, 400, false);
  ASSERT_NE(font, nullptr);
  scene.nodeTagFont = font;
  display.DisplayLoadTag = true;
  Show(kPlaneZ, 1);
  const Feedback f = Capture([&] { scene.DrawModel(); });
  const auto arrow = Blue(f);
  ASSERT_EQ(arrow.size(), 4u);
  EXPECT_TRUE(InColour(f, 1, 0, 0).empty());
  const auto& beamLine = f.lines.front();
  const float midX = (beamLine[0].x + beamLine[1].x) / 2;
  EXPECT_NEAR(arrow[0][0].x, midX, 0.01);
  EXPECT_NEAR(arrow[0][0].y, beamLine[0].y, 0.01);            // tip on the beam
  EXPECT_NEAR(arrow[0][0].y - arrow[0][1].y, 50, 0.01);       // tail below: points up
  const auto value = BitmapsAt(f, arrow[0][0].x, arrow[0][0].y);
  ASSERT_EQ(value.size(), 1u);
  EXPECT_EQ(value[0].b, 1);
  EXPECT_EQ(value[0].g, 0);  // the pLoad_Value colour
  // "10." ends at the tip: its glyphs start its width to the left.
  ASSERT_EQ(f.bitmaps, 4);
  const int width = font->widths['1'] + font->widths['0'] + font->widths['.'];
  EXPECT_NEAR(f.bitmapAt[1].x, arrow[0][0].x - width, 0.01);
}

TEST_F(PlaneLoadsTest, LocalLoadOnASlopingBraceShowsTwoArrowsPerStationAndTwoLoadLines) {
  NodeDB& nodes = *NodeDB::Instance();
  nodes.viewType = kPlaneZ;
  auto* brace = new LineElement(kBeamColumn, nodes.AddNode(0, 120, 0), nodes.AddNode(40, 150, 0));
  ElementDB::Instance()->braces.push_back(brace);
  ASSERT_TRUE(brace->AddElementLoad(&dl, Composite({UniformPart("LOAD_DIR_LY", 5)})));
  ASSERT_TRUE(ElementDB::Instance()->SetDisplayedElementLoad("DL"));
  const auto g = brace->LocalToGlobal(0, 5, 0);
  ASSERT_GT(std::fabs(g[0]), 1);  // both in-plane components are drawn
  ASSERT_GT(std::fabs(g[1]), 1);
  display.tLoad = {0, 0, 1, 1};
  display.tLoad_Value = {0, 1, 1, 1};
  display.DisplayElementLoad = true;
  display.DisplayGrid = false;
  display.DisplayNode = false;
  font = CreateBitmapFont("Arial", 12, 400, false);
  scene.nodeTagFont = font;
  display.DisplayLoadTag = true;
  Show(kPlaneZ, 1);
  const Feedback f = Capture([&] { scene.DrawModel(); });
  const auto load = Blue(f);
  ASSERT_EQ(load.size(), 11u * 8 + 2);
  for (int k = 0; k < 11; ++k) {
    const auto& horizontal = load[static_cast<std::size_t>(8 * k)];
    const auto& vertical = load[static_cast<std::size_t>(8 * k + 4)];
    EXPECT_NEAR(horizontal[0].x - horizontal[1].x, g[0] / 5 * 50, 0.01) << k;
    EXPECT_NEAR(horizontal[0].y, horizontal[1].y, 0.01) << k;
    EXPECT_NEAR(vertical[0].y - vertical[1].y, g[1] / 5 * 50, 0.01) << k;
    EXPECT_NEAR(vertical[0].x, vertical[1].x, 0.01) << k;
    EXPECT_NEAR(vertical[0].x, horizontal[0].x, 0.01) << k;  // both tipped at the station
  }
  // The load lines run through the tails of the first and last arrows, the
  // horizontal component's first.
  const auto& h = load[88];
  const auto& v = load[89];
  EXPECT_NEAR(h[0].x, load[0][1].x, 0.01);
  EXPECT_NEAR(h[1].x, load[80][1].x, 0.01);
  EXPECT_NEAR(v[0].y, load[4][1].y, 0.01);
  EXPECT_NEAR(v[1].y, load[84][1].y, 0.01);
  // One value per component at the midpoint, none on the arrows.
  const float midX = (load[0][0].x + load[80][0].x) / 2, midY = (load[0][0].y + load[80][0].y) / 2;
  EXPECT_EQ(BitmapsAt(f, midX, midY).size(), 2u);
  for (int k = 0; k < 11; ++k)
    EXPECT_TRUE(BitmapsAt(f, load[static_cast<std::size_t>(8 * k)][0].x, load[static_cast<std::size_t>(8 * k)][0].y).empty() || k == 5);
}

TEST_F(PlaneLoadsTest, FixedEndForcesStandFivePercentInForcesBeforeMoments) {
  LineElement* beam = Beam();
  auto* forces = new UDefineFEFElementLoad("DL");
  forces->direction = "USER_DEFINED_IN_GLOBAL";
  // End i: force (0, 10, 0), moment about Z 7 (normal to the plane); end j:
  // force (5, -10, 0), moment (0, 4, 0).
  forces->fixedEndForces = {0, 10, 0, 0, 0, 7, 5, -10, 0, 0, 4, 0};
  ASSERT_TRUE(beam->AddElementLoad(&dl, Composite({forces})));
  ASSERT_TRUE(ElementDB::Instance()->SetDisplayedElementLoad("DL"));
  display.FEF_Load = {0, 0, 1, 1};
  display.FEF_Moment = {0, 1, 0, 1};
  display.DisplayElementLoad = true;
  display.DisplayGrid = false;
  display.DisplayNode = false;
  font = CreateBitmapFont("Arial", 12, 400, false);
  scene.nodeTagFont = font;
  display.DisplayLoadTag = true;
  Show(kPlaneZ, 1);
  display.Beam = {1, 1, 0, 1};
  const Feedback f = Capture([&] { scene.DrawModel(); });
  const auto beamLine = InColour(f, 1, 1, 0);
  ASSERT_EQ(beamLine.size(), 1u);
  const float beamY = beamLine[0][0].y;
  const float xi = std::min(beamLine[0][0].x, beamLine[0][1].x);
  const float iAt = xi + Px(2), jAt = xi + Px(38);
  std::vector<std::array<Vertex, 2>> drawn;  // the load segments in drawing order
  for (const auto& l : f.lines)
    if ((l[0].b == 1 && l[0].r == 0 && l[0].g == 0) || (l[0].g == 1 && l[0].r == 0 && l[0].b == 0))
      drawn.push_back(l);
  ASSERT_EQ(drawn.size(), 16u);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(drawn[static_cast<std::size_t>(k)][0].b, 1) << k;  // forces first
  for (int k = 12; k < 16; ++k) EXPECT_EQ(drawn[static_cast<std::size_t>(k)][0].g, 1) << k;
  struct Arrow {
    float tipX, dx, dy;  // tip, and tip minus tail in pixels
  } expected[] = {{iAt, 0, 50}, {jAt, 25, 0}, {jAt, 0, -50}, {jAt, 0, 4.f / 7 * 50}};
  for (int a = 0; a < 4; ++a) {
    const auto& shaft = drawn[static_cast<std::size_t>(4 * a)];
    EXPECT_NEAR(shaft[0].x, expected[a].tipX, 0.01) << a;
    EXPECT_NEAR(shaft[0].y, beamY, 0.01) << a;
    EXPECT_NEAR(shaft[0].x - shaft[1].x, expected[a].dx, 0.01) << a;
    EXPECT_NEAR(shaft[0].y - shaft[1].y, expected[a].dy, 0.01) << a;
  }
  // Each value at its arrow's tip in the arrow's colour.
  const auto atI = BitmapsAt(f, iAt, beamY);
  const auto atJ = BitmapsAt(f, jAt, beamY);
  ASSERT_EQ(atI.size(), 1u);
  ASSERT_EQ(atJ.size(), 3u);
  EXPECT_EQ(atI[0].b, 1);
  EXPECT_EQ(atJ[0].b, 1);
  EXPECT_EQ(atJ[1].b, 1);
  EXPECT_EQ(atJ[2].g, 1);
  // In the story plane the Y components are normal: the beam, the force
  // at end j along X and the moment at end i about Z remain.
  Show(kPlaneStory, 2);
  EXPECT_EQ(Capture([&] { scene.DrawModel(); }).lines.size(), 1u + 4 + 4);
}

TEST_F(PlaneLoadsTest, MixedPointAndUniformLoadShowsBothStationsWithoutLineOrValues) {
  LineElement* beam = Beam();
  ASSERT_TRUE(beam->AddElementLoad(
      &dl, Composite({UniformPart("GRAVITY", 2), PointPart("GRAVITY", 6, 0.5f), PointPart("GRAVITY", 3, 0.25f)})));
  ASSERT_TRUE(ElementDB::Instance()->SetDisplayedElementLoad("DL"));
  display.tLoad = {0, 0, 1, 1};
  display.pLoad = {1, 0, 0, 1};
  display.DisplayElementLoad = true;
  display.DisplayGrid = false;
  display.DisplayNode = false;
  font = CreateBitmapFont("Arial", 12, 400, false);
  scene.nodeTagFont = font;
  display.DisplayLoadTag = true;
  Show(kPlaneZ, 1);
  const Feedback f = Capture([&] { scene.DrawModel(); });
  EXPECT_TRUE(InColour(f, 1, 0, 0).empty());
  EXPECT_EQ(f.bitmaps, 0);
  const auto load = Blue(f);
  ASSERT_EQ(load.size(), 12u * 4);  // eleven stations and the point at 0.25, no load line
  std::vector<float> lengths;
  for (std::size_t k = 0; k < load.size(); k += 4) lengths.push_back(load[k][1].y - load[k][0].y);
  const float third = 50.f / 3, half = 25;
  const std::vector<float> expected{third, third, third, half, third, third, 50, third, third, third, third, third};
  ASSERT_EQ(lengths.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(lengths[k], expected[k], 0.01) << k;
}

// --- section shapes ---------------------------------------------------------------

namespace {

// The extent of swept quadrilaterals along each global axis.
std::array<float, 3> SweepExtent(const std::vector<PlaneScene::Quad3>& quads) {
  std::array<float, 3> lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const auto& q : quads)
    for (const auto& p : q)
      for (std::size_t k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  return {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
}

class BrickWallSection final : public SectionFlyweight {
 public:
  BrickWallSection() {
    SetTag("W");
    SetType("RC_BRICKWALL_SECTION");
    Color = {0, 0, 1};
  }
  void BuildOutline() override {}
  void ComputeProperties() override {}
  void Write(std::ostream&) const override {}
};

}  // namespace

TEST_F(PlaneSceneTest, RectangularSectionSweepsByLocalAxes) {
  RectSectionFlyweight rect("R", 0.5, 0.3);
  NodeDB& nodes = *NodeDB::Instance();
  Node* o = nodes.FindOrAddNodeAt(0, 0, 0);
  LineElement beam(kBeamColumn, o, nodes.FindOrAddNodeAt(10, 0, 0));
  auto e = SweepExtent(PlaneScene::SweptQuads(beam, rect));
  EXPECT_NEAR(e[0], 10, 1e-5);
  EXPECT_NEAR(e[1], 0.5, 1e-5);  // band 0.5 high in plane Z
  EXPECT_NEAR(e[2], 0.3, 1e-5);  // 0.3 wide in the story plane
  beam.localAxisAngle = 90;
  e = SweepExtent(PlaneScene::SweptQuads(beam, rect));
  EXPECT_NEAR(e[1], 0.3, 1e-5);
  EXPECT_NEAR(e[2], 0.5, 1e-5);
  LineElement column(kBeamColumn, o, nodes.FindOrAddNodeAt(0, 10, 0));
  e = SweepExtent(PlaneScene::SweptQuads(column, rect));
  EXPECT_NEAR(e[0], 0.5, 1e-5);  // plane Z
  EXPECT_NEAR(e[2], 0.3, 1e-5);  // plane X
}

TEST_F(PlaneSceneTest, BrickWallIsTheTranslucentRectangleItsElementSpans) {
  BrickWallSection wall;
  NodeDB& nodes = *NodeDB::Instance();
  LineElement e(kBeamColumn, nodes.FindOrAddNodeAt(0, 0, 0), nodes.FindOrAddNodeAt(4, 3, 0));
  e.SetSection(&wall);
  MagnifiedPlane(kPlaneZ);
  Feedback f = Capture([&] { scene.DrawSectionShape(&e); });
  ASSERT_GE(f.polygonVertices.size(), 1u);
  const auto extent = PolygonExtent(f);
  EXPECT_NEAR(extent[0], 200, 0.01);
  EXPECT_NEAR(extent[1], 150, 0.01);
  // Blue at 0.8 over black.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  scene.DrawSectionShape(&e);
  glFinish();
  const auto inside = gl->Pixel(200, 325);
  EXPECT_EQ(inside[0], 0);
  EXPECT_NEAR(inside[2], 0.8 * 255, 1.5);
  EXPECT_EQ(gl->Pixel(320, 325)[2], 0);  // right of x = 4
  MagnifiedPlane(kPlaneStory);
  EXPECT_EQ(Capture([&] { scene.DrawSectionShape(&e); }).polygons, 0);
  e.SetSection(nullptr);
}

// The fill covers the element's own line; the element's loads lie over the
// fill.
TEST_F(PlaneLoadsTest, SectionFillCoversTheLineAndLoadsLieOverIt) {
  RectSectionFlyweight rect("R", 1, 0.5);
  rect.Color = {0, 0, 1};
  NodeDB& nodes = *NodeDB::Instance();
  nodes.viewType = kPlaneStory;
  auto* beam = new LineElement(kBeamColumn, nodes.AddNode(0, 0, 0), nodes.AddNode(4, 0, 0));
  ElementDB::Instance()->beams.push_back(beam);
  beam->SetSection(&rect);
  ASSERT_TRUE(beam->AddElementLoad(&dl, UniformLoad("DL", "GRAVITY", 1)));
  ASSERT_TRUE(ElementDB::Instance()->SetDisplayedElementLoad("DL"));
  display.Beam = {1, 0, 0, 1};
  display.BeamLineSize = 3;
  display.tLoad = {0, 1, 0, 1};
  display.DisplayGrid = false;
  display.DisplayNode = false;
  display.DisplayCrossSection = true;
  display.DisplayElementLoad = false;
  MagnifiedPlane(kPlaneZ);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  scene.DrawModel();
  glFinish();
  // On the axis between the arrows: the fill, not the red line.
  const auto onAxis = gl->Pixel(110, 250);
  EXPECT_EQ(onAxis[0], 0);
  EXPECT_EQ(onAxis[2], 255);
  // Without the fill the line shows there.
  display.DisplayCrossSection = false;
  glClear(GL_COLOR_BUFFER_BIT);
  scene.DrawModel();
  glFinish();
  EXPECT_EQ(gl->Pixel(110, 250)[0], 255);

  // With the load shown, its arrow shafts cross the fill in green: the
  // first station's shaft runs up from the axis at x = 100.
  display.DisplayCrossSection = true;
  display.DisplayElementLoad = true;
  glClear(GL_COLOR_BUFFER_BIT);
  scene.DrawModel();
  glFinish();
  int green = 0;
  for (int x = 98; x <= 102; ++x)
    if (gl->Pixel(x, 270)[1] == 255) ++green;
  EXPECT_GE(green, 1);
  beam->SetSection(nullptr);
}
