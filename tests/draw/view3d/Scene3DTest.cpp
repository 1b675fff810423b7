/*
 * Checks a Scene3D by calling its draw methods in a real GL context and comparing what comes out
 * with hand-worked numbers. For geometry, Feedback sets a known box, records the primitives a draw
 * call emits and turns them back into model coordinates, and Of then picks one kind of primitive
 * in drawing order. Where stipple, blending or depth decides the result, the tests read pixels
 * instead, and two tests run the scene through a PickEngine pass. The model lives in singletons
 * such as NodeDB, ElementDB and GridDB, so each test fills them first and relies on the fixture to
 * reset them around it.
 */
#include "view3d/Scene3D.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "editing/DisplaySettings.h"
#include "editing/Selection.h"
#include "model/AREA.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/DeleteElementCommand.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneScene.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/PointElementLoad.h"
#include "properties/RectSectionFlyweight.h"
#include "support/ModelFixture.h"
#include "support/UniformLoad.h"
#include "support/gl/GLFixture.h"
#include "text/BitmapFont.h"

namespace {

using Vertex = std::array<float, 7>;  // x, y, z (model), r, g, b, a

// One decoded feedback record. A line has two vertices, a polygon as many as its record announces,
// and a point or bitmap one.
struct Primitive {
  GLenum token;  // GL_LINE_TOKEN (resets too), GL_POLYGON_TOKEN, GL_POINT_TOKEN, GL_BITMAP_TOKEN
  std::vector<Vertex> vertices;
};

// One pixel equals one model unit, because the box of Box() is also 1000 wide and high. Model x =
// 0 therefore falls at window x = 500, and several pixel tests depend on that offset.
constexpr int kSide = 1000;

// Draws in a 1000 × 1000 context under an orthographic box of ±500 in X
// and Y and ±1000 in Z, so that feedback window coordinates turn back into
// model coordinates exactly.
class Scene3DTest : public ModelFixture {
 protected:
  // The model is set up before the context, and TearDown goes the other way round. The client size
  // fixes the scale behind the expected symbol sizes below: 0.896414 is 450 / 502.
  void SetUp() override {
    ModelFixture::SetUp();
    gl = std::make_unique<GLContext>(kSide, kSide);
    ASSERT_TRUE(gl->Valid());
    GridDB::Instance()->FitToClient(840, 502);
  }
  // The context goes first, while the model is still there, and only then does the base class
  // reset the model.
  void TearDown() override {
    gl.reset();
    ModelFixture::TearDown();
  }

  // glOrtho multiplies onto the current matrix, so both stacks are reset first. The modelview
  // matrix is left current, ready for transforms made by the drawing code.
  static void Box() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-500, 500, -500, 500, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  // Runs draw in feedback mode, where GL writes transformed and clipped primitives to a buffer
  // instead of pixels, then parses that buffer into a list in drawing order. Clipping still
  // applies, so anything outside the box of Box() is missing from the result.
  std::vector<Primitive> Feedback(const std::function<void()>& draw) {
    Box();
    // Room for 1,048,576 floats. A line takes 15 of them (a token and two vertices of seven), so
    // nearly 70,000 lines fit.
    std::vector<GLfloat> buffer(1 << 20);
    // GL needs the buffer before it enters feedback mode, and refuses to change it while in that
    // mode.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written. On overflow the count is
    // negative, so the loop below reads nothing and the list comes out empty.
    const int used = glRenderMode(GL_RENDER);
    std::vector<Primitive> out;
    // Undoes the projection and viewport for one vertex and moves k past its seven floats. Depth
    // runs from 0 at z = 1000 to 1 at z = -1000, so a depth of 0.25 gives 1000 * (1 - 0.5) = 500.
    auto vertex = [&](int& k) {
      Vertex v{buffer[k] - 500, buffer[k + 1] - 500, 1000 * (1 - 2 * buffer[k + 2]), buffer[k + 3],
               buffer[k + 4], buffer[k + 5], buffer[k + 6]};
      k += 7;
      return v;
    };
    for (int k = 0; k < used;) {
      const GLenum token = static_cast<GLenum>(buffer[k++]);
      Primitive p{token, {}};
      if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        // GL uses the reset token for a line that restarts the stipple pattern. Both become one
        // token, so tests can count segments whatever the stipple does.
        p.token = GL_LINE_TOKEN;
        // A braced list is evaluated from left to right, so the first read is the start of the
        // line and the second its end. Ordinary function arguments would not promise that order.
        p.vertices = {vertex(k), vertex(k)};
      } else if (token == GL_POLYGON_TOKEN) {
        // A polygon record holds its vertex count between the token and the vertices. A driver may
        // report one polygon as several triangles, so tests should not tie themselves to the count
        // for larger shapes.
        const int n = static_cast<int>(buffer[k++]);
        for (int v = 0; v < n; ++v) p.vertices.push_back(vertex(k));
      } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                 token == GL_COPY_PIXEL_TOKEN) {
        p.vertices = {vertex(k)};
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        // A pass-through record carries one value and no vertex. It is stepped over and leaves no
        // primitive.
        ++k;
        continue;
      }
      out.push_back(p);
    }
    return out;
  }

  // Keeps the drawing order, which the tests rely on when they index into the result.
  static std::vector<Primitive> Of(const std::vector<Primitive>& all, GLenum token) {
    std::vector<Primitive> out;
    for (const Primitive& p : all)
      if (p.token == token) out.push_back(p);
    return out;
  }

  // Z gets ten times the tolerance of X and Y because depth is stretched over 2000 units: a depth
  // error of 1e-5 already becomes 0.02 in z.
  static void ExpectPoint(const Vertex& v, float x, float y, float z) {
    EXPECT_NEAR(v[0], x, 2e-3);
    EXPECT_NEAR(v[1], y, 2e-3);
    EXPECT_NEAR(v[2], z, 2e-2);
  }

  // Tests change these settings after building the scene and expect the next draw to follow, so
  // the scene has to read them live.
  DisplaySettings display;
  PickEngine engine;
  // Outlives the model reset that releases the elements loaded in it.
  LoadCase dl{"DL"};
  std::unique_ptr<GLContext> gl;
};

