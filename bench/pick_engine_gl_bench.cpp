// Picking cost of the shared pick engine on passes of many named segments,
// in a compatibility-profile context on an offscreen surface (run under
// Xvfb): a paint-like pass that draws every segment, a point pick that
// skips the segments outside its region, and a crossing band that takes
// every segment.
#include <GL/gl.h>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pick/PickEngine.h"

namespace {

// Times passes over a lattice of short named lines, drawn with immediate-mode GL into an offscreen
// framebuffer. SceneOf builds one Scene per size and keeps it; its model callback names a segment,
// asks the engine whether to skip it and otherwise draws it. The paint case calls that callback
// directly, while the two pick cases hand the whole pass to the engine and read PickNames
// afterwards. main makes the context current before the cases run. The view spans 1000 units over
// 1000 pixels, so one unit is one pixel.
constexpr int kWidth = 1000, kHeight = 1000;

struct Segment {
  float x1, y1, x2, y2;
  std::string tag;
};

// Segments on a square lattice filling the view, each a short diagonal.
std::vector<Segment> Lattice(int count) {
  std::vector<Segment> segments;
  // The smallest side whose square reaches count: 100 for 10000 (step 10), but 317 for 100000,
  // since 316 squared is 99856. The step is then about 3.15 and the top of the lattice stays
  // partly empty.
  int side = 1;
  while (side * side < count) ++side;
  const float step = static_cast<float>(kWidth) / side;
  for (int k = 0; k < count; ++k) {
    const float x = (k % side) * step, y = (k / side) * step;
    // The factor 0.8 leaves a gap to the next cell, so no two segments touch.
    segments.push_back({x, y, x + 0.8f * step, y + 0.8f * step, "E" + std::to_string(k + 1)});
  }
  return segments;
}

// The model callback captures this, so a Scene must stay at its address; SceneOf holds it behind a
// pointer.
struct Scene {
  PickEngine engine;
  std::vector<Segment> segments;
  PickEngine::Pass pass;

  explicit Scene(int count) : segments(Lattice(count)) {
    pass.projection = [] { glOrtho(0, kWidth, 0, kHeight, -1, 1); };
    pass.modelview = [] {};
    pass.model = [this] {
      engine.BeginModelPass();
      for (const Segment& s : segments) {
        engine.NameObject(kPickLineElement, s.tag);
        const float points[6] = {s.x1, s.y1, 0, s.x2, s.y2, 0};
        // The name is set before this test, so a skipped segment still pays for its naming and the
        // test and saves just the drawing.
        if (engine.OutsidePickRegion(points, 2)) continue;
        glBegin(GL_LINES);
        glVertex2f(s.x1, s.y1);
        glVertex2f(s.x2, s.y2);
        glEnd();
      }
      engine.EndNamedObjects();
    };
  }
};

Scene& SceneOf(int count) {
  static std::unique_ptr<Scene> scenes[2];
  // Both benchmark sizes stay built side by side: 10000 uses slot 0 and 100000 slot 1. Another
  // size replaces the scene in its slot, which ends references handed out for it.
  std::unique_ptr<Scene>& scene = scenes[count > 10000 ? 1 : 0];
  if (!scene || static_cast<int>(scene->segments.size()) != count) scene = std::make_unique<Scene>(count);
  return *scene;
}

void Project() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void BM_FullPass(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<int>(state.range(0)));
  Project();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    scene.pass.model();
    // Waits until the drawing is done, so an iteration is charged for its own queued commands.
    glFinish();
  }
  // Inverting the rate gives seconds per segment: 10000 segments in a 2 ms pass make 2e-7, printed
  // as 200n.
  state.counters["ns_per_segment"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

void BM_PointPick(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<int>(state.range(0)));
  Project();
  for (auto _ : state) {
    scene.engine.PickAtPoint(kWidth / 2, kHeight / 2, 5, scene.pass);
    benchmark::DoNotOptimize(scene.engine.PickNames.NameLimit());
  }
  state.counters["ns_per_segment"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

void BM_CrossingBandTakingAll(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<int>(state.range(0)));
  Project();
  std::size_t picked = 0;
  for (auto _ : state) {
    scene.engine.PickInRectangle(0, 0, kWidth, kHeight, scene.pass);
    picked = scene.engine.PickNames.Count(kPickLineElement);
  }
  // Checked after the timing, on the last iteration's picks; a band that missed segments would
  // otherwise pass for a fast one.
  if (picked != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not every segment picked");
  state.counters["ns_per_segment"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

BENCHMARK(BM_FullPass)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointPick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingBandTakingAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  // Has to come before the context is constructed, as the context is given no format of its own.
  QSurfaceFormat::setDefaultFormat(format);
  QGuiApplication app(argc, argv);
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!context.create() || !context.makeCurrent(&surface)) {
    std::fprintf(stderr, "no OpenGL context: run under Xvfb\n");
    return 1;
  }
  // Needs the current context, and being declared after it, is destroyed while the context still
  // exists.
  QOpenGLFramebufferObject framebuffer(kWidth, kHeight);
  framebuffer.bind();
  glViewport(0, 0, kWidth, kHeight);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
