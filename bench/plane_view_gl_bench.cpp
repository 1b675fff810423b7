// The plane view's drawing and picking on planes of 10 000 and 100 000
// line elements built through the element store's adders: a paint (the
// model's recorded batches replayed as the view does, from a display list
// and from client arrays, recorded anew, and drawn directly), one
// glDrawArrays(GL_LINES) of the same segments for comparison, a point pick,
// a window pick, and a crossing band over the whole view that selects every
// element (pick, merge into the selection, repaint). Runs under Xvfb.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editing/DisplaySettings.h"
#include "editing/PickSelection.h"
#include "editing/Selection.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "pick/PickedNames.h"
#include "plane/PlaneScene.h"

namespace {

constexpr int kWidth = 840;
constexpr int kHeight = 502;
constexpr float kSpacing = 10;

// An offscreen compatibility-profile context drawing into a framebuffer of
// the plane view's default client size.
struct Context {
  QOffscreenSurface surface;
  QOpenGLContext context;
  std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
  bool valid = false;
  Context() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    surface.setFormat(format);
    surface.create();
    context.setFormat(format);
    if (!context.create() || !context.makeCurrent(&surface)) return;
    framebuffer = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight);
    valid = framebuffer->isValid() && framebuffer->bind();
    glViewport(0, 0, kWidth, kHeight);
  }
};

// A plane of constant Z holding `count` beams: rows of beams end to end.
struct Plane {
  int count = 0;
  int columns = 0, rows = 0;
  DisplaySettings display;
  PickEngine pick;
  PlaneScene scene;
  Selection selection;
  std::vector<float> segments;

  void Build(int n) {
    if (count == n) return;
    ModelReset::ClearRegistries();
    GridDB::Instance()->SetXZGrid(6, 40, 4, 60);
    GridDB::Instance()->SetStoryGrid(4, 120, 80);
    count = n;
    columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    rows = (n + columns - 1) / columns;
    ElementDB& store = *ElementDB::Instance();
    store.SetView(kPlaneZ, 1);
    const float z = store.GetViewCoordinate();
    int made = 0;
    for (int r = 0; r < rows && made < n; ++r)
      for (int c = 0; c < columns && made < n; ++c, ++made)
        store.AddBeamColumnBeam(kPlaneZ, c * kSpacing, r * kSpacing, z, (c + 1) * kSpacing, r * kSpacing, z);
    store.SetView(kPlaneZ, 1);
    display.DisplayGrid = false;
    scene.display = &display;
    scene.pick = &pick;
    scene.viewType = kPlaneZ;
    segments.clear();
    for (const auto& [key, list] : store.ViewBeams())
      for (LineElement* e : list)
        segments.insert(segments.end(), {e->GetNodeI()->X(), e->GetNodeI()->Y(), e->GetNodeJ()->X(),
                                         e->GetNodeJ()->Y()});
  }

  // The whole plane fills the view.
  void Projection() const {
    glOrtho(-kSpacing, (columns + 1) * kSpacing, -kSpacing, (rows + 1) * kSpacing, 0, 1000);
  }
  void SetUpPaint() const {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Projection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  PickEngine::Pass Pass() {
    PickEngine::Pass pass;
    pass.projection = [this] { Projection(); };
    pass.model = [this] { scene.DrawModel(); };
    return pass;
  }
};

Context* context = nullptr;
Plane* plane = nullptr;

// A paint that replays the recorded model (the first paint, outside the
// timing, records it); counters: the primitives and texts recorded and the
// batches they replay in.
void Replay(benchmark::State& state, bool displayList) {
  plane->Build(static_cast<int>(state.range(0)));
  plane->SetUpPaint();
  plane->scene.recordStatic = true;
  plane->scene.staticScene.useDisplayList = displayList;
  plane->scene.staticScene.Invalidate();
  plane->scene.DrawModel();
  glFinish();
  const int recorded = plane->scene.staticScene.recordings;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    plane->scene.DrawModel();
    glFinish();
  }
  state.counters["recordings"] = plane->scene.staticScene.recordings - recorded;
  state.counters["primitives"] = static_cast<double>(plane->scene.staticScene.primitives);
  state.counters["batches"] = static_cast<double>(plane->scene.staticScene.batches);
  plane->scene.staticScene.useDisplayList = true;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Paint(benchmark::State& state) { Replay(state, true); }
void PaintFromArrays(benchmark::State& state) { Replay(state, false); }

// Recording the model anew, as after an edit, and replaying it once.
void PaintRecorded(benchmark::State& state) {
  plane->Build(static_cast<int>(state.range(0)));
  plane->SetUpPaint();
  plane->scene.recordStatic = true;
  for (auto _ : state) {
    plane->scene.staticScene.Invalidate();
    glClear(GL_COLOR_BUFFER_BIT);
    plane->scene.DrawModel();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The paint drawn directly, without the recording.
void PaintImmediate(benchmark::State& state) {
  plane->Build(static_cast<int>(state.range(0)));
  plane->SetUpPaint();
  plane->scene.recordStatic = false;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    plane->scene.DrawModel();
    glFinish();
  }
  plane->scene.recordStatic = true;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void DrawArraysOfTheSameSegments(benchmark::State& state) {
  plane->Build(static_cast<int>(state.range(0)));
  plane->SetUpPaint();
  const std::vector<float>& xy = plane->segments;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(xy.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PointPick(benchmark::State& state) {
  plane->Build(static_cast<int>(state.range(0)));
  const PickEngine::Pass pass = plane->Pass();
  for (auto _ : state) {
    plane->pick.PickAtPoint(kWidth / 2, kHeight / 2, 5, pass);
    benchmark::DoNotOptimize(plane->pick.PickNames.Count(kPickLineElement));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void WindowPick(benchmark::State& state) {
  plane->Build(static_cast<int>(state.range(0)));
  const PickEngine::Pass pass = plane->Pass();
  for (auto _ : state) {
    plane->pick.PickInsideWindow(400, 230, 440, 270, kWidth, kHeight, pass);
    benchmark::DoNotOptimize(plane->pick.PickNames.Count(kPickLineElement));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A crossing band over the whole view: every element is hit. The hit
// buffer overflows on this many records and the engine runs the pass again
// with room for all of them.
void CrossingBandSelectingAll(benchmark::State& state) {
  plane->Build(static_cast<int>(state.range(0)));
  const PickEngine::Pass pass = plane->Pass();
  std::size_t selected = 0;
  for (auto _ : state) {
    plane->selection.DeselectAll();
    plane->pick.PickInRectangle(kWidth, kHeight, 0, 0, pass);
    ApplyRubberBandSelection(plane->selection, ToPickedNames(plane->pick.PickNames));
    const std::vector<LineElement*>& list = plane->selection.whole.lineElements;
    plane->SetUpPaint();
    glClear(GL_COLOR_BUFFER_BIT);
    plane->scene.DrawModel();
    glFinish();
    selected = list.size();
  }
  if (selected != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not everything selected");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(Paint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintFromArrays)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintRecorded)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PaintImmediate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawArraysOfTheSameSegments)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PointPick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowPick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CrossingBandSelectingAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Context made;
  if (!made.valid) {
    std::fprintf(stderr, "no compatibility-profile OpenGL context (run under Xvfb)\n");
    return 1;
  }
  Plane built;
  context = &made;
  plane = &built;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