TEST_F(Scene3DTest, TheIndexRectangleOfTheCurrentStoryIsACyanLoopWithTheTruncatedMargin) {
  // A story plane lies at a constant Y, so the rectangle spans X and Z at y = 120.
  ElementDB::Instance()->viewType = kPlaneStory;
  GridDB::Instance()->currentPlaneCoordinate = 120;
  Scene3D scene(display, engine);
  const auto lines = Of(Feedback([&] { scene.DrawIndexRectangle(); }), GL_LINE_TOKEN);
  ASSERT_EQ(lines.size(), 4u);
  // The first corner is repeated at the end so that segment k runs from corner k to corner k + 1,
  // the closing one included. The rectangle lies 8 units outside the range 0 to 240 on each side.
  const float corners[5][3] = {{248, 120, 248}, {-8, 120, 248}, {-8, 120, -8}, {248, 120, -8}, {248, 120, 248}};
  for (int k = 0; k < 4; ++k) {
    ExpectPoint(lines[k].vertices[0], corners[k][0], corners[k][1], corners[k][2]);
    ExpectPoint(lines[k].vertices[1], corners[k + 1][0], corners[k + 1][1], corners[k + 1][2]);
    EXPECT_FLOAT_EQ(lines[k].vertices[0][3], 0.0f);
    EXPECT_FLOAT_EQ(lines[k].vertices[0][4], 1.0f);
    EXPECT_FLOAT_EQ(lines[k].vertices[0][5], 1.0f);
  }
  // An inclined plane shows none.
  ElementDB::Instance()->viewType = 4;
  EXPECT_TRUE(Feedback([&] { scene.DrawIndexRectangle(); }).empty());
}

TEST_F(Scene3DTest, SupportSymbolsFollowThePlaneKindsAndTheStoryKindOnlyAlone) {
  // The three nodes cover a plane support alone, a story support alone, and both on one node.
  NodeDB& nodes = *NodeDB::Instance();
  Node& fixedXY = *nodes.AddNode(40, 0, 0);
  fixedXY.supportZ = 1;
  Node& storyOnly = *nodes.AddNode(80, 0, 40);
  storyOnly.supportStory = 1;
  Node& both = *nodes.AddNode(0, 40, 80);
  both.supportX = 2;
  both.supportStory = 1;  // hidden by the Y-Z symbol
  Scene3D scene(display, engine);

  scene.SupportedNodes = {&fixedXY};
  auto polygons = Of(Feedback([&] { scene.DrawSupports(); }), GL_POLYGON_TOKEN);
  ASSERT_FALSE(polygons.empty());
  // The number of polygons is left open and only their joint extent is measured, so the check
  // holds however the driver splits the symbol.
  float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const Primitive& p : polygons)
    for (const Vertex& v : p.vertices) {
      minX = std::min(minX, v[0]), maxX = std::max(maxX, v[0]);
      minY = std::min(minY, v[1]), maxY = std::max(maxY, v[1]);
      EXPECT_NEAR(v[2], 0, 2e-2);
    }
  // With the scale 0.896414 the symbol is 16 units wide and 10 high: 40 - 8 * 0.896414 = 32.8287,
  // 40 + 8 * 0.896414 = 47.1713 and -10 * 0.896414 = -8.96414. Its top touches the node at y = 0.
  EXPECT_NEAR(minX, 32.8287, 2e-3);
  EXPECT_NEAR(maxX, 47.1713, 2e-3);
  EXPECT_NEAR(minY, -8.96414, 2e-3);
  EXPECT_NEAR(maxY, 0, 2e-3);

  scene.SupportedNodes = {&storyOnly};
  const auto bars = Of(Feedback([&] { scene.DrawSupports(); }), GL_LINE_TOKEN);
  // The story symbol is a stem going down 2 units from the node and a bar 10 units wide centred
  // under it. These sizes are plain model units, without the scale.
  ASSERT_EQ(bars.size(), 2u);
  ExpectPoint(bars[0].vertices[0], 80, 0, 40);
  ExpectPoint(bars[0].vertices[1], 80, 0, 38);
  ExpectPoint(bars[1].vertices[0], 75, 0, 38);
  ExpectPoint(bars[1].vertices[1], 85, 0, 38);

  scene.SupportedNodes = {&both};
  const auto shown = Feedback([&] { scene.DrawSupports(); });
  // The story symbol is the one made of lines, so the absence of lines shows that it gave way to
  // the plane symbol.
  EXPECT_TRUE(Of(shown, GL_LINE_TOKEN).empty());
  const auto pin = Of(shown, GL_POLYGON_TOKEN);
  ASSERT_EQ(pin.size(), 1u);  // the Y-Z pin triangle
  for (const Vertex& v : pin[0].vertices) EXPECT_NEAR(v[0], 0, 2e-3);
}

