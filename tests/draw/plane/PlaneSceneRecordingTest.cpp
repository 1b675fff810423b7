// The plane view's model picture replayed from its batches must leave every
// pixel and the drawing state as the direct drawing does, on a crowded
// plane where nearly everything touches something of another colour, at
// any zoom and pan; it records anew only when zoomed out beyond it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "editing/DisplaySettings.h"
#include "editing/QuickModel.h"
#include "editing/Selection.h"
#include "model/ConstraintDB.h"
#include "model/Constraint.h"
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
#include "properties/JointElementProperties.h"
#include "properties/LoadCase.h"
#include "properties/PanelElementProperties.h"
#include "properties/REZ.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/VelocityDepProperties.h"
#include "support/ModelFixture.h"
#include "support/UniformLoad.h"
#include "support/gl/GLFixture.h"
#include "text/BitmapFont.h"

namespace {

constexpr int kWidth = 420, kHeight = 320;
using Pixels = std::vector<unsigned char>;

class PlaneSceneRecordingTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    gl = std::make_unique<GLContext>(kWidth, kHeight);
    ASSERT_TRUE(gl->Valid()) << "no compatibility-profile OpenGL context (run under Xvfb)";
    BuildModel();
    for (bool* item : {&display.DisplayNodeTag, &display.DisplayElementTag, &display.DisplayREZ,
                       &display.DisplayREZ_Tag, &display.DisplayElemType, &display.DisplayElemSec,
                       &display.DisplayConstraint, &display.DisplayLoadTag, &display.DisplayDoubleNodeTag})
      *item = true;
    // Three line widths and a wide grid: primitives of several states lie
    // over one another.
    display.ColumnLineSize = 2;
    display.BeamLineSize = 3;
    display.GridLineSize = 4;
    nodeFont = CreateBitmapFont("Arial", 12, 400, false);
    elementFont = CreateBitmapFont("Arial", 12, 400, true);
    scene.display = &display;
    scene.pick = &engine;
    scene.selection = &selection;
    scene.nodeTagFont = nodeFont;
    scene.elementTagFont = elementFont;
  }
  void TearDown() override {
    DestroyBitmapFont(nodeFont);
    DestroyBitmapFont(elementFont);
    scene.staticScene.Release();
    gl.reset();
    ModelFixture::TearDown();
  }

  // Eight bays of 3 by two bays, eight stories of 3: columns and beams in
  // three section colours, a gravity load on every beam, rigid end zones on
  // the columns, braces of each kind, a panel, a joint, areas, a
  // diaphragm, masses and nodal loads.
  void BuildModel() {
    GridDB& grid = *GridDB::Instance();
    grid.SetXZGrid(8, 3, 2, 3);
    grid.SetStoryGrid(8, 3, 3);
    QuickModelGeneration();
    grid.FitToClient(kWidth, kHeight);
    ElementDB& store = *ElementDB::Instance();
    NodeDB& nodes = *NodeDB::Instance();
    sections[0].Color = {0.1f, 0.3f, 0.9f};
    sections[1].Color = {0.8f, 0.5f, 0.1f};
    sections[2].Color = {0.5f, 0.9f, 0.6f};
    int k = 0;
    for (LineElement* e : store.GetLineElements()) e->SetSection(&sections[k++ % 3]);
    for (LineElement* e : store.beams) ASSERT_TRUE(e->AddElementLoad(&dl, UniformLoad("DL", "GRAVITY", 2)));
    ASSERT_TRUE(store.SetDisplayedElementLoad("DL"));
    for (LineElement* e : store.columns) e->SetREZ(&zone);
    store.AddBeamColumnBrace(kPlaneZ, 0, 0, 0, 3, 3, 0);
    store.AddTrussBrace(kPlaneZ, 3, 3, 0, 6, 6, 0);
    store.AddDamperBrace(kPlaneZ, 6, 6, 0, 9, 9, 0);
    damper.color = {0.2f, 0.4f, 0.9f};
    for (LineElement* e : store.braces)
      if (e->Kind() == kDamper) e->SetVelocityDepProperties(&damper);
    auto at = [&](float x, float y, float z) { return nodes.FindOrAddNodeAt(x, y, z); };
    store.AddPanelElement(kPlaneZ, {at(12, 6, 0), at(15, 6, 0), at(15, 9, 0), at(12, 9, 0)});
    store.panels.back()->SetProperties(&panelProps);
    store.AddJointElements({{at(9, 12, 0), at(9, 12, 3)}});
    store.joints.back()->SetProperties(&jointProps);
    for (float x : {0.0f, 3.0f, 6.0f})
      store.AddArea(kPlaneStory, {at(x, 9, 0), at(x + 3, 9, 0), at(x + 3, 9, 3), at(x, 9, 3)});
    ConstraintDB& constraints = *ConstraintDB::Instance();
    constraints.CreateConstraint("D1");
    for (Node* n : {at(0, 9, 0), at(3, 9, 0), at(6, 9, 3), at(12, 9, 6)}) n->SetConstraint(constraints.FindConstraint("D1"));
    for (Node* n : nodes.PrimeNodes()) {
      if (n->Y() == 12) n->mass.Writable() = {1, 1, 1, 0, 0, 0};
      if (n->Y() == 15) n->displayedLoad.Writable() = {3, -2, 1, 0, 0, 4};
    }
  }

  void Show(int type, int index) {
    ElementDB::Instance()->SetView(type, index);
    NodeDB::Instance()->SetView(type, index);
    ConstraintDB::Instance()->SetView(type, index);
    scene.viewType = type;
  }

  // One frame of the model pass, as the plane view draws it, read back.
  Pixels Paint(bool recorded, float zoom, std::array<float, 2> pan) {
    scene.recordStatic = recorded;
    GridDB& grid = *GridDB::Instance();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    grid.FitView(scene.viewType, kWidth, kHeight);
    glOrtho(grid.viewLeft, grid.viewRight, grid.viewBottom, grid.viewTop, 0, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(zoom, zoom, 1);
    glTranslatef(pan[0], pan[1], 0);
    scene.DrawModel();
    Pixels out(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
  }

  static int Differing(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (std::size_t k = 0; k + 3 < a.size(); k += 4)
      n += a[k] != b[k] || a[k + 1] != b[k + 1] || a[k + 2] != b[k + 2];
    return n;
  }
  static int Lit(const Pixels& p) {
    int n = 0;
    for (std::size_t k = 0; k < p.size(); k += 4) n += (p[k] | p[k + 1] | p[k + 2]) != 0;
    return n;
  }

  std::unique_ptr<GLContext> gl;
  DisplaySettings display;
  PickEngine engine;
  Selection selection;
  PlaneScene scene;
  LoadCase dl{"DL"};
  REZ zone{"RZ", {0.3f, 0, 0}, {0.5f, 0, 0}};
  VelocityDepProperties damper{"DP", "", "", ""};
  PanelElementProperties panelProps{"PP"};
  JointElementProperties jointProps{"JP", "?"};
  RectSectionFlyweight sections[3] = {{"R1", 0.6, 0.4}, {"R2", 0.5, 0.3}, {"R3", 0.4, 0.4}};
  BitmapFont *nodeFont = nullptr, *elementFont = nullptr;
};

// Zoom 1 records; zooming in and panning replay; zooming out records anew,
// and zooming back in to where the view was replays that recording. Every
// frame equals the direct drawing, in an elevation and the story plane,
// with everything shown and with the default display.
TEST_F(PlaneSceneRecordingTest, ReplayEqualsTheDirectDrawingAtEveryZoomAndRecordsOnlyWhenZoomedOut) {
  struct Frame {
    float zoom;
    std::array<float, 2> pan;
    bool records;
  };
  const Frame frames[] = {{1, {0, 0}, true},      {2.3f, {-4, 2.5f}, false}, {1.4f, {1.5f, -0.7f}, false},
                          {0.3f, {0, 0}, true},   {0.31f, {0.2f, 0}, false}, {1, {0, 0}, false},
                          {0.12f, {3, 3}, true}};
  struct Shown {
    int type, index;
  };
  for (const bool everything : {true, false}) {
    if (!everything) display = DisplaySettings();
    for (const Shown& plane : {Shown{kPlaneZ, 1}, Shown{kPlaneStory, 4}, Shown{kPlaneX, 2}}) {
      SCOPED_TRACE(testing::Message() << "plane " << plane.type << (everything ? ", everything shown" : ""));
      Show(plane.type, plane.index);
      for (const Frame& f : frames) {
        SCOPED_TRACE(f.zoom);
        const int before = scene.staticScene.recordings;
        const Pixels replayed = Paint(true, f.zoom, f.pan);
        EXPECT_EQ(scene.staticScene.recordings, before + (f.records ? 1 : 0));
        const Pixels direct = Paint(false, f.zoom, f.pan);
        EXPECT_GT(Lit(direct), 200);
        EXPECT_EQ(Differing(replayed, direct), 0);
      }
    }
  }
}

// On a crowded elevation the replay takes far fewer draws than there are
// primitives, and it leaves colour, widths, point size, blending and
// smoothing as the direct drawing leaves them (the highlights drawn next
// rely on them), whatever state it came in with.
TEST_F(PlaneSceneRecordingTest, FewBatchesAndTheDirectDrawingsStateAfterwards) {
  Show(kPlaneZ, 1);
  Paint(true, 1, {0, 0});
  EXPECT_GT(scene.staticScene.primitives, 600u);
  EXPECT_LT(scene.staticScene.batches * 4, scene.staticScene.primitives);

  struct GlState {
    std::array<float, 4> colour;
    float lineWidth, pointSize;
    GLboolean blend, smooth;
    GLint source, destination;
    bool operator==(const GlState&) const = default;
  };
  auto read = [] {
    GlState s{};
    glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
    glGetFloatv(GL_POINT_SIZE, &s.pointSize);
    s.blend = glIsEnabled(GL_BLEND);
    s.smooth = glIsEnabled(GL_POINT_SMOOTH);
    glGetIntegerv(GL_BLEND_SRC, &s.source);
    glGetIntegerv(GL_BLEND_DST, &s.destination);
    return s;
  };
  auto incoming = [](int k) {
    glColor4f(0.25f * k, 0.5f, 0.75f, 0.5f);
    glLineWidth(1.0f + k);
    glPointSize(2.0f + k);
    if (k % 2) glEnable(GL_POINT_SMOOTH);
    else glDisable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
  };
  for (const bool nodes : {true, false}) {
    display.DisplayNode = nodes;
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      incoming(k);
      scene.recordStatic = false;
      scene.DrawStructure();
      const GlState direct = read();
      incoming(k);
      scene.staticScene.Draw(scene.StructureKey(), [&] { scene.DrawStructure(); });
      const GlState replayed = read();
      EXPECT_TRUE(replayed == direct);
      EXPECT_EQ(replayed.lineWidth, direct.lineWidth);
      EXPECT_EQ(replayed.colour, direct.colour);
    }
  }
}

}  // namespace
