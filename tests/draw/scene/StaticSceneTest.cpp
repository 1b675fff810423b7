// The views record the unchanging part of their pictures once and replay
// it: the replayed picture must equal the immediate drawing pixel for pixel
// under any camera, and every kind of change to what is drawn must record
// anew.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/DisplaySettings.h"
#include "editing/QuickModel.h"
#include "editing/Selection.h"
#include "model/CommandHistoryCenter.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/AREA.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/PanelElement.h"
#include "model/SceneRevision.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneScene.h"
#include "properties/BoxSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/JointElementProperties.h"
#include "properties/LoadCase.h"
#include "properties/PanelElementProperties.h"
#include "properties/PointElementLoad.h"
#include "properties/REZ.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/VelocityDepProperties.h"
#include "support/ModelFixture.h"
#include "support/UniformLoad.h"
#include "support/gl/GLFixture.h"
#include "text/BitmapFont.h"
#include "view3d/Camera3D.h"
#include "view3d/Scene3D.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;

using Pixels = std::vector<unsigned char>;

// A small building with one object of every kind the views draw: columns
// and beams with section solids, a beam-column, truss and damper brace,
// a panel and a joint with their property colours, an area, a diaphragm,
// a secondary node, supports of each kind, masses, rigid end zones, span,
// point, fixed-end-force and nodal loads.
class StaticSceneTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    gl = std::make_unique<GLContext>(kWidth, kHeight);
    ASSERT_TRUE(gl->Valid());
    BuildModel();
    for (bool* item : {&display.DisplayNode, &display.DisplayElement, &display.DisplayNodeTag,
                       &display.DisplayElementTag, &display.DisplayBoundaryCondition, &display.DisplayNodalMass,
                       &display.DisplayREZ, &display.DisplayREZ_Tag, &display.DisplayGrid,
                       &display.DisplayIndexRect, &display.DisplayCoordinateRef, &display.DisplayElementLoad,
                       &display.DisplayNodalLoad, &display.DisplayDoubleNodeTag, &display.DisplayElemType,
                       &display.DisplayElemSec, &display.DisplayCrossSection, &display.DisplayConstraint,
                       &display.DisplayLoadTag, &display.Display_Area, &display.Display_Local_Axis})
      *item = true;
    nodeFont = CreateBitmapFont("Arial", 12, 400, false);
    elementFont = CreateBitmapFont("Arial", 12, 400, false);
    labelFont = CreateBitmapFont("Arial", 12, 400, true);
    axisFont = CreateBitmapFont("Arial", 18, 400, true);
  }
  void TearDown() override {
    for (BitmapFont* f : {nodeFont, elementFont, labelFont, axisFont}) DestroyBitmapFont(f);
    scene3D.reset();
    plane.reset();
    gl.reset();
    ModelFixture::TearDown();
  }

  void BuildModel() {
    GridDB& grid = *GridDB::Instance();
    grid.clientWidth = kWidth;
    grid.clientHeight = kHeight;
    grid.SetXZGrid(2, 6, 2, 6);
    grid.SetStoryGrid(2, 3.5f, 3.5f);
    QuickModelGeneration();
    grid.FitToClient(kWidth, kHeight);
    ElementDB& store = *ElementDB::Instance();
    NodeDB& nodes = *NodeDB::Instance();
    store.AddBeamColumnBrace(kPlaneZ, 0, 0, 0, 6, 3.5f, 0);
    store.AddTrussBrace(kPlaneZ, 6, 0, 0, 12, 3.5f, 0);
    store.AddDamperBrace(kPlaneX, 0, 0, 6, 0, 3.5f, 12);
    damperProps.color = {0.2f, 0.4f, 0.9f};
    for (LineElement* e : store.braces)
      if (e->Kind() == kDamper) e->SetVelocityDepProperties(&damperProps);
    auto at = [&](float x, float y, float z) { return nodes.FindOrAddNodeAt(x, y, z); };
    store.AddPanelElement(kPlaneZ, {at(6, 3.5f, 12), at(12, 3.5f, 12), at(12, 7, 12), at(6, 7, 12)});
    store.panels.back()->SetProperties(&panelProps);
    store.AddJointElements({{at(12, 7, 0), at(12, 7, 6)}});
    store.joints.back()->SetProperties(&jointProps);
    store.AddArea(kPlaneStory, {at(0, 7, 0), at(6, 7, 0), at(6, 7, 6), at(0, 7, 6)});
    ConstraintDB& constraints = *ConstraintDB::Instance();
    constraints.CreateConstraint("D1");
    Constraint* d = constraints.FindConstraint("D1");
    for (Node* n : {at(0, 3.5f, 0), at(6, 3.5f, 0), at(6, 3.5f, 6)}) n->SetConstraint(d);
    nodes.AddSecondaryNodes({at(12, 7, 12)});
    const int R = kRestrainedDof;
    const std::array<int, 6> kinds[3] = {{R, R, R, R, R, R}, {R, R, R, 0, 0, 0}, {0, R, 0, 0, 0, 0}};
    int k = 0;
    for (Node* n : nodes.PrimeNodes())
      if (n->Y() == 0) {
        n->dofCodes = kinds[k++ % 3];
        n->UpdateSupportSymbol();
      }
    at(6, 7, 6)->mass.Writable() = {1, 1, 1, 0, 0, 0};
    at(12, 3.5f, 6)->mass.Writable() = {2, 2, 2, 0, 0, 0};
    at(12, 7, 6)->displayedLoad.Writable() = {1, 2, 3, 4, 5, 6};
    LineElement* beam = store.beams.front();
    ASSERT_TRUE(beam->AddElementLoad(&dl, UniformLoad("DL", kLoadDirGY, -2)));
    auto* point = new PointElementLoad("DL");
    point->direction = kLoadDirGY;
    point->value = -4;
    point->position = 0.25f;
    ASSERT_TRUE(store.beams.back()->AddElementLoad(&dl, [&] {
      auto* load = new CompositeElementLoad("DL");
      load->AddLoad(point);
      return load;
    }()));
    // Fixed-end forces on the beam-column brace, both ends, every global
    // component.
    auto* forces = new UDefineFEFElementLoad("DL");
    forces->direction = "USER_DEFINED_IN_GLOBAL";
    forces->fixedEndForces = {3, 10, -2, 1, -4, 7, 5, -10, 2, -3, 4, 6};
    for (LineElement* e : store.braces)
      if (e->Kind() == kBeamColumn) {
        auto* load = new CompositeElementLoad("DL");
        load->AddLoad(forces);
        ASSERT_TRUE(e->AddElementLoad(&dl, load));
        break;
      }
    ASSERT_TRUE(store.SetDisplayedElementLoad("DL"));
    for (LineElement* e : store.columns) e->SetREZ(&zone);
    store.SetView(kPlaneZ, 1);
    NodeDB::Instance()->SetView(kPlaneZ, 1);
    ConstraintDB::Instance()->SetView(kPlaneZ, 1);
  }

  Scene3D& View3D() {
    if (!scene3D) scene3D = std::make_unique<Scene3D>(display, engine);
    scene3D->fonts = {labelFont, axisFont, nodeFont, elementFont};
    scene3D->selection = &selection;
    return *scene3D;
  }
  PlaneScene& Plane() {
    if (!plane) {
      plane = std::make_unique<PlaneScene>();
      plane->display = &display;
      plane->pick = &engine;
      plane->selection = &selection;
    }
    plane->elementTagFont = elementFont;
    plane->nodeTagFont = nodeFont;
    plane->captionFont = axisFont;
    plane->viewType = ElementDB::Instance()->GetViewType();
    return *plane;
  }

  // One frame of the 3D view as its paint draws it, read back.
  Pixels Paint3D(bool record) {
    Scene3D& s = View3D();
    s.recordStatic = record;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLineWidth(2);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyPerspective(kWidth, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyViewLighting();
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    ApplyCamera(camera, *GridDB::Instance());
    s.DrawScene();
    glPopMatrix();
    return Read();
  }

  // One frame of the plane view's model pass under its zoom and pan.
  Pixels PaintPlane(bool record) {
    PlaneScene& s = Plane();
    s.recordStatic = record;
    GridDB& grid = *GridDB::Instance();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    grid.FitView(s.viewType, kWidth, kHeight);
    glOrtho(grid.viewLeft, grid.viewRight, grid.viewBottom, grid.viewTop, 0, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(zoom, zoom, 1);
    glTranslatef(pan[0], pan[1], 0);
    glDisable(GL_DEPTH_TEST);
    s.DrawModel();
    return Read();
  }

  static Pixels Read() {
    Pixels out(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
  }

  // The depth buffer of the last frame, read back.
  static std::vector<unsigned> ReadDepth() {
    std::vector<unsigned> out(static_cast<std::size_t>(kWidth) * kHeight);
    glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, out.data());
    return out;
  }
  static int DifferingDepths(const std::vector<unsigned>& a, const std::vector<unsigned>& b) {
    int n = 0;
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) n += a[k] != b[k];
    return n;
  }

  // How many pixels differ, for the failure messages.
  static int Differing(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (std::size_t k = 0; k + 3 < a.size() && k + 3 < b.size(); k += 4)
      n += a[k] != b[k] || a[k + 1] != b[k + 1] || a[k + 2] != b[k + 2];
    return n;
  }

  static int Lit(const Pixels& p) {
    int n = 0;
    for (std::size_t k = 0; k < p.size(); k += 4) n += (p[k] | p[k + 1] | p[k + 2]) != 0;
    return n;
  }

  DisplaySettings display;
  PickEngine engine;
  Selection selection;
  LoadCase dl{"DL"};
  REZ zone{"RZ", {0.3f, 0, 0}, {0.5f, 0, 0}};
  VelocityDepProperties damperProps{"DP", "", "", ""};
  PanelElementProperties panelProps{"PP"};
  JointElementProperties jointProps{"JP", "?"};
  BitmapFont *nodeFont = nullptr, *elementFont = nullptr, *labelFont = nullptr, *axisFont = nullptr;
  Camera3D camera;
  float zoom = 1;
  std::array<float, 2> pan{0, 0};
  std::unique_ptr<Scene3D> scene3D;
  std::unique_ptr<PlaneScene> plane;
  std::unique_ptr<GLContext> gl;
};