TEST_F(Scene3DTest, TheGridLaysTheFirstStoryTwiceInHalfAlphaWithTheDepthTestLeftOn) {
  const GridDB& grid = *GridDB::Instance();
  const std::size_t nx = grid.Lines(kPlaneX).size(), ny = grid.Lines(kPlaneStory).size(),
                    nz = grid.Lines(kPlaneZ).size();
  display.Grid = {0.2f, 0.4f, 0.6f, 1.0f};
  Scene3D scene(display, engine);
  // Switched on beforehand because GL starts with the depth test off. Otherwise the check after
  // the draw could not tell a restored state from an untouched one.
  glEnable(GL_DEPTH_TEST);
  const auto lines = Of(Feedback([&] { scene.DrawGrid(); }), GL_LINE_TOKEN);
  // One line per pair of X and Z lines, then nx + nz lines for each of the ny stories, and the
  // first story once more. With three lines in each direction that makes 9 + 3 + 9 + 3 + 9 = 33.
  EXPECT_EQ(lines.size(), nx * nz + nx + ny * nx + nz + ny * nz);
  for (const Primitive& p : lines) EXPECT_NEAR(p.vertices[0][6], 0.5f, 1e-3);
  EXPECT_NEAR(lines[0].vertices[0][4], 0.4f, 1e-3);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  // No grid, index rectangle or triad without lines in a direction.
  GridDB::Instance()->gridLines[kPlaneZ].clear();
  // Turned on so that an empty result comes from the missing grid lines and not from the display
  // switch.
  display.DisplayCoordinateRef = true;
  EXPECT_TRUE(Feedback([&] {
                scene.DrawGrid();
                scene.DrawAxes();
                scene.DrawIndexRectangle();
              }).empty());
}

TEST_F(Scene3DTest, TheAxisLettersStandAtTheTruncatedLengthOf130Pixels) {
  BitmapFont* font = CreateBitmapFont("Arial", 18, 400, true);
  ASSERT_NE(font, nullptr);
  Scene3D scene(display, engine);
  // The scene is only lent the font. The test destroys it after the draw, so nothing may draw text
  // with this scene from then on.
  scene.fonts.AxisFont = font;
  const auto all = Feedback([&] { scene.DrawAxes(); });
  DestroyBitmapFont(font);
  // Right-aligned, each letter's text ends at its position: the first bitmap
  // of each letter sits at the position itself.
  const auto bitmaps = Of(all, GL_BITMAP_TOKEN);
  auto has = [&](float x, float y, float z) {
    for (const Primitive& p : bitmaps)
      if (std::abs(p.vertices[0][0] - x) < 1e-3 && std::abs(p.vertices[0][1] - y) < 1e-3 &&
          std::abs(p.vertices[0][2] - z) < 2e-2)
        return true;
    return false;
  };
  // 130 * 0.896414 is 116.53, which is cut to 116. Rounding would give 117 and fail here.
  EXPECT_TRUE(has(116, 0, 0));
  EXPECT_TRUE(has(0, 116, 0));
  EXPECT_TRUE(has(0, 0, 116));
  // Shafts of 120 pixels.
  const auto lines = Of(all, GL_LINE_TOKEN);
  ASSERT_EQ(lines.size(), 3u);
  // The shaft length keeps its fraction, unlike the letter positions: 120 * 0.896414 = 107.57. The
  // X shaft is the second line drawn.
  ExpectPoint(lines[1].vertices[1], 120 * 0.896414f, 0, 0);
}

TEST_F(Scene3DTest, PickPassesNameEveryObjectAndAConstraintOfOneMemberTakesNoName) {
  NodeDB& nodes = *NodeDB::Instance();
  Node* a = nodes.AddNode(0, 120, 0);
  // Nodes of the default plane view differ in Y or Z.
  Node* b = nodes.AddNode(40, 120, 40);
  Node* c = nodes.AddNode(40, 120, 80);
  ConstraintDB& constraints = *ConstraintDB::Instance();
  constraints.CreateConstraint("D1");
  // back() is the constraint just created, so it has to be fetched before the next one is added.
  Constraint* lonely = constraints.Constraints().back();
  a->SetConstraint(lonely);
  constraints.CreateConstraint("D2");
  Constraint* pair = constraints.Constraints().back();
  b->SetConstraint(pair);
  c->SetConstraint(pair);
  display.DisplayConstraint = true;
  // Elements are switched off so that only constraints and nodes can take names.
  display.DisplayElement = false;
  Scene3D scene(display, engine);
  PickEngine::Pass pass;
  // Unlike Box(), this does not load the identity first, so the box multiplies onto whatever
  // projection the engine has set up for the pick.
  pass.projection = [] { glOrtho(-500, 500, -500, 500, -1000, 1000); };
  pass.modelview = [] {};
  pass.model = [&] { scene.DrawScene(); };
  // The rectangle covers the whole window, so each named object is a hit. D1 has the single member
  // a and must be absent from both the count and the tags.
  engine.PickInRectangle(0, 0, kSide, kSide, pass);
  EXPECT_EQ(engine.PickCounter, 4);  // D2 and three nodes
  EXPECT_EQ(engine.PickNames.Tags(kPickConstraint), std::vector<std::string>{"D2"});
  EXPECT_EQ(engine.PickNames.Count(kPickNode), 3u);
}

