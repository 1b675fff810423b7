// The result displays' paint on a quick-model frame of 99 918 line elements
// (20 × 20 bays, 78 stories) with every node displaced and every
// beam-column's 11-point curve stored, in a 662 × 574 compatibility-profile
// context (run under Xvfb):
// - the 3D view's result shapes (line elements only, and with nodes),
// - the reference: a bare immediate-mode pass of the same vertices (a strip
//   of 11 per beam-column, 2 per other element) without names or colours,
// - the plane view's result shapes and hinge symbols of one story plane.
#include <GL/gl.h>

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

#include "GLBenchMain.h"
#include "editing/DisplaySettings.h"
#include "editing/QuickModel.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneScene.h"
#include "view3d/Camera3D.h"
#include "view3d/Scene3D.h"

namespace {

constexpr int kWidth = 662, kHeight = 574;

struct ResultFrame {
  DisplaySettings display;
  PickEngine engine;
  std::unique_ptr<Scene3D> scene;
  PlaneScene plane;
  Camera3D camera;
  std::size_t elements = 0;

  ResultFrame() {
    ModelReset::ClearRegistries();
    GridDB* grid = GridDB::Instance();
    grid->clientWidth = kWidth;
    grid->clientHeight = kHeight;
    grid->SetXZGrid(20, 6, 20, 6);
    grid->SetStoryGrid(78, 3, 3);
    QuickModelGeneration();
    grid->FitToClient(kWidth, kHeight);
    // A sway shape: x grows with the height.
    for (Node* n : NodeDB::Instance()->PrimeNodes()) {
      n->deformedX = n->X() + 0.01f * n->Y();
      n->deformedY = n->Y();
      n->deformedZ = n->Z();
    }
    for (LineElement* e : ElementDB::Instance()->GetLineElements()) {
      const Node* i = e->GetNodeI();
      const Node* j = e->GetNodeJ();
      e->curve.clear();
      if (e->Kind() == kBeamColumn)
        for (int k = 0; k <= 10; ++k) {
          const float t = k / 10.0f;
          const float bow = 0.05f * std::sin(3.14159f * t);
          e->curve.push_back({i->deformedX + t * (j->deformedX - i->deformedX) + bow,
                              i->deformedY + t * (j->deformedY - i->deformedY),
                              i->deformedZ + t * (j->deformedZ - i->deformedZ) + bow});
        }
      // Every tenth element yields at end i.
      if (e->serial % 10 == 0) {
        e->hingeResults[1] = 0.01;
        e->BuildHingeSymbols();
      }
      ++elements;
    }
    display.DisplayGrid = false;
    display.DisplayCoordinateRef = false;
    scene = std::make_unique<Scene3D>(display, engine);
    scene->modes.StructureMode = false;
    scene->modes.DeformedShapeMode = true;
    scene->modes.HingeMode = true;
    plane.display = &display;
    camera = InitialCamera(grid->scale);
    camera.RotationX = 20;
    camera.RotationY = 30;
  }

  void Matrices() const {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyPerspective(kWidth, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyCamera(camera, *GridDB::Instance());
  }
};

ResultFrame& Frame() {
  static std::unique_ptr<ResultFrame> frame = std::make_unique<ResultFrame>();
  return *frame;
}

void PerElement(benchmark::State& state, std::size_t elements) {
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["elements"] = static_cast<double>(elements);
}

// range(0): 0 line elements only, 1 with nodes (and labels off).
void BM_ResultShapes3D(benchmark::State& state) {
  ResultFrame& f = Frame();
  f.display.DisplayNode = state.range(0) == 1;
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    f.scene->DrawResultShapes();
    glFinish();
  }
  f.display.DisplayNode = true;
  PerElement(state, f.elements);
}

void BM_BareImmediateReference(benchmark::State& state) {
  ResultFrame& f = Frame();
  const auto elements = ElementDB::Instance()->GetLineElements();
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    for (const LineElement* e : elements) {
      glBegin(GL_LINE_STRIP);
      if (e->curve.size() == 11) {
        for (const Point3f& p : e->curve) glVertex3fv(p.data());
      } else {
        const Node* i = e->GetNodeI();
        const Node* j = e->GetNodeJ();
        glVertex3f(i->deformedX, i->deformedY, i->deformedZ);
        glVertex3f(j->deformedX, j->deformedY, j->deformedZ);
      }
      glEnd();
    }
    glFinish();
  }
  PerElement(state, f.elements);
}

void BM_PlasticHinges3D(benchmark::State& state) {
  ResultFrame& f = Frame();
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    f.scene->DrawPlasticHinges();
    glFinish();
  }
  PerElement(state, f.elements);
}

// One story plane (the 40th) of the plane view: result shapes, then hinge
// symbols.
void BM_PlaneResultShapesOneStory(benchmark::State& state) {
  ResultFrame& f = Frame();
  ElementDB::Instance()->SetView(kPlaneStory, 40);
  NodeDB::Instance()->SetView(kPlaneStory, 40);
  GridDB& grid = *GridDB::Instance();
  grid.FitView(kPlaneStory, kWidth, kHeight);
  f.plane.viewType = kPlaneStory;
  f.plane.hingeMode = true;
  std::size_t shown = 0;
  for (const auto& [key, list] : ElementDB::Instance()->ViewBeams()) shown += list.size();
  glDisable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(grid.viewLeft, grid.viewRight, grid.viewBottom, grid.viewTop, 0, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    f.plane.DrawResultShapes();
    f.plane.DrawPlasticHinges();
    glFinish();
  }
  PerElement(state, shown);
}

BENCHMARK(BM_ResultShapes3D)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareImmediateReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlasticHinges3D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaneResultShapesOneStory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGLBenchmarks(argc, argv, kWidth, kHeight); }