TEST_F(StaticSceneTest, The3DReplayEqualsTheImmediateDrawingUnderEveryCamera) {
  camera = InitialCamera(GridDB::Instance()->scale);
  struct Turn {
    float rx, ry, scale, panX;
  };
  for (const Turn& t : {Turn{20, 30, 1, 0}, Turn{-35, 125, 1.6f, 40}, Turn{70, -10, 0.7f, -25}}) {
    SCOPED_TRACE(t.ry);
    camera.RotationX = t.rx;
    camera.RotationY = t.ry;
    camera.ScaleX = camera.ScaleY = camera.ScaleZ = t.scale / static_cast<float>(GridDB::Instance()->scale);
    camera.PanX = t.panX;
    const Pixels immediate = Paint3D(false);
    const std::vector<unsigned> immediateDepth = ReadDepth();
    ASSERT_GT(Lit(immediate), 2000);
    for (int frame = 0; frame < 2; ++frame) {
      EXPECT_EQ(Differing(immediate, Paint3D(true)), 0);
      EXPECT_EQ(DifferingDepths(immediateDepth, ReadDepth()), 0);
    }
  }
  EXPECT_EQ(View3D().staticScene.recordings, 1);
  // Other display settings: the defaults (section solids, no tags), every
  // item on with shrunk elements and no solids (plain and damper-coloured
  // lines, shrunk panels and areas), and the element labels alone in
  // translucent colours (labels between translucent panels and areas).
  const DisplaySettings everything = display;
  struct Variant {
    const char* what;
    std::function<void(DisplaySettings&)> set;
  };
  const Variant variants[] = {
      {"defaults", [](DisplaySettings& d) { d = DisplaySettings(); }},
      {"shrunk, no solids",
       [&](DisplaySettings& d) {
         d = everything;
         d.DisplayShrinkage = true;
         d.DisplayCrossSection = false;
       }},
      {"labels in translucent colours",
       [&](DisplaySettings& d) {
         d = everything;
         d.DisplayNodeTag = false;
         d.DisplayLoadTag = false;
         d.Element_Tag = {1, 0.5f, 0, 0.6f};
         d.AREA = {0, 1, 0.5f, 0.3f};
       }},
  };
  int recordings = 1;
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    v.set(display);
    const Pixels immediate = Paint3D(false);
    const std::vector<unsigned> immediateDepth = ReadDepth();
    ASSERT_GT(Lit(immediate), 2000);
    for (int frame = 0; frame < 2; ++frame) {
      EXPECT_EQ(Differing(immediate, Paint3D(true)), 0);
      EXPECT_EQ(DifferingDepths(immediateDepth, ReadDepth()), 0);
    }
    EXPECT_EQ(View3D().staticScene.recordings, ++recordings);
  }
}