// The pick draws only what lies near the pointer, found through an index
// the scene keeps between picks: a moved node, a deletion and its undo must
// show in the very next pick, with the names still counted in full.
TEST_F(Scene3DTest, PointPicksFollowAMovedNodeADeletionAndItsUndo) {
  ElementDB& store = *ElementDB::Instance();
  store.SetView(kPlaneZ, 1);
  const float z = store.GetViewCoordinate();
  // The column runs from (0, 0) to (0, 40) and the beam from (0, 40) to (40, 40). They share the
  // node at (0, 40), which leaves three nodes for two elements.
  OnlyAddBeamCloumnCommand column(kPlaneZ, 0, 0, 0, 40, z);
  column.Execute();
  OnlyAddBeamCloumnCommand drawn(kPlaneZ, 0, 40, 40, 40, z);
  drawn.Execute();
  ASSERT_EQ(store.beams.size(), 1u);
  ASSERT_EQ(store.columns.size(), 1u);
  LineElement* beam = store.beams.front();
  Node* end = beam->GetNodeJ();
  display.DisplayCrossSection = false;
  Scene3D scene(display, engine);
  PickEngine::Pass pass;
  pass.projection = [] { glOrtho(-500, 500, -500, 500, -1000, 1000); };
  pass.modelview = [] {};
  pass.model = [&] { scene.DrawScene(); };
  // Model (x, y) stands at pixel (500 + x, 500 - y).
  auto pickAt = [&](int x, int y, int kind) {
    engine.PickAtPoint(500 + x, 500 - y, 5, pass);
    return engine.PickNames.Tags(kind);
  };
  using Tags = std::vector<std::string>;
  EXPECT_EQ(pickAt(20, 40, kPickLineElement), Tags{beam->Name()});
  EXPECT_EQ(pickAt(40, 40, kPickNode), Tags{end->Name()});
  // The last pick was at one end of the beam, yet the counter covers the whole model: objects far
  // from the pointer are left out of the drawing but still use up their names.
  EXPECT_EQ(engine.PickCounter, 5);  // two elements, three nodes

  // The beam now climbs from (0, 40) to (40, 80), so its middle moves from (20, 40) to (20, 60).
  // The old middle is about 14 units off the new line, well out of reach of the pick.
  end->SetPosition(40, 80, z);
  EXPECT_EQ(pickAt(20, 40, kPickLineElement), Tags{});
  EXPECT_EQ(pickAt(40, 40, kPickNode), Tags{});
  EXPECT_EQ(pickAt(20, 60, kPickLineElement), Tags{beam->Name()});
  EXPECT_EQ(pickAt(40, 80, kPickNode), Tags{end->Name()});

  DeleteElementCommand remove({beam}, {}, {});
  // Deleting the beam also takes its free end node, while the node shared with the column stays.
  remove.Execute();
  EXPECT_EQ(pickAt(20, 60, kPickLineElement), Tags{});
  EXPECT_EQ(pickAt(40, 80, kPickNode), Tags{});
  EXPECT_EQ(engine.PickCounter, 3);  // the column and its two nodes
  // The checks after the undo use the old beam and end pointers, so the command must bring back
  // the same objects and not copies.
  remove.Unexecute();
  EXPECT_EQ(pickAt(20, 60, kPickLineElement), Tags{beam->Name()});
  EXPECT_EQ(pickAt(40, 80, kPickNode), Tags{end->Name()});
  EXPECT_EQ(engine.PickCounter, 5);
  EXPECT_EQ(pickAt(0, 20, kPickLineElement), Tags{store.columns.front()->Name()});
}

TEST_F(Scene3DTest, ResultModesShowSupportsWhateverTheBoundaryConditionItemSays) {
  Node& pinned = *NodeDB::Instance()->AddNode(40, 0, 0);
  pinned.supportZ = 2;
  // The result shapes' node pass lists the supported nodes again.
  pinned.supportFlag = 1;
  display.DisplayBoundaryCondition = false;
  display.DisplayCoordinateRef = false;
  display.DisplayGrid = false;
  Scene3D scene(display, engine);
  scene.SupportedNodes = {&pinned};
  // Structure mode has to go off, since the test is about what the result modes do by themselves.
  scene.modes.StructureMode = false;
  scene.modes.ModeShapeMode = true;
  // Exactly one polygon: the pin is shown although its display item is off, and the node pass does
  // not draw it a second time.
  EXPECT_EQ(Of(Feedback([&] { scene.DrawScene(); }), GL_POLYGON_TOKEN).size(), 1u);
  scene.modes.ModeShapeMode = false;
  scene.modes.DeformedShapeMode = true;
  EXPECT_EQ(Of(Feedback([&] { scene.DrawScene(); }), GL_POLYGON_TOKEN).size(), 1u);
}

TEST_F(Scene3DTest, NodalLoadsShowSixArrowsAtPrimeNodesOnly) {
  NodeDB& nodes = *NodeDB::Instance();
  Node* prime = nodes.AddNode(0, 120, 0);
  prime->displayedLoad = {1, 2, 3, 4, 5, 6};
  Node* secondary = nodes.AddSecondaryNodes({prime});
  ASSERT_NE(secondary, nullptr);
  // Non-zero loads on the secondary node, so any arrow drawn for it would push the segment count
  // above 24.
  secondary->displayedLoad = {1, 1, 1, 1, 1, 1};
  // Forces are pure red and moments pure blue, so the red channel alone tells them apart when they
  // are counted.
  display.nLoad = {1, 0, 0, 1};
  display.nMoment = {0, 0, 1, 1};
  // The other parts that draw lines are switched off, since the test counts all lines of the whole
  // scene.
  display.DisplayGrid = false;
  display.DisplayCoordinateRef = false;
  display.DisplayIndexRect = false;
  display.DisplayBoundaryCondition = false;
  Scene3D scene(display, engine);
  const auto lines = Of(Feedback([&] { scene.DrawScene(); }), GL_LINE_TOKEN);
  ASSERT_EQ(lines.size(), 24u);  // six arrows of four segments
  int force = 0, moment = 0;
  for (const Primitive& p : lines) (p.vertices[0][3] == 1.0f ? force : moment)++;
  EXPECT_EQ(force, 12);
  EXPECT_EQ(moment, 12);
  // The Fz arrow: tip at the node, tail 3 × scale toward -Z.
  const float scale = nodes.forceScale;
  // Arrows come in component order with four segments each, the shaft first. Fx takes segments 0
  // to 3 and Fy 4 to 7, so segment 8 is the shaft of Fz, whose value is 3.
  ExpectPoint(lines[8].vertices[0], 0, 120, 0);
  ExpectPoint(lines[8].vertices[1], 0, 120, -3 * scale);
}

