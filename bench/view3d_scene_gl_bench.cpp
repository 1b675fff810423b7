// The 3D view's frame and point pick on quick-model frames of 10 230 line
// elements (10 × 10 bays, 30 stories) and 99 918 (20 × 20 bays, 78
// stories), each element of a rectangular section, in a 662 × 574 compatibility-profile context under the view's
// own perspective and camera (run under Xvfb). With section solids off the
// frame is drawn in immediate mode and the reference is one
// glDrawArrays(GL_LINES) of the same segments from a vertex array. With the
// default display settings (section solids on) the frame is the recorded
// model replayed (and, for comparison, drawn in immediate mode), against
// the reference of the same geometry from one vertex array: the solids'
// lit faces and the segments, one glDrawArrays each. Frame and pick times
// per element should not grow with the model.
#include <GL/gl.h>

#include <benchmark/benchmark.h>
#include <array>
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
#include "plane/PlaneScene.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweight.h"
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

  // The solids' faces (x, y, z, normal x, y, z per corner) and colour.
  std::vector<float> faces;
  std::array<float, 3> faceColour{1, 1, 1};

  Frame3D(int bays, int stories) {
    ModelReset::ClearRegistries();
    GridDB* grid = GridDB::Instance();
    grid->clientWidth = kWidth;
    grid->clientHeight = kHeight;
    grid->SetXZGrid(bays, 6, bays, 6);
    grid->SetStoryGrid(stories, 3, 3);
    QuickModelGeneration();
    grid->FitToClient(kWidth, kHeight);
    // Every element a rectangular section of 0.5 × 0.3, so that the
    // default settings draw its solid (four faces).
    static RectSectionFlyweight rectangle("R", 0.5, 0.3);
    for (LineElement* e : ElementDB::Instance()->GetLineElements()) e->SetSection(&rectangle);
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
      const SectionFlyweight* section = e->GetSection();
      if (!section) continue;
      faceColour = {section->Color[0], section->Color[1], section->Color[2]};
      for (const auto& q : PlaneScene::SweptQuads(*e, *section)) {
        const auto n = Scene3D::QuadNormal(q[0], q[1], q[2]);
        for (const auto& p : q) faces.insert(faces.end(), {p[0], p[1], p[2], n[0], n[1], n[2]});
      }
    }
  }

  // The view's lighting, as its paint sets it before the camera.
  static void Lighting() { ApplyViewLighting(); }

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
  f.display.DisplayCrossSection = false;
  f.scene->recordStatic = false;
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    f.scene->DrawScene();
    glFinish();
  }
  f.scene->recordStatic = true;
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

// The default display settings: section solids on.
void DefaultSettings(Frame3D& f) { f.display = DisplaySettings(); }

void BM_FrameDefaultReplayed(benchmark::State& state) {
  Frame3D& f = FrameOf(static_cast<int>(state.range(0)));
  DefaultSettings(f);
  glEnable(GL_DEPTH_TEST);
  f.scene->recordStatic = true;
  // The first paint records; the timed ones replay.
  f.Matrices();
  f.scene->DrawScene();
  const int recordingsBefore = f.scene->staticScene.recordings;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    Frame3D::Lighting();
    f.scene->DrawScene();
    glFinish();
  }
  PerElement(state, f.elements);
  state.counters["recordings"] = f.scene->staticScene.recordings - recordingsBefore;
}

void BM_FrameDefaultImmediate(benchmark::State& state) {
  Frame3D& f = FrameOf(static_cast<int>(state.range(0)));
  DefaultSettings(f);
  glEnable(GL_DEPTH_TEST);
  f.scene->recordStatic = false;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    Frame3D::Lighting();
    f.scene->DrawScene();
    glFinish();
  }
  f.scene->recordStatic = true;
  PerElement(state, f.elements);
}

// Recording the model anew, as after an edit, and replaying it once.
void BM_FrameDefaultRecorded(benchmark::State& state) {
  Frame3D& f = FrameOf(static_cast<int>(state.range(0)));
  DefaultSettings(f);
  glEnable(GL_DEPTH_TEST);
  f.scene->recordStatic = true;
  for (auto _ : state) {
    f.scene->staticScene.Invalidate();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    Frame3D::Lighting();
    f.scene->DrawScene();
    glFinish();
  }
  PerElement(state, f.elements);
}

// The same geometry from one vertex array: the solids' lit faces, then the
// segments.
void BM_DrawArraysSolidsReference(benchmark::State& state) {
  Frame3D& f = FrameOf(static_cast<int>(state.range(0)));
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    Frame3D::Lighting();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glColor4f(f.faceColour[0], f.faceColour[1], f.faceColour[2], 1);
    glEnable(GL_LIGHTING);
    glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), f.faces.data());
    glNormalPointer(GL_FLOAT, 6 * sizeof(float), f.faces.data() + 3);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(f.faces.size() / 6));
    glDisable(GL_LIGHTING);
    glDisableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, f.segments.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(f.segments.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
    glFinish();
  }
  PerElement(state, f.elements);
  state.counters["faces"] = static_cast<double>(f.faces.size() / 24);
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
BENCHMARK(BM_FrameDefaultReplayed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDefaultImmediate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDefaultRecorded)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DrawArraysSolidsReference)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointPick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGLBenchmarks(argc, argv, kWidth, kHeight); }