// The lighter picture of a moving camera replays the same recording with
// the section solids' faces left out, and the full replay that follows is
// the full picture of before, pixel for pixel and depth for depth. A
// recording that takes the solids' faces later draws that same light picture
// at once, and once the faces are in (in small slices, or all at once by a
// full replay) it replays the full one again without recording anew.
TEST_F(StaticSceneTest, TheLightPictureLeavesOutOnlyTheSolidsAndTheFullOneStaysExact) {
  // Box columns and I beams, as a user's building has them.
  auto* box = new BoxSectionFlyweight("BX", 0.5, 0.5, 0.025, 0.025);
  auto* beam = new IShapeSectionFlyweight("IB", 0.6, 0.3, 0.02, 0.012, 0.3, 0.02);
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(box));
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(beam));
  for (LineElement* e : ElementDB::Instance()->columns) e->SetSection(box);
  for (LineElement* e : ElementDB::Instance()->beams) e->SetSection(beam);
  camera = InitialCamera(GridDB::Instance()->scale);
  camera.RotationX = 20;
  camera.RotationY = 30;
  const DisplaySettings everything = display;
  struct Variant {
    const char* what;
    std::function<void(DisplaySettings&)> set;
  };
  const Variant variants[] = {
      {"defaults", [](DisplaySettings& d) { d = DisplaySettings(); }},
      {"every item, tags among them", [&](DisplaySettings& d) { d = everything; }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    v.set(display);
    ASSERT_TRUE(display.DisplayCrossSection);
    Scene3D& s = View3D();
    Paint3D(true);  // records
    const Pixels full = Paint3D(true);
    const std::vector<unsigned> fullDepth = ReadDepth();
    const int recordings = s.staticScene.recordings;
    // Six vertices per face, as the solids' count says.
    EXPECT_GT(s.SolidFaceCount(), 0u);
    EXPECT_EQ(s.staticScene.OptionalVertices(), 6 * s.SolidFaceCount());

    s.lightPicture = true;
    const Pixels light = Paint3D(true);
    s.lightPicture = false;
    EXPECT_GT(Differing(full, light), 500) << "the light picture shows the solids";
    EXPECT_EQ(Differing(full, Paint3D(true)), 0);
    EXPECT_EQ(DifferingDepths(fullDepth, ReadDepth()), 0);
    EXPECT_EQ(s.staticScene.recordings, recordings) << "the light picture recorded anew";

    // The faces filled later go into buffer objects of a few quads each,
    // so that a batch of them lies in many.
    const std::size_t storeBytes = SceneBatches::laterStoreBytes;
    SceneBatches::laterStoreBytes = 7 * 6 * 6 * sizeof(float);
    for (const bool slices : {true, false}) {
      SCOPED_TRACE(slices ? "faces put in by slices" : "faces put in by the full replay");
      NoteSceneChange();
      s.solidsLater = true;
      s.lightPicture = true;
      EXPECT_EQ(Differing(light, Paint3D(true)), 0);
      s.solidsLater = false;
      s.lightPicture = false;
      EXPECT_TRUE(s.staticScene.QuadsPending());
      EXPECT_EQ(s.staticScene.OptionalVertices(), 6 * s.SolidFaceCount());
      if (slices) {
        // A few faces a slice, so that quads of one batch go in by several.
        int count = 0;
        while (!s.staticScene.FillLater(1000)) ++count;
        EXPECT_GT(count, 3);
        EXPECT_FALSE(s.staticScene.QuadsPending());
      }
      EXPECT_EQ(Differing(full, Paint3D(true)), 0);
      EXPECT_EQ(DifferingDepths(fullDepth, ReadDepth()), 0);
      EXPECT_FALSE(s.staticScene.QuadsPending());
    }
    SceneBatches::laterStoreBytes = storeBytes;
    EXPECT_EQ(s.staticScene.recordings, recordings + 2);
  }
}