TEST_F(Scene3DTest, AGlobalZUniformLoadShowsElevenZArrowsAndTheLoadLineThroughTheirTails) {
  GridDB::Instance()->scale = 0.9;
  NodeDB& nodes = *NodeDB::Instance();
  nodes.viewType = kPlaneZ;  // the two ends differ in X only
  Node* a = nodes.AddNode(0, 120, 0);
  Node* b = nodes.AddNode(40, 120, 0);
  ElementDB& elements = *ElementDB::Instance();
  auto* beam = new LineElement(kBeamColumn, a, b);
  // The beam now belongs to the element store, and the model reset releases it. The test must not
  // delete it.
  elements.beams.push_back(beam);
  ASSERT_TRUE(beam->AddElementLoad(&dl, UniformLoad("DL", kLoadDirGZ, 2)));
  // Selects the load case to show and works out the arrow scale from it, so it has to follow
  // AddElementLoad. With a scale of 22.5 the load of 2 gives arrows 45 units long.
  ASSERT_TRUE(elements.SetDisplayedElementLoad("DL"));
  EXPECT_NEAR(elements.loadScales[0], 22.5f, 1e-4);

  // The load colour has full blue and the beam colour none, so the blue channel separates load
  // lines from the beam itself.
  display.tLoad = {0, 0, 1, 1};
  display.Beam = {1, 1, 0, 1};
  display.DisplayElementLoad = true;
  Scene3D scene(display, engine);
  std::vector<Primitive> load;
  for (const Primitive& p : Of(Feedback([&] { scene.DrawBeams(); }), GL_LINE_TOKEN))
    if (p.vertices[0][5] == 1.0f) load.push_back(p);
  // Eleven arrows of four segments each, and one line through the tails: 45 in all. The arrows
  // stand a tenth of the 40 unit beam apart, hence 4 * k below.
  ASSERT_EQ(load.size(), 11u * 4 + 1);
  for (int k = 0; k < 11; ++k) {
    const Primitive& shaft = load[4 * k];
    ExpectPoint(shaft.vertices[0], 4.0f * k, 120, 0);
    ExpectPoint(shaft.vertices[1], 4.0f * k, 120, -45);
  }
  ExpectPoint(load.back().vertices[0], 0, 120, -45);
  ExpectPoint(load.back().vertices[1], 40, 120, -45);

  // Off: nothing.
  display.DisplayElementLoad = false;
  for (const Primitive& p : Of(Feedback([&] { scene.DrawBeams(); }), GL_LINE_TOKEN))
    EXPECT_NE(p.vertices[0][5], 1.0f);

  // A point part added to the case: the eleven stations and the point at
  // 0.25, all in the tLoad colour, and no load line.
  auto* point = new PointElementLoad("DL");
  point->direction = kLoadDirGZ;
  point->value = 4;
  point->position = 0.25f;
  // The cast is unchecked and relies on the beam holding its load for the case as a composite. The
  // point part is handed over to that composite and is not deleted here.
  auto* mixed = static_cast<CompositeElementLoad*>(beam->ElementLoads()[0]);
  mixed->AddLoad(point);
  // Called again because the case has changed since the scale was last worked out.
  ASSERT_TRUE(elements.SetDisplayedElementLoad("DL"));
  display.DisplayElementLoad = true;
  display.pLoad = {1, 0, 0, 1};
  load.clear();
  for (const Primitive& p : Of(Feedback([&] { scene.DrawBeams(); }), GL_LINE_TOKEN)) {
    EXPECT_FALSE(p.vertices[0][3] == 1.0f && p.vertices[0][4] == 0.0f);  // never in pLoad
    if (p.vertices[0][5] == 1.0f) load.push_back(p);
  }
  ASSERT_EQ(load.size(), 12u * 4);
  // The stations at 0, 4 and 8 come before 0.25 * 40 = 10, so the point is arrow 3 and its shaft
  // is segment 3 * 4 = 12. Its length comes from its own value of 4, without the uniform load of
  // 2.
  ExpectPoint(load[12].vertices[0], 10, 120, 0);  // the point part, fourth in position order
  ExpectPoint(load[12].vertices[1], 10, 120, -4 * elements.loadScales[0]);
}

}  // namespace

// --- selection highlights and section solids ----------------------------------------

