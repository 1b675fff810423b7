/*
 * Draws the 3D result display in OpenGL feedback mode and compares the returned primitives with
 * positions and colours worked out by hand. The fixture builds a context, a grid scale and a
 * Scene3D; the helpers add nodes, elements and joints to the shared databases, and each test then
 * sets displacements or hinge results before drawing. Feedback turns the buffer into primitives in
 * drawing order, Of keeps those of one kind, and the tests index into that order. Picks go through
 * the engine with the same box, so model coordinates mean the same in both.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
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
#include "properties/VelocityDepProperties.h"
#include "results/HingeMarks.h"
#include "support/ModelFixture.h"
#include "support/gl/GLFixture.h"
#include "view3d/Scene3D.h"

namespace {

using Vertex = std::array<float, 7>;  // x, y, z (model), r, g, b, a

// One record of the feedback buffer. Lines that restart the stipple are stored under the plain
// line token, so tests look for a single kind.
struct Primitive {
  GLenum token;
  std::vector<Vertex> vertices;
};

// As many pixels as the box has units in x and y, so one pixel is one model unit. The 500 in
// Feedback and PickAt relies on this.
constexpr int kSide = 1000;

// Leaves the modelview matrix current and at identity, so transformations made by the drawing code
// act on model coordinates.
void Box() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-500, 500, -500, 500, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// The 3D result display in a 1000 × 1000 context under an orthographic box
// of ±500 in x and y and ±1000 in z (feedback turns back into model
// coordinates exactly); hinge symbols at scale 900, grid scale 0.9.
class Scene3DResultsTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    gl = std::make_unique<GLContext>(kSide, kSide);
    ASSERT_TRUE(gl->Valid());
    GridDB::Instance()->FitToClient(700, 500);
    // A hinge value v gives a symbol v * 900 across: 0.01 becomes 9, or 4.5 from centre to edge.
    HingeMarks::SetHingeSymbolScale(900);
    display.DisplayGrid = false;
    display.DisplayCoordinateRef = false;
    scene = std::make_unique<Scene3D>(display, engine);
    scene->modes.StructureMode = false;
    scene->modes.DeformedShapeMode = true;
  }
  void TearDown() override {
    // The scene goes first, while its context still exists, and the model is torn down last.
    scene.reset();
    gl.reset();
    ModelFixture::TearDown();
  }

  // Draws once under the box and parses what OpenGL returns. Clipped primitives do not reach the
  // buffer, so test objects have to lie inside the box.
  std::vector<Primitive> Feedback(const std::function<void()>& draw) {
    Box();
    std::vector<GLfloat> buffer(1 << 20);
    // OpenGL needs the buffer before it enters feedback mode.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer was too small; the loop below then does not run and the result is empty.
    const int used = glRenderMode(GL_RENDER);
    std::vector<Primitive> out;
    auto vertex = [&](int& k) {
      // Depth falls from 1 to 0 as z rises from -1000 to 1000, so a depth of 0.45 gives 1000 * (1
      // - 0.9) = 100. Seven values make one vertex, three for the position and four for the
      // colour.
      Vertex v{buffer[k] - 500, buffer[k + 1] - 500, 1000 * (1 - 2 * buffer[k + 2]), buffer[k + 3],
               buffer[k + 4], buffer[k + 5], buffer[k + 6]};
      k += 7;
      return v;
    };
    for (int k = 0; k < used;) {
      const GLenum token = static_cast<GLenum>(buffer[k++]);
      Primitive p{token, {}};
      if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        p.token = GL_LINE_TOKEN;
        // A braced list is evaluated from left to right, so the start of the line is read before
        // its end.
        p.vertices = {vertex(k), vertex(k)};
      } else if (token == GL_POLYGON_TOKEN) {
        // A polygon carries its vertex count before the vertices, and it must be read or the
        // parser loses its place.
        const int n = static_cast<int>(buffer[k++]);
        for (int v = 0; v < n; ++v) p.vertices.push_back(vertex(k));
      } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                 token == GL_COPY_PIXEL_TOKEN) {
        p.vertices = {vertex(k)};
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        // A pass-through marker has one value and no vertex; it is skipped and leaves no
        // primitive.
        ++k;
        continue;
      }
      out.push_back(p);
    }
    return out;
  }
  static std::vector<Primitive> Of(const std::vector<Primitive>& all, GLenum token) {
    std::vector<Primitive> out;
    for (const Primitive& p : all)
      if (p.token == token) out.push_back(p);
    return out;
  }
  static void ExpectPoint(const Vertex& v, float x, float y, float z) {
    EXPECT_NEAR(v[0], x, 2e-3);
    EXPECT_NEAR(v[1], y, 2e-3);
    // The tolerance for z is ten times wider because z is recovered from a depth between 0 and 1
    // stretched over 2000 units, which magnifies rounding.
    EXPECT_NEAR(v[2], z, 2e-2);
  }
  // The segments of a strip or loop as its vertex run.
  static void ExpectStrip(const std::vector<Primitive>& lines, const std::vector<std::array<float, 3>>& want) {
    // A run of n segments needs n + 1 points, and a closed loop repeats its first point at the
    // end. A failed count ends this helper but not the test that called it.
    ASSERT_EQ(lines.size() + 1, want.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      ExpectPoint(lines[k].vertices[0], want[k][0], want[k][1], want[k][2]);
      ExpectPoint(lines[k].vertices[1], want[k + 1][0], want[k + 1][1], want[k + 1][2]);
    }
  }

  Node* NewNode(float x, float y, float z) {
    auto* n = new Node(++nodeNumber, x, y, z);
    NodeDB::Instance()->AppendPrimeNode(n);
    // Without a displacement a node is drawn at rest; tests move it by changing these fields
    // afterwards.
    n->deformedX = x, n->deformedY = y, n->deformedZ = z;
    return n;
  }
  // A beam-column also gets the 11 points of a straight curve. They come from the rest coordinates
  // at the time of the call, so displacing an end node later does not move the curve.
  LineElement* Add(ElementType kind, Node* i, Node* j) {
    auto* e = new LineElement(kind, i, j);
    ElementDB::Instance()->AddLineElement(e);
    if (kind == kBeamColumn)
      for (int k = 0; k <= 10; ++k)
        e->curve.push_back({i->X() + (j->X() - i->X()) * k / 10, i->Y() + (j->Y() - i->Y()) * k / 10,
                            i->Z() + (j->Z() - i->Z()) * k / 10});
    return e;
  }
  // Joins the node to a new secondary node at the same place. The displacement is copied once, so
  // one given to the prime node later does not reach its twin.
  JointElement* AddJoint(Node* prime) {
    Node* twin = NodeDB::Instance()->AddSecondaryNodes({prime});
    twin->deformedX = prime->deformedX, twin->deformedY = prime->deformedY, twin->deformedZ = prime->deformedZ;
    ElementDB::Instance()->AddJointElements({{prime, twin}});
    return ElementDB::Instance()->joints.back();
  }

  // A point pick at model point (x, y) of the box.
  void PickAt(float x, float y) {
    PickEngine::Pass pass;
    pass.projection = [] { glOrtho(-500, 500, -500, 500, -1000, 1000); };
    pass.modelview = [] {};
    pass.model = [&] { scene->DrawScene(); };
    // Window y runs downwards, hence 500 - y: model point (-200, 300) becomes pixel (300, 200).
    engine.PickAtPoint(static_cast<int>(x + 500), static_cast<int>(500 - y), 5, pass);
  }

  // The scene sees later changes to these settings, so tests can switch a display option between
  // two drawings without building a new scene.
  DisplaySettings display;
  PickEngine engine;
  std::unique_ptr<GLContext> gl;
  std::unique_ptr<Scene3D> scene;
  int nodeNumber = 0;
};

TEST_F(Scene3DResultsTest, LineElementsAtTheirDisplacedPlacesAndDamperColour) {
  Node* a = NewNode(0, 120, 0);
  Node* b = NewNode(40, 120, 0);
  LineElement* beam = Add(kBeamColumn, a, b);
  for (int k = 0; k <= 10; ++k) beam->curve[k][2] = 0.5f * k;  // out of every grid plane
  Node* c = NewNode(0, 240, 100);
  Node* d = NewNode(40, 240, 100);
  // The truss follows its nodes, so its end is expected at (44, 240, 108), while the beam above
  // follows its curve.
  d->deformedX += 4, d->deformedZ += 8;
  LineElement* truss = Add(kTruss, c, d);
  Node* e = NewNode(0, 360, 0);
  Node* f = NewNode(40, 360, 0);
  LineElement* damper = Add(kDamper, e, f);
  VelocityDepProperties props("VD1", "", "", "");
  props.color = {0.25f, 0.5f, 0.75f};
  damper->SetVelocityDepProperties(&props);
  // The truss gets the same properties as the damper to show that they do not change its colour.
  truss->SetVelocityDepProperties(&props);

  const auto lines = Of(Feedback([&] { scene->DrawDeformedBeams(); }), GL_LINE_TOKEN);
  // Ten segments of the beam curve, one line for the truss and five for the damper, in the order
  // in which they were added.
  ASSERT_EQ(lines.size(), 10u + 1 + 5);
  for (int k = 0; k < 10; ++k) ExpectPoint(lines[k].vertices[1], 4.0f * (k + 1), 120, 0.5f * (k + 1));
  ExpectPoint(lines[10].vertices[0], 0, 240, 100);
  ExpectPoint(lines[10].vertices[1], 44, 240, 108);
  const auto dots = Of(Feedback([&] { scene->DrawDeformedBeams(); }), GL_POINT_TOKEN);
  ASSERT_EQ(dots.size(), 2u);
  // The dots sit at 5 and 95 percent of the displaced length, so x is 2.2 and 41.8, and z is 100.4
  // and 107.6.
  ExpectPoint(dots[0].vertices[0], 0.05f * 44, 240, 100 + 0.05f * 8);
  ExpectPoint(dots[1].vertices[0], 0.95f * 44, 240, 100 + 0.95f * 8);

  // The damper colour only with cross sections on, and only for a damper.
  for (bool crossSection : {false, true}) {
    display.DisplayCrossSection = crossSection;
    const auto all = Of(Feedback([&] { scene->DrawDeformedBeams(); }), GL_LINE_TOKEN);
    EXPECT_FLOAT_EQ(all[10].vertices[1][3], display.Beam[0]) << "truss";
    EXPECT_FLOAT_EQ(all[11].vertices[0][3], crossSection ? 0.25f : display.Beam[0]) << "damper";
  }
  // The properties are a local object, so the elements let go of them before it is destroyed.
  damper->ReleaseVelocityDepProperties();
  truss->ReleaseVelocityDepProperties();
}

TEST_F(Scene3DResultsTest, HingeMarksOfJointsAndPanelsInSpace) {
  // Joint released about x at (40, 120, 0); one made in the plane
  // y + z = 300 at (0, 60, 240); a panel (0,0,0) … (0,120,0).
  JointElement* rx = AddJoint(NewNode(40, 120, 0));
  rx->releasedDof = "RX";
  JointElement* inclined = AddJoint(NewNode(0, 60, 240));
  inclined->releasedDof = "0";
  // The point lies (0, 1, 1) away from the joint, which is the normal of the plane y + z = 300;
  // the mark is drawn square to it.
  inclined->axisPoint = {0, 61, 241};
  // At scale 900 this value gives a square 18 across, so its sides lie 9 from the centre.
  rx->hingeMarker = inclined->hingeMarker = 0.02f;
  auto* panel = new PanelElement(kPlaneZ, NewNode(0, 0, 0), NewNode(40, 0, 0), NewNode(40, 120, 0),
                                 NewNode(0, 120, 0));
  ElementDB::Instance()->panels.push_back(panel);
  panel->hingeMarker = 0.02f;
  // The displaced centre carries the mark; the sides stay along the edges.
  for (int k = 0; k < 4; ++k) panel->GetCorner(k)->deformedX += 10;

  scene->modes.HingeMode = true;
  auto marks = Of(Feedback([&] { scene->DrawJointHingeMarkers(); }), GL_LINE_TOKEN);
  ASSERT_EQ(marks.size(), 8u);
  ExpectStrip({marks.begin(), marks.begin() + 4},
              {{40, 129, 9}, {40, 111, 9}, {40, 111, -9}, {40, 129, -9}, {40, 129, 9}});
  // The square spans 9 either way in x and 9 / √2 = 6.364 in both y and z along the plane, hence
  // 60 - 6.364 = 53.636 and 240 + 6.364 = 246.364.
  ExpectStrip({marks.begin() + 4, marks.end()}, {{9, 53.636f, 246.364f},
                                                 {9, 66.364f, 233.636f},
                                                 {-9, 66.364f, 233.636f},
                                                 {-9, 53.636f, 246.364f},
                                                 {9, 53.636f, 246.364f}});
  EXPECT_FLOAT_EQ(marks[0].vertices[0][3], 1);
  EXPECT_FLOAT_EQ(marks[0].vertices[0][4], 0);

  const auto panelLines = Of(Feedback([&] { scene->DrawDeformedPanels(); }), GL_LINE_TOKEN);
  // The centre at rest is (20, 60); moving the four corners by 10 in x puts it at (30, 60), and 9
  // to either side gives 21 to 39 and 51 to 69.
  ExpectStrip(panelLines, {{21, 51, 0}, {39, 51, 0}, {39, 69, 0}, {21, 69, 0}, {21, 51, 0}});

  // The joint pass ends with the marks while hinges are shown, only then.
  EXPECT_EQ(Of(Feedback([&] { scene->DrawDeformedJoints(); }), GL_LINE_TOKEN).size(), 2 * 24u + 8);
  scene->modes.HingeMode = false;
  // Each of the two joints is drawn with 24 lines; the 8 further lines above were the two square
  // marks.
  EXPECT_EQ(Of(Feedback([&] { scene->DrawDeformedJoints(); }), GL_LINE_TOKEN).size(), 2 * 24u);
  EXPECT_TRUE(Of(Feedback([&] { scene->DrawDeformedPanels(); }), GL_LINE_TOKEN).empty());
}

TEST_F(Scene3DResultsTest, LineElementHingeSymbolsInSpace) {
  LineElement* beam = Add(kBeamColumn, NewNode(0, 120, 0), NewNode(40, 120, 0));
  LineElement* truss = Add(kTruss, NewNode(0, 240, 0), NewNode(40, 240, 0));
  // The sign does not affect the size: -0.01 gives the same 4.5 as 0.01.
  beam->hingeResults[2] = -0.01;
  beam->hingeResults[7] = 0.01;
  // The symbols are built from the values, so this comes after they are set and before drawing.
  beam->BuildHingeSymbols();
  truss->hingeResults[0] = 0.01;
  truss->BuildHingeSymbols();
  const auto lines = Of(Feedback([&] { scene->DrawPlasticHinges(); }), GL_LINE_TOKEN);
  // Value 2 (a circle at end j, local x-y) before value 7 (a square at
  // end i, local x-z), then the bar.
  ASSERT_EQ(lines.size(), 21u + 4 + 2);
  // Curve point 9 of 10 lies at x = 36, and each vertex of the circle has to be 0.01 * 900 / 2 =
  // 4.5 away from it.
  for (int k = 0; k < 21; ++k)
    EXPECT_NEAR(std::hypot(lines[k].vertices[0][0] - 36, lines[k].vertices[0][1] - 120), 4.5, 1e-3);
  for (int k = 21; k < 25; ++k) {
    // The square is around curve point 1 at x = 4 and stands in x and z, so y stays at 120.
    EXPECT_NEAR(std::fabs(lines[k].vertices[0][0] - 4), 4.5, 1e-3);
    EXPECT_NEAR(std::fabs(lines[k].vertices[0][2]), 4.5, 1e-3);
    EXPECT_NEAR(lines[k].vertices[0][1], 120, 1e-3);
  }
  // The bar is centred on the middle of the truss at x = 20 and reaches 4.5 to either side.
  ExpectPoint(lines[25].vertices[0], 24.5f, 240, 0);
  ExpectPoint(lines[25].vertices[1], 15.5f, 240, 0);
  GLfloat width = 0;
  // Feedback does not report line widths, so the test reads the width that the hinge drawing left
  // set.
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_FLOAT_EQ(width, 4);

  // No curve (made after the results were read): no symbol, a straight
  // shape between the displaced ends.
  beam->curve.clear();
  // The two lines left are those of the truss bar; the beam's symbols were already built but have
  // no curve point to stand on.
  EXPECT_EQ(Of(Feedback([&] { scene->DrawPlasticHinges(); }), GL_LINE_TOKEN).size(), 2u);
  EXPECT_EQ(Of(Feedback([&] { scene->DrawDeformedBeams(); }), GL_LINE_TOKEN).size(), 2u);
}

TEST_F(Scene3DResultsTest, NodesAndMassesFollowDisplayNodeAndOnlyPrimeNodesAreListed) {
  Node* n = NewNode(0, 120, 0);
  n->mass = {1, 1, 1, 0, 0, 0};
  n->supportFlag = 1;
  n->deformedX = 7;
  Node* twin = NodeDB::Instance()->AddSecondaryNodes({n});
  // The twin has the same mass but must add neither a mass point nor an entry in MassNodes.
  twin->mass = {1, 1, 1, 0, 0, 0};
  display.DisplayNodalMass = true;
  display.DisplayBoundaryCondition = false;
  display.DisplayElement = false;
  auto points = Of(Feedback([&] { scene->DrawResultShapes(); }), GL_POINT_TOKEN);
  ASSERT_EQ(points.size(), 3u);  // prime, secondary, mass
  ExpectPoint(points[0].vertices[0], 7, 120, 0);
  EXPECT_NEAR(points[1].vertices[0][6], 0.5f, 1e-6);  // secondary at alpha 0.5
  ExpectPoint(points[2].vertices[0], 7, 120, 0);
  // The list is filled even though boundary conditions are not displayed.
  EXPECT_EQ(scene->SupportedNodes, std::vector<Node*>{n});
  EXPECT_EQ(scene->MassNodes, std::vector<Node*>{n});
  display.DisplayNode = false;
  // Switching nodes off takes the mass point away as well, although DisplayNodalMass is still on.
  EXPECT_TRUE(Of(Feedback([&] { scene->DrawResultShapes(); }), GL_POINT_TOKEN).empty());
}

TEST_F(Scene3DResultsTest, PicksFindDisplacedObjectsButNeitherAreasNorHingeSymbols) {
  // A node displaced by 100 in x; an AREA and a beam with a hinge circle
  // elsewhere.
  Node* moved = NewNode(-300, 300, 0);
  // Rest and displaced place are 100 pixels apart, so a pick at one cannot reach the other.
  moved->deformedX = -200;
  Node* a = NewNode(100, 100, 0), *b = NewNode(300, 100, 0), *c = NewNode(300, 300, 0), *d = NewNode(100, 300, 0);
  ElementDB::Instance()->areas.push_back(new AREA("A1", a, b, c, d));
  LineElement* beam = Add(kBeamColumn, NewNode(-300, -300, 0), NewNode(-100, -300, 0));
  beam->hingeResults[1] = 0.1;  // a circle of radius 45 around (-280, -300)
  beam->BuildHingeSymbols();
  display.Display_Area = true;
  scene->modes.HingeMode = true;

  PickAt(-200, 300);
  EXPECT_EQ(engine.PickNames.Tags(kPickNode), std::vector<std::string>{moved->Name()});
  PickAt(-300, 300);
  // Nothing is found at the rest place, which also shows that the name from the pick before is not
  // carried over.
  EXPECT_EQ(engine.PickNames.Count(kPickNode), 0u);
  // Inside the AREA, away from its corner nodes: nothing.
  PickAt(200, 200);
  // The pick at (200, 200) is the middle of the AREA, at least 100 away from its edges in x and y.
  EXPECT_EQ(engine.PickNames.Count(kPickNode) + engine.PickNames.Count(kPickArea), 0u);
  EXPECT_EQ(engine.PickNames.Count(kPickLineElement), 0u);
  // On the hinge circle, off the beam: nothing.
  PickAt(-280, -255);
  // The pick was at the top of the circle, -300 + 45 = -255, far enough from the beam not to touch
  // it.
  EXPECT_EQ(engine.PickNames.Count(kPickLineElement), 0u);
  // On the beam itself: the beam.
  PickAt(-150, -300);
  // This shows that the beam can be picked at all, so the empty result on the circle comes from
  // the symbol.
  EXPECT_EQ(engine.PickNames.Tags(kPickLineElement), std::vector<std::string>{beam->Name()});
}

}  // namespace

namespace {

TEST_F(Scene3DResultsTest, TheStructureDisplayAfterwardsShowsTheTrussDotsAtRest) {
  Node* c = NewNode(0, 240, 100);
  Node* d = NewNode(40, 240, 100);
  d->deformedX += 20;
  Add(kTruss, c, d);
  // The result display has to be drawn first, because the test looks for displaced positions left
  // behind by it.
  ASSERT_EQ(Of(Feedback([&] { scene->DrawDeformedBeams(); }), GL_POINT_TOKEN).size(), 2u);
  scene->modes.StructureMode = true;
  scene->modes.DeformedShapeMode = false;
  // Without this the node points would be counted among the dots.
  display.DisplayNode = false;
  const auto dots = Of(Feedback([&] { scene->DrawScene(); }), GL_POINT_TOKEN);
  ASSERT_EQ(dots.size(), 2u);
  // At rest the truss is 40 long, so the dots are at 2 and 38; left at the displaced length of 60
  // they would be at 3 and 57.
  ExpectPoint(dots[0].vertices[0], 2, 240, 100);
  ExpectPoint(dots[1].vertices[0], 38, 240, 100);
}

}  // namespace

#include "text/BitmapFont.h"

namespace {

TEST_F(Scene3DResultsTest, SecondaryNodeLabelsTakeTheirOwnColourAndJointShapesTheJointSize) {
  BitmapFont* font = CreateBitmapFont("Arial", 12, 400, false);
  scene->fonts.NodeTagFont = font;
  Node* prime = NewNode(40, 120, 0);
  JointElement* joint = AddJoint(prime);
  (void)joint;
  display.DblNode_Tag = {0.9f, 0.1f, 0.1f, 1};
  display.DisplayDoubleNodeTag = true;
  const auto bitmaps = Of(Feedback([&] { scene->DrawDeformedNodes(); }), GL_BITMAP_TOKEN);
  ASSERT_FALSE(bitmaps.empty());
  // A bitmap reports the colour that was current when its raster position was set, so the label
  // colour has to be chosen before that.
  EXPECT_FLOAT_EQ(bitmaps[0].vertices[0][3], 0.9f);
  // The joint cube: 2 × JointElementSize × s across.
  for (float size : {5.0f, 10.0f}) {
    display.JointElementSize = size;
    // With no lines drawn these start values would give a large negative width, so the check below
    // would fail instead of passing.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& line : Of(Feedback([&] { scene->DrawResultShapes(); }), GL_LINE_TOKEN))
      for (const auto& v : line.vertices) minX = std::min(minX, v[0]), maxX = std::max(maxX, v[0]);
    // The grid scale of 0.9 enters here: size 5 gives a cube 9 across and size 10 one of 18.
    EXPECT_NEAR(maxX - minX, 2 * size * 0.9f, 1e-2) << size;
  }
  // The font is released while the context still exists, since TearDown destroys it afterwards.
  DestroyBitmapFont(font);
}

}  // namespace