// The section solids' faces are computed on worker threads from a copy of
// the model's geometry, ahead of the recording that takes them: the
// recording must draw the model as it is when it is made, pixel for pixel
// and depth for depth as a recording that computes the faces itself, also
// when the model changed after the faces were started, when the first
// picture left them to go in later, and when the model changed before they
// were in.
TEST_F(StaticSceneTest, TheSolidsComputedAheadRecordTheModelAsItIsWhenRecorded) {
  auto* box = new BoxSectionFlyweight("BX", 0.5, 0.5, 0.025, 0.025);
  auto* beam = new IShapeSectionFlyweight("IB", 0.6, 0.3, 0.02, 0.012, 0.3, 0.02);
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(box));
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(beam));
  ElementDB& store = *ElementDB::Instance();
  for (LineElement* e : store.columns) e->SetSection(box);
  for (LineElement* e : store.beams) e->SetSection(beam);
  display = DisplaySettings();
  camera = InitialCamera(GridDB::Instance()->scale);
  camera.RotationX = 20;
  camera.RotationY = 30;
  Scene3D& s = View3D();
  Paint3D(true);
  Node* moved = store.columns.back()->GetNodeJ();
  struct Step {
    const char* what;
    std::function<void()> before;
    // The recordings the picture after it makes.
    int recordings;
  };
  const Step steps[] = {
      {"computed ahead, then a node moved",
       [&] {
         s.PrepareSolidFaces();
         moved->SetPosition(moved->X() + 0.5f, moved->Y(), moved->Z() - 0.25f);
       },
       1},
      {"computed ahead while the first picture leaves them out",
       [&] {
         NoteSceneChange();
         s.PrepareSolidFaces();
         s.solidsLater = true;
         s.lightPicture = true;
         Paint3D(true);
         s.solidsLater = false;
         s.lightPicture = false;
       },
       0},
      {"taken later by a recording, then a node moved before they were in",
       [&] {
         NoteSceneChange();
         s.solidsLater = true;
         s.lightPicture = true;
         Paint3D(true);
         s.solidsLater = false;
         s.lightPicture = false;
         moved->SetPosition(moved->X() - 0.5f, moved->Y(), moved->Z() + 0.25f);
       },
       1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.before();
    const int recordings = s.staticScene.recordings;
    const Pixels ahead = Paint3D(true);
    const std::vector<unsigned> aheadDepth = ReadDepth();
    ASSERT_GT(Lit(ahead), 2000);
    EXPECT_EQ(s.staticScene.recordings, recordings + step.recordings);
    EXPECT_EQ(s.staticScene.OptionalVertices(), 6 * s.SolidFaceCount());
    // The same recording with the faces computed in place.
    s.computeSolidsAhead = false;
    NoteSceneChange();
    EXPECT_EQ(Differing(ahead, Paint3D(true)), 0);
    EXPECT_EQ(DifferingDepths(aheadDepth, ReadDepth()), 0);
    EXPECT_EQ(s.staticScene.recordings, recordings + step.recordings + 1);
    s.computeSolidsAhead = true;
  }
}