TEST_F(Scene3DTest, HighlightsShowThroughNearerObjects) {
  NodeDB& nodes = *NodeDB::Instance();
  LineElement beam(kBeamColumn, nodes.FindOrAddNodeAt(-200, 0, 0), nodes.FindOrAddNodeAt(200, 0, 0));
  Selection selection;
  selection.whole.lineElements = {&beam};
  display.Selected_LineElem = {1, 0, 0, 1};
  Scene3D scene(display, engine);
  scene.selection = &selection;
  Box();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glColor3f(0, 0, 1);
  glBegin(GL_QUADS);  // a wall in front of the beam
  // The wall at z = 500 has depth 0.25 and the beam at z = 0 has depth 0.5. With the depth test
  // active the beam would lose all its pixels to the wall.
  glVertex3f(-500, -500, 500);
  glVertex3f(500, -500, 500);
  glVertex3f(500, 500, 500);
  glVertex3f(-500, 500, 500);
  glEnd();
  scene.DrawSelectionHighlights();
  // The highlights must ignore depth while they draw, but hand the depth test back switched on.
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  glFinish();
  int red = 0;
  for (int x = 400; x < 600; ++x) {
    unsigned char rgb[3];
    // The beam lies at y = 0, which is pixel row 500. Red with almost no blue can only be the
    // highlight, because the wall is pure blue.
    glReadPixels(x, kSide / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    if (rgb[0] > 200 && rgb[2] < 50) ++red;
  }
  EXPECT_GT(red, 50);  // dashes: about every other pixel
  glDisable(GL_DEPTH_TEST);

  // A selected secondary node gets no mark.
  selection.whole.lineElements.clear();
  selection.whole.secondaryNodes = {beam.GetNodeI()};
  EXPECT_TRUE(Feedback([&] { scene.DrawSelectionHighlights(); }).empty());
  // The same node listed as an ordinary selected node does get its dot, so the empty result before
  // came from the list it was in.
  selection.whole.nodes = {beam.GetNodeI()};
  EXPECT_EQ(Of(Feedback([&] { scene.DrawSelectionHighlights(); }), GL_POINT_TOKEN).size(), 1u);
}

// Many selected nodes whose marks overlap (dots on the ticks of nodes
// before them, dots on dots, ticks on dots), in a scattered order, and one
// far away: the picture is pixel for pixel that of each node's dot and
// then its ticks drawn one node after the other.
TEST_F(Scene3DTest, OverlappingNodeMarksComeOutAsDrawnOneNodeAfterTheOther) {
  NodeDB& nodes = *NodeDB::Instance();
  display.NodePointSize = 3;
  display.Node = {0.1f, 0.9f, 0.2f, 1};
  display.Selected_Node = {0.9f, 0.3f, 0.6f, 1};
  // Ticks reaching 9 pixels from their node, dots 12 pixels wide.
  GridDB::Instance()->scale = 2;
  // Must equal the grid scale set above, because the reference picture passes it to
  // NodeHighlightTicks itself.
  const float S = 2;
  const float step = 5;
  Selection selection;
  for (int k = 0; k < 60; ++k) {
    // Multiplying before the modulo scatters the order over the grid. For k = 1, i = 7 and j = 3
    // give x = -40 + 35 + 0.37 = -4.63 and y = -20 + 15 + 0.21 = -4.79. Using k as z keeps nodes
    // distinct even where their x and y coincide, so FindOrAddNodeAt never returns an earlier one.
    const int i = (k * 7) % 10, j = (k * 3) % 6;
    selection.whole.nodes.push_back(
        nodes.FindOrAddNodeAt(-40 + i * step + 0.37f * (k % 3), -20 + j * step + 0.21f * (k % 5), k));
  }
  selection.whole.nodes.push_back(nodes.FindOrAddNodeAt(300, 300, 0));
  Scene3D scene(display, engine);
  scene.selection = &selection;

  // Both pictures go through the same clear, box and smoothing, so only the draw call can make
  // them differ. At four bytes per pixel the rows need no padding under GL's default alignment.
  auto picture = [&](const std::function<void()>& draw) {
    Box();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POINT_SMOOTH);
    draw();
    glDisable(GL_POINT_SMOOTH);
    glFinish();
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  };
  const auto drawn = picture([&] { scene.DrawSelectionHighlights(); });
  // The reference draws in the plainest way, setting both colours again for each node. Order
  // matters because the dots are blended at 0.2 alpha: a dot over a tick tints it, while a tick
  // over a dot replaces the colour.
  const auto oneByOne = picture([&] {
    const DisplaySettings& d = display;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPointSize(4 * d.NodePointSize);
    glLineWidth(2);
    glLineStipple(1, 0x5555);
    glEnable(GL_LINE_STIPPLE);
    for (const Node* n : selection.whole.nodes) {
      glColor4f(d.Selected_Node[0], d.Selected_Node[1], d.Selected_Node[2], 0.2f);
      glBegin(GL_POINTS);
      glVertex3f(n->X(), n->Y(), n->Z());
      glEnd();
      glColor4f(d.Node[0], d.Node[1], d.Node[2], 1.0f);
      glBegin(GL_LINES);
      for (const auto& q : PlaneScene::NodeHighlightTicks(n->X(), n->Y(), d.NodePointSize, S))
        glVertex3f(q[0], q[1], n->Z());
      glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_BLEND);
  });
  // The fixture does overlap: the marks do not all fall on black.
  long lit = 0, differ = 0;
  for (std::size_t k = 0; k < drawn.size(); k += 4) {
    if (oneByOne[k] || oneByOne[k + 1] || oneByOne[k + 2]) ++lit;
    if (!std::equal(drawn.begin() + static_cast<long>(k), drawn.begin() + static_cast<long>(k) + 4,
                    oneByOne.begin() + static_cast<long>(k)))
      ++differ;
  }
  // Without this, two black pictures would count as equal.
  EXPECT_GT(lit, 500);
  EXPECT_EQ(differ, 0);
}

