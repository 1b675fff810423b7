// The 3D view's frame and point pick on quick-model frames of 10 230 line
// elements (10 × 10 bays, 30 stories) and 99 918 (20 × 20 bays, 78
// stories), drawn with the default display settings (section solids off)
// in a 662 × 574 compatibility-profile context under the view's own
// perspective and camera (run under Xvfb). The reference is one
// glDrawArrays(GL_LINES) of the same segments from a vertex array; frame
// and pick times per element should not grow with the model.
#include <GL/gl.h>

#include <benchmark/benchmark.h>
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
#include "pick/PickEngine.h"
#include "view3d/Camera3D.h"
#include "view3d/Scene3D.h"

namespace {

constexpr int kWidth = 662, kHeight = 574;

struct Frame3D {
  DisplaySettings display;
  PickEngine engine;
  std::unique_ptr<Scene3D> scene;
  Camera3D camera;
  std::vector<float> segments;
  std::size_t elements = 0;

  Frame3D(int bays, int stories) {
    ModelReset::ClearRegistries();
    GridDB* grid = GridDB::Instance();
    grid->clientWidth = kWidth;
    grid->clientHeight = kHeight;
    grid->SetXZGrid(bays, 6, bays, 6);
    grid->SetStoryGrid(stories, 3, 3);
    QuickModelGeneration();
    grid->FitToClient(kWidth, kHeight);
    display.DisplayCrossSection = false;
    scene = std::make_unique<Scene3D>(display, engine);
    camera = InitialCamera(grid->scale);
    camera.RotationX = 20;
    camera.RotationY = 30;
    for (const LineElement* e : ElementDB::Instance()->GetLineElements()) {
      const Node* i = e->GetNodeI();
      const Node* j = e->GetNodeJ();
      segments.insert(segments.end(), {i->X(), i->Y(), i->Z(), j->X(), j->Y(), j->Z()});
      ++elements;
    }
  }

  void Matrices() const {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyPerspective(kWidth, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyCamera(camera, *GridDB::Instance());
  }

  PickEngine::Pass Pass() {
    PickEngine::Pass pass;
    pass.projection = [] { ApplyPerspective(kWidth, kHeight); };
    pass.modelview = [this] { ApplyCamera(camera, *GridDB::Instance()); };
    pass.model = [this] { scene->DrawScene(); };
    return pass;
  }
};

Frame3D& FrameOf(int size) {
  static std::unique_ptr<Frame3D> frame;
  static int built = 0;
  if (!frame || built != size) {
    frame.reset();
    frame = size > 10000 ? std::make_unique<Frame3D>(20, 78) : std::make_unique<Frame3D>(10, 30);
    built = size;
  }
  return *frame;
}

void PerElement(benchmark::State& state, std::size_t elements) {
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["elements"] = static_cast<double>(elements);
}

void BM_Frame(benchmark::State& state) {
  Frame3D& f = FrameOf(static_cast<int>(state.range(0)));
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    f.scene->DrawScene();
    glFinish();
  }
  PerElement(state, f.elements);
}

void BM_DrawArraysReference(benchmark::State& state) {
  Frame3D& f = FrameOf(static_cast<int>(state.range(0)));
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, f.segments.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(f.segments.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
    glFinish();
  }
  PerElement(state, f.elements);
}

void BM_PointPick(benchmark::State& state) {
  Frame3D& f = FrameOf(static_cast<int>(state.range(0)));
  const PickEngine::Pass pass = f.Pass();
  for (auto _ : state) {
    f.engine.PickAtPoint(kWidth / 2, kHeight / 2, 5, pass);
    benchmark::DoNotOptimize(f.engine.PickNames.NameLimit());
  }
  PerElement(state, f.elements);
  state.counters["reruns"] = f.engine.passesRerun;
  state.counters["picked"] = static_cast<double>(f.engine.PickNames.Count(kPickLineElement));
}

BENCHMARK(BM_Frame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawArraysReference)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointPick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGLBenchmarks(argc, argv, kWidth, kHeight); }