// The recording gathers the primitives of a large building into a few
// draw calls whose number does not grow with the building (lines of each
// width, the areas, the nodes, the supports), and its many translucent
// areas, cut into triangles as the rasterizer cuts them, cover the very
// pixels of the direct drawing under cameras that show them at every
// slant.
TEST_F(StaticSceneTest, ALargeBuildingReplaysInAFewDrawCallsPixelForPixel) {
  ModelReset::ClearRegistries();
  constexpr int kBays = 14, kStories = 10;
  GridDB& grid = *GridDB::Instance();
  grid.SetXZGrid(kBays, 6, kBays, 6);
  grid.SetStoryGrid(kStories, 3.5f, 3.5f);
  QuickModelGeneration();
  grid.FitToClient(kWidth, kHeight);
  ElementDB& store = *ElementDB::Instance();
  NodeDB& nodes = *NodeDB::Instance();
  auto at = [&](float x, float y, float z) { return nodes.FindOrAddNodeAt(x, y, z); };
  for (int s = 1; s <= kStories; ++s)
    for (int i = 0; i < kBays; ++i)
      for (int k = 0; k < kBays; ++k) {
        const float y = 3.5f * static_cast<float>(s), x = 6.0f * static_cast<float>(i), z = 6.0f * static_cast<float>(k);
        store.AddArea(kPlaneStory, {at(x, y, z), at(x + 6, y, z), at(x + 6, y, z + 6), at(x, y, z + 6)});
      }
  ASSERT_GT(store.GetLineElements().size(), 5000u);
  display = DisplaySettings();
  camera = InitialCamera(grid.scale);
  for (const std::array<float, 3>& turn : {std::array<float, 3>{0, 0, 1}, {20, 30, 1.3f}, {-8, 70, 2.2f}, {55, -40, 0.8f}}) {
    SCOPED_TRACE(turn[1]);
    camera.RotationX = turn[0];
    camera.RotationY = turn[1];
    camera.ScaleX = camera.ScaleY = camera.ScaleZ = turn[2] / static_cast<float>(grid.scale);
    // The depths as well: a triangle cut otherwise than the rasterizer
    // cuts the polygon covers the same pixels at depths rounded otherwise.
    const Pixels immediate = Paint3D(false);
    const std::vector<unsigned> immediateDepth = ReadDepth();
    ASSERT_GT(Lit(immediate), 5000);
    EXPECT_EQ(Differing(immediate, Paint3D(true)), 0);
    EXPECT_EQ(DifferingDepths(immediateDepth, ReadDepth()), 0);
  }
  EXPECT_EQ(View3D().staticScene.recordings, 1);
  EXPECT_LE(View3D().staticScene.DrawCalls(), 12);
}

TEST_F(StaticSceneTest, ThePlaneReplayEqualsTheImmediateDrawingInEveryPlaneAndZoom) {
  struct Shown {
    int type, index;
  };
  for (const Shown& p : {Shown{kPlaneZ, 1}, Shown{kPlaneX, 1}, Shown{kPlaneStory, 2}}) {
    SCOPED_TRACE(p.type);
    ElementDB::Instance()->SetView(p.type, p.index);
    NodeDB::Instance()->SetView(p.type, p.index);
    ConstraintDB::Instance()->SetView(p.type, p.index);
    for (float z : {1.0f, 1.7f}) {
      zoom = z;
      pan = {z > 1 ? -2.0f : 0.0f, z > 1 ? 1.5f : 0.0f};
      const Pixels immediate = PaintPlane(false);
      ASSERT_GT(Lit(immediate), 500);
      for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(Differing(immediate, PaintPlane(true)), 0);
    }
  }
  // One recording per plane: zoom and pan replay.
  EXPECT_EQ(Plane().staticScene.recordings, 3);
}