// Selected areas whose fills, outlines and diagonals overlap one another,
// in a scattered order, and one apart: the picture is pixel for pixel that
// of each area's fill, outline and diagonals drawn one area after the
// other.
TEST_F(Scene3DTest, OverlappingAreaMarksComeOutAsDrawnOneAreaAfterTheOther) {
  NodeDB& nodes = *NodeDB::Instance();
  display.Node = {0.1f, 0.9f, 0.2f, 1};
  display.Selected_PanelElem = {0.9f, 0.3f, 0.6f, 1};
  // Owns the areas, while the selection holds plain pointers. The vector may move its unique_ptrs
  // as it grows, but the areas themselves stay where they are.
  std::vector<std::unique_ptr<AREA>> areas;
  Selection selection;
  for (int k = 0; k < 40; ++k) {
    // For k = 1 this gives x = -150 + 23.5 * 5 = -32.5, y = -100 + 31.25 = -68.75 and z = 3. The
    // steps are smaller than the areas, so neighbours overlap, and the differing z keeps any two
    // areas from sharing nodes.
    const float x = -150 + 23.5f * ((k * 5) % 12), y = -100 + 31.25f * ((k * 7) % 6), z = 3.0f * k;
    areas.push_back(std::make_unique<AREA>(nodes.FindOrAddNodeAt(x, y, z), nodes.FindOrAddNodeAt(x + 60, y, z),
                                           nodes.FindOrAddNodeAt(x + 70, y + 45, z),
                                           nodes.FindOrAddNodeAt(x - 5, y + 50, z)));
    selection.whole.areas.push_back(areas.back().get());
  }
  areas.push_back(std::make_unique<AREA>(nodes.FindOrAddNodeAt(300, 300, 0), nodes.FindOrAddNodeAt(400, 300, 0),
                                         nodes.FindOrAddNodeAt(400, 400, 0), nodes.FindOrAddNodeAt(300, 400, 0)));
  selection.whole.areas.push_back(areas.back().get());
  Scene3D scene(display, engine);
  scene.selection = &selection;

  auto picture = [&](const std::function<void()>& draw) {
    Box();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    glFinish();
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  };
  const auto drawn = picture([&] { scene.DrawSelectionHighlights(); });
  const auto oneByOne = picture([&] {
    const DisplaySettings& d = display;
    glDisable(GL_DEPTH_TEST);
    for (const AREA* area : selection.whole.areas) {
      const Node* c[4] = {area->node1, area->node2, area->node3, area->node4};
      // One coordinate of the point a fraction f of the way from corner a to corner b.
      auto toward = [&](int a, int b, float f, int axis) {
        const float from[3] = {c[a]->X(), c[a]->Y(), c[a]->Z()}, to[3] = {c[b]->X(), c[b]->Y(), c[b]->Z()};
        return from[axis] + f * (to[axis] - from[axis]);
      };
      // Blending is on for the fill alone. The outline and the diagonals are opaque and cover
      // whatever earlier areas left beneath them.
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glColor4f(d.Selected_PanelElem[0], d.Selected_PanelElem[1], d.Selected_PanelElem[2], 0.5f);
      glBegin(GL_POLYGON);
      for (const Node* n : c) glVertex3f(n->X(), n->Y(), n->Z());
      glEnd();
      glDisable(GL_BLEND);
      glLineWidth(2);
      glColor3f(d.Node[0], d.Node[1], d.Node[2]);
      glLineStipple(3, 0x5555);
      glEnable(GL_LINE_STIPPLE);
      glBegin(GL_LINE_LOOP);
      // The points lie near corners 0, 1, 2 and 3 in that order, since 0.9 along a diagonal is a
      // tenth back from its far end. Any other order would make the loop cross itself.
      for (const auto& [a, b, f] : {std::tuple{0, 2, 0.1f}, {1, 3, 0.1f}, {0, 2, 0.9f}, {1, 3, 0.9f}})
        glVertex3f(toward(a, b, f, 0), toward(a, b, f, 1), toward(a, b, f, 2));
      glEnd();
      glDisable(GL_LINE_STIPPLE);
      glColor3f(0.2f, 0.2f, 0.2f);
      glLineStipple(3, 0x5555);
      glEnable(GL_LINE_STIPPLE);
      glBegin(GL_LINES);
      // Taken in pairs, these indices are the two diagonals, 0 to 2 and 1 to 3.
      for (int k : {0, 2, 1, 3}) glVertex3f(c[k]->X(), c[k]->Y(), c[k]->Z());
      glEnd();
      glDisable(GL_LINE_STIPPLE);
    }
    glEnable(GL_DEPTH_TEST);
  });
  long lit = 0, differ = 0;
  for (std::size_t k = 0; k < drawn.size(); k += 4) {
    if (oneByOne[k] || oneByOne[k + 1] || oneByOne[k + 2]) ++lit;
    if (!std::equal(drawn.begin() + static_cast<long>(k), drawn.begin() + static_cast<long>(k) + 4,
                    oneByOne.begin() + static_cast<long>(k)))
      ++differ;
  }
  // The area standing apart covers about 10,000 pixels by itself, so passing 20,000 takes the
  // overlapping ones as well.
  EXPECT_GT(lit, 20000);
  EXPECT_EQ(differ, 0);
}

TEST_F(Scene3DTest, TheInsetOutlineOfASelectedAreaIsTwoPixelsWideAndOfAPanelThree) {
  NodeDB& nodes = *NodeDB::Instance();
  Node* c1 = nodes.FindOrAddNodeAt(-400, -200, 0);
  Node* c2 = nodes.FindOrAddNodeAt(400, -200, 0);
  Node* c3 = nodes.FindOrAddNodeAt(400, 200, 0);
  Node* c4 = nodes.FindOrAddNodeAt(-400, 200, 0);
  AREA area(c1, c2, c3, c4);
  PanelElement panel(kPlaneZ, c1, c2, c3, c4);
  display.Node = {0, 1, 0, 1};
  display.Selected_PanelElem = {1, 0, 0, 1};
  Scene3D scene(display, engine);
  Selection selection;
  scene.selection = &selection;

  // The thickest run of outline pixels across the lower inset edge
  // (y = -200 + 0.1 x 400 = -160, pixel row 340), away from the diagonals.
  auto outlineWidth = [&] {
    Box();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene.DrawSelectionHighlights();
    glFinish();
    int widest = 0;
    for (int x = 400; x < 600; ++x) {
      int run = 0;
      for (int y = 320; y < 360; ++y) {
        unsigned char rgb[3];
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        run = rgb[1] > 200 && rgb[0] < 50 ? run + 1 : 0;
        widest = std::max(widest, run);
      }
    }
    return widest;
  };
  selection.whole.areas = {&area};
  EXPECT_EQ(outlineWidth(), 2);
  // The panel has the same four corners as the area, so the area has to be deselected or its
  // outline would fall on the same pixels.
  selection.whole.areas.clear();
  selection.whole.panelElements = {&panel};
  EXPECT_EQ(outlineWidth(), 3);
}