// Each kind of change to what the views draw records anew, and the picture
// that follows is the immediate one; camera and selection changes replay.
TEST_F(StaticSceneTest, EveryKindOfChangeRecordsAnewAndCameraOrSelectionChangesReplay) {
  camera = InitialCamera(GridDB::Instance()->scale);
  camera.RotationX = 20;
  camera.RotationY = 30;
  ElementDB& store = *ElementDB::Instance();
  struct Change {
    const char* what;
    bool records;
    std::function<void()> make;
    // The 3D view draws no plane: a change of plane may or may not record
    // there.
    bool planeOnly = false;
  };
  Node* moved = store.columns.front()->GetNodeJ();
  const std::vector<Change> changes = {
      {"a command done", true,
       [&] {
         auto* command = new OnlyAddBeamCloumnCommand(kPlaneZ, 0, 7, 12, 7, store.GetViewCoordinate());
         command->Execute();
         CommandHistoryCenter::Instance()->AddCommand(command);
       }},
      {"the command undone", true, [] { CommandHistoryCenter::Instance()->Undo(); }},
      {"the command redone", true, [] { CommandHistoryCenter::Instance()->Redo(); }},
      {"a node moved", true, [&] { moved->SetPosition(moved->X() + 0.5f, moved->Y(), moved->Z()); }},
      {"an edit refreshed by the main window", true, [] { NoteSceneChange(); }},
      {"a colour", true, [&] { display.Column = {0.9f, 0.2f, 0.1f, 1}; }},
      {"a display item", true, [&] { display.DisplayNodeTag = false; }},
      {"a size", true, [&] { display.BeamLineSize = 3; }},
      {"a tag font", true,
       [&] {
         DestroyBitmapFont(elementFont);
         elementFont = CreateBitmapFont("Arial", 16, 400, false);
       }},
      {"the grid scale", true, [] { GridDB::Instance()->scale *= 1.25; }},
      {"the load scale", true, [&] { store.loadScales[0] *= 2; }},
      {"the working plane", true,
       [&] {
         store.SetView(kPlaneX, 2);
         NodeDB::Instance()->SetView(kPlaneX, 2);
         ConstraintDB::Instance()->SetView(kPlaneX, 2);
       },
       true},
      {"a reset and a new model", true,
       [&] {
         ModelReset::ClearRegistries();
         BuildModel();
       }},
      {"the camera", false,
       [&] {
         camera.RotationY += 15;
         zoom *= 1.3f;
       }},
      {"the selection", false, [&] { selection.whole.lineElements = {store.beams.front()}; }},
  };
  Paint3D(true);
  PaintPlane(true);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const int before3D = View3D().staticScene.recordings;
    const int beforePlane = Plane().staticScene.recordings;
    c.make();
    const Pixels replayed = Paint3D(true);
    if (!c.planeOnly) {
      EXPECT_EQ(View3D().staticScene.recordings, before3D + (c.records ? 1 : 0));
    }
    EXPECT_EQ(Differing(replayed, Paint3D(false)), 0);
    const Pixels planeReplayed = PaintPlane(true);
    EXPECT_EQ(Plane().staticScene.recordings, beforePlane + (c.records ? 1 : 0));
    EXPECT_EQ(Differing(planeReplayed, PaintPlane(false)), 0);
  }
}

// A pick pass draws only the objects near the pick region, found through
// the scenes' indexes; it must hit exactly what a pass over every object
// hits: points all over both views, crossing rectangles and windows.
TEST_F(StaticSceneTest, PicksThroughTheIndexesHitWhatAFullPassHits) {
  // Areas over every bay of the first story and a row of the roof, which
  // the 3D view finds through an index of their own.
  {
    ElementDB& store = *ElementDB::Instance();
    NodeDB& nodes = *NodeDB::Instance();
    auto at = [&](float x, float y, float z) { return nodes.FindOrAddNodeAt(x, y, z); };
    for (float x : {0.0f, 6.0f})
      for (float z : {0.0f, 6.0f}) store.AddArea(kPlaneStory, {at(x, 3.5f, z), at(x + 6, 3.5f, z), at(x + 6, 3.5f, z + 6), at(x, 3.5f, z + 6)});
    store.AddArea(kPlaneStory, {at(6, 7, 0), at(12, 7, 0), at(12, 7, 6), at(6, 7, 6)});
    // Sections with shapes deep enough to stand well off the lines: the
    // solids of the 3D view and the shapes of the plane view hit where the
    // lines do not.
    auto* box = new BoxSectionFlyweight("BX", 1.6, 1.6, 0.1, 0.1);
    auto* beam = new IShapeSectionFlyweight("IB", 1.4, 0.8, 0.1, 0.06, 0.8, 0.1);
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(box));
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(beam));
    for (LineElement* e : store.columns) e->SetSection(box);
    for (LineElement* e : store.beams) e->SetSection(beam);
    NoteSceneChange();
  }
  // The indexes a view rebuilds while idle are those a pick would build.
  EXPECT_TRUE(View3D().PickIndexesStale());
  View3D().RefreshPickIndexes();
  EXPECT_FALSE(View3D().PickIndexesStale());
  camera = InitialCamera(GridDB::Instance()->scale);
  camera.RotationX = 20;
  camera.RotationY = 35;
  camera.ScaleX = camera.ScaleY = camera.ScaleZ = 1.4f / static_cast<float>(GridDB::Instance()->scale);
  using Hits = std::vector<std::vector<std::string>>;
  auto hitsOf = [&] {
    Hits out;
    for (int kind = 0; kind < kSelectableKindCount; ++kind) out.push_back(engine.PickNames.Tags(kind));
    return out;
  };
  struct View {
    const char* name;
    PickEngine::Pass pass;
    std::function<void(bool)> every;
  };
  GridDB& grid = *GridDB::Instance();
  PickEngine::Pass pass3D;
  pass3D.projection = [] { ApplyPerspective(kWidth, kHeight); };
  pass3D.modelview = [&] { ApplyCamera(camera, grid); };
  pass3D.model = [&] { View3D().DrawScene(); };
  PickEngine::Pass passPlane;
  passPlane.projection = [&] {
    grid.FitView(Plane().viewType, kWidth, kHeight);
    glOrtho(grid.viewLeft, grid.viewRight, grid.viewBottom, grid.viewTop, 0, 1000);
  };
  passPlane.modelview = [] { glScalef(1.2f, 1.2f, 1); };
  passPlane.model = [&] { Plane().DrawModel(); };
  const std::vector<View> views = {
      {"3D", pass3D, [&](bool on) { View3D().pickEveryObject = on; }},
      {"plane", passPlane, [&](bool on) { Plane().pickEveryObject = on; }},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    int hitting = 0;
    auto compare = [&](const std::function<void()>& pick) {
      v.every(true);
      pick();
      const Hits full = hitsOf();
      v.every(false);
      pick();
      EXPECT_EQ(hitsOf(), full);
      for (const auto& tags : full) hitting += !tags.empty();
    };
    for (int y = 3; y < kHeight; y += 9)
      for (int x = 3; x < kWidth; x += 9) compare([&] { engine.PickAtPoint(x, y, 5, v.pass); });
    const std::array<int, 4> rectangles[] = {
        {100, 80, 160, 150}, {40, 200, 300, 230}, {250, 20, 390, 290}, {0, 0, kWidth, kHeight}, {180, 120, 181, 300}};
    for (const auto& r : rectangles) {
      compare([&] { engine.PickInRectangle(r[2], r[3], r[0], r[1], v.pass); });
      compare([&] { engine.PickInsideWindow(r[0], r[1], r[2], r[3], kWidth, kHeight, v.pass); });
    }
    // Windows of every size over the whole view, their sides cutting
    // objects near and far: what a window holds whole is hit without its
    // strips being drawn over it.
    for (int size = 4; size <= 256; size *= 4)
      for (int y = 7; y + size <= kHeight; y += 61)
        for (int x = 5; x + size <= kWidth; x += 53)
          compare([&] { engine.PickInsideWindow(x, y, x + size, y + size, kWidth, kHeight, v.pass); });
    EXPECT_GT(hitting, 100);
  }
  EXPECT_FALSE(View3D().PickIndexesStale());
  // Loads drawn four times as long reach places the indexes built for the
  // shorter ones do not cover: both views bound them anew.
  ElementDB::Instance()->loadScales = {4, 4, 4};
  for (const View& v : views) {
    SCOPED_TRACE(std::string(v.name) + ", loads scaled");
    for (int y = 3; y < kHeight; y += 9)
      for (int x = 3; x < kWidth; x += 9) {
        v.every(true);
        engine.PickAtPoint(x, y, 5, v.pass);
        const Hits full = hitsOf();
        v.every(false);
        engine.PickAtPoint(x, y, 5, v.pass);
        EXPECT_EQ(hitsOf(), full);
      }
  }
}