TEST_F(Scene3DTest, AShrunkPanelIsDrawnThroughPointsATenthAlongEachDiagonal) {
  NodeDB& nodes = *NodeDB::Instance();
  auto* panel = new PanelElement(kPlaneZ, nodes.FindOrAddNodeAt(-400, -200, 0), nodes.FindOrAddNodeAt(400, -200, 0),
                                 nodes.FindOrAddNodeAt(400, 200, 0), nodes.FindOrAddNodeAt(-400, 200, 0));
  panel->centre = {0, 0, 0};
  // The element store takes over the panel and releases it with the model reset.
  ElementDB::Instance()->panels.push_back(panel);
  Scene3D scene(display, engine);
  // The corners of the filled shape, whatever triangles the driver cuts it
  // into for the feedback.
  auto corners = [&] {
    // The set merges vertices shared by several triangles, and rounding removes float noise, so
    // the comparison needs neither a count nor an order.
    std::set<std::array<long, 3>> points;
    for (const Primitive& p : Of(Feedback([&] { scene.DrawPanels(); }), GL_POLYGON_TOKEN))
      for (const Vertex& v : p.vertices) points.insert({std::lround(v[0]), std::lround(v[1]), std::lround(v[2])});
    return points;
  };
  display.DisplayShrinkage = true;
  // The diagonal from (-400, -200) to (400, 200) is 800 by 400, and a tenth of it moves the corner
  // to (-320, -160).
  EXPECT_EQ(corners(), (std::set<std::array<long, 3>>{{-320, -160, 0}, {320, -160, 0}, {320, 160, 0}, {-320, 160, 0}}));
  display.DisplayShrinkage = false;
  EXPECT_EQ(corners(), (std::set<std::array<long, 3>>{{-400, -200, 0}, {400, -200, 0}, {400, 200, 0}, {-400, 200, 0}}));
}

TEST_F(Scene3DTest, SectionSolidIsTheOpenSweptBox) {
  RectSectionFlyweight rect("R", 50, 30);
  NodeDB& nodes = *NodeDB::Instance();
  LineElement beam(kBeamColumn, nodes.FindOrAddNodeAt(0, 0, 0), nodes.FindOrAddNodeAt(100, 0, 0));
  beam.SetSection(&rect);
  Scene3D scene(display, engine);
  const auto faces = Of(Feedback([&] { scene.DrawSectionSolid(beam); }), GL_POLYGON_TOKEN);
  // Four sides are the minimum. A driver that reports triangles gives more, so the count is not
  // fixed.
  ASSERT_GE(faces.size(), 4u);
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (const Primitive& p : faces)
    for (const Vertex& v : p.vertices)
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
  // The beam runs along X for 100 units, and the 50 by 30 section lies across it with 50 along Y
  // and 30 along Z.
  EXPECT_NEAR(hi[0] - lo[0], 100, 0.01);
  EXPECT_NEAR(hi[1] - lo[1], 50, 0.01);
  EXPECT_NEAR(hi[2] - lo[2], 30, 0.01);
  // Every face spans the whole length: no end caps.
  for (const Primitive& p : faces) {
    float x0 = 1e9f, x1 = -1e9f;
    for (const Vertex& v : p.vertices) x0 = std::min(x0, v[0]), x1 = std::max(x1, v[0]);
    // An end cap would lie at a single x and have a span of 0, so it would fail this check.
    EXPECT_NEAR(x1 - x0, 100, 0.01);
  }
  beam.SetSection(nullptr);
  // Three equal points span no plane, and the result must be a zero vector and not the NaN of a
  // division by zero length.
  EXPECT_EQ(Scene3D::QuadNormal({0, 0, 0}, {0, 0, 0}, {0, 0, 0}), (std::array<float, 3>{0, 0, 0}));
  // Here a - b = (0, 1, 0) and b - c = (1, 0, 0), and their cross product is (0, 0, -1). Swapping
  // the factors would flip the sign.
  EXPECT_EQ(Scene3D::QuadNormal({0, 1, 0}, {0, 0, 0}, {-1, 0, 0}), (std::array<float, 3>{0, 0, -1}));  // (a - b) x (b - c)
}

namespace {

// A brick-wall section with a full rectangular outline: only its kind keeps
// it from being swept.
class OutlinedBrickWall final : public SectionFlyweight {
 public:
  // Copies both outline arrays, so the wall has as much to sweep as the section it is given. The
  // type string is what marks it as a brick wall.
  explicit OutlinedBrickWall(const SectionFlyweight& shape) {
    SetTag("W");
    SetType("RC_BRICKWALL_SECTION");
    OutlineV = shape.OutlineV;
    OutlineH = shape.OutlineH;
  }
  // Left empty so that nothing replaces the copied outline.
  void BuildOutline() override {}
  void ComputeProperties() override {}
  void Write(std::ostream&) const override {}
};

}  // namespace

TEST_F(Scene3DTest, BrickWallAndDamperGetNoSectionSolid) {
  RectSectionFlyweight rect("R", 50, 30);
  OutlinedBrickWall wall(rect);
  // With an empty outline there would be nothing to sweep anyway, and the check below would prove
  // nothing.
  ASSERT_FALSE(wall.OutlineV.empty());
  NodeDB& nodes = *NodeDB::Instance();
  LineElement brace(kBeamColumn, nodes.FindOrAddNodeAt(0, 0, 0), nodes.FindOrAddNodeAt(100, 80, 0));
  Scene3D scene(display, engine);
  brace.SetSection(&wall);
  EXPECT_TRUE(Feedback([&] { scene.DrawSectionSolid(brace); }).empty());
  brace.SetSection(&rect);
  // The same brace with the plain rectangle does get a solid, so the empty result before was due
  // to the wall section.
  EXPECT_FALSE(Feedback([&] { scene.DrawSectionSolid(brace); }).empty());
  brace.SetSection(nullptr);
  // Same nodes and same section as the brace that was just drawn, so only the element kind can
  // suppress the solid.
  LineElement damper(kDamper, brace.GetNodeI(), brace.GetNodeJ());
  damper.SetSection(&rect);
  EXPECT_TRUE(Feedback([&] { scene.DrawSectionSolid(damper); }).empty());
  damper.SetSection(nullptr);
}