// The selection's marks of the 3D view drawn one object at a time, each
// with its own state, as a reference: each node's translucent dot with
// blending, then its dashed ticks without; each panel's and area's fill
// with blending, then its outline (and an area's diagonals) without.
void ReferenceMarks(Scene3D& s, const Selection& sel, const DisplaySettings& d) {
  const float S = static_cast<float>(GridDB::Instance()->scale);
  auto at = [](const Node* n) { return std::array<float, 3>{n->X(), n->Y(), n->Z()}; };
  auto blend = [] {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  };
  auto dashes = [](int factor) {
    glLineStipple(factor, 0x5555);
    glEnable(GL_LINE_STIPPLE);
  };
  glDisable(GL_DEPTH_TEST);
  for (const Node* n : sel.whole.nodes) {
    const auto p = at(n);
    blend();
    glColor4f(d.Selected_Node[0], d.Selected_Node[1], d.Selected_Node[2], 0.2f);
    glPointSize(4 * d.NodePointSize);
    glBegin(GL_POINTS);
    glVertex3f(p[0], p[1], p[2]);
    glEnd();
    glDisable(GL_BLEND);
    glLineWidth(2);
    glColor3f(d.Node[0], d.Node[1], d.Node[2]);
    dashes(1);
    glBegin(GL_LINES);
    for (const auto& q : PlaneScene::NodeHighlightTicks(p[0], p[1], d.NodePointSize, S)) glVertex3f(q[0], q[1], p[2]);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
  }
  s.HighlightLineElements();
  auto quad = [&](const std::array<std::array<float, 3>, 4>& c, float width) {
    blend();
    glColor4f(d.Selected_PanelElem[0], d.Selected_PanelElem[1], d.Selected_PanelElem[2], 0.5f);
    glBegin(GL_POLYGON);
    for (const auto& p : c) glVertex3f(p[0], p[1], p[2]);
    glEnd();
    glDisable(GL_BLEND);
    glLineWidth(width);
    glColor3f(d.Node[0], d.Node[1], d.Node[2]);
    dashes(3);
    glBegin(GL_LINE_LOOP);
    for (const auto& [a, b] : {std::pair{0, 2}, std::pair{1, 3}, std::pair{2, 0}, std::pair{3, 1}}) {
      const auto& u = c[static_cast<std::size_t>(a)];
      const auto& v = c[static_cast<std::size_t>(b)];
      glVertex3f(u[0] + 0.1f * (v[0] - u[0]), u[1] + 0.1f * (v[1] - u[1]), u[2] + 0.1f * (v[2] - u[2]));
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
  };
  for (const PanelElement* p : sel.whole.panelElements)
    quad({at(p->GetCorner1()), at(p->GetCorner2()), at(p->GetCorner3()), at(p->GetCorner4())}, 3);
  s.HighlightJoints();
  for (const AREA* a : sel.whole.areas) {
    const std::array<std::array<float, 3>, 4> c{at(a->node1), at(a->node2), at(a->node3), at(a->node4)};
    quad(c, 2);
    glColor3f(0.2f, 0.2f, 0.2f);
    dashes(3);
    glBegin(GL_LINES);
    for (int k : {0, 2, 1, 3}) glVertex3f(c[static_cast<std::size_t>(k)][0], c[static_cast<std::size_t>(k)][1], c[static_cast<std::size_t>(k)][2]);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
  }
  glEnable(GL_DEPTH_TEST);
}

// With every node, element, panel and area selected, near and zoomed far
// out (where the marks of many nodes overlap), the 3D view's marks give the
// very pixels of the marks drawn one object at a time.
TEST_F(StaticSceneTest, TheSelectionMarksAreThoseDrawnOneObjectAtATime) {
  ElementDB& store = *ElementDB::Instance();
  selection.whole.nodes = NodeDB::Instance()->GetPrimaryNodes();
  for (LineElement* e : store.GetLineElements()) selection.whole.lineElements.push_back(e);
  selection.whole.panelElements.assign(store.panels.begin(), store.panels.end());
  selection.whole.areas.assign(store.areas.begin(), store.areas.end());
  ASSERT_GT(selection.whole.nodes.size(), 10u);
  ASSERT_FALSE(selection.whole.panelElements.empty());
  ASSERT_FALSE(selection.whole.areas.empty());
  camera.RotationX = 20;
  camera.RotationY = 35;
  for (const float zoom : {1.0f, 0.15f}) {
    SCOPED_TRACE(zoom);
    camera.ScaleX = camera.ScaleY = camera.ScaleZ = zoom / static_cast<float>(GridDB::Instance()->scale);
    const Pixels marked = Paint3D(true);
    Scene3D& s = View3D();
    s.selection = nullptr;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLineWidth(2);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyPerspective(kWidth, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyViewLighting();
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    ApplyCamera(camera, *GridDB::Instance());
    s.DrawSceneModel();
    s.selection = &selection;
    ReferenceMarks(s, selection, display);
    s.selection = nullptr;
    s.DrawSceneMarks();
    s.selection = &selection;
    glPopMatrix();
    const Pixels reference = Read();
    EXPECT_EQ(Differing(marked, reference), 0);
    Selection none;
    std::swap(none, selection);
    EXPECT_GT(Differing(marked, Paint3D(true)), 100) << "the marks do not show";
    std::swap(none, selection);
  }
}

}  // namespace
