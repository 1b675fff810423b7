// The 3D view's group display on quick-model frames of 10 230 line elements
// (10 × 10 bays, 30 stories) and 99 918 (20 × 20 bays, 78 stories), the
// elements dealt in turn to 10 shown force groups, in a 662 × 574
// compatibility-profile context under the view's perspective and camera
// (run under Xvfb). The reference is one glDrawArrays(GL_LINES) of the same
// segments; the colour map the group display rebuilds once per frame is
// timed on its own.
#include <GL/gl.h>

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "GLBenchMain.h"
#include "editing/DisplaySettings.h"
#include "editing/GroupColors.h"
#include "editing/QuickModel.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "pick/PickEngine.h"
#include "properties/AbsGroup.h"
#include "properties/ForceGpDB.h"
#include "view3d/Camera3D.h"
#include "view3d/Scene3D.h"

namespace {

// Three benchmarks share one GroupFrame, which FrameOf builds on demand and keeps until another
// size is asked for. Building it refills the global registries, so the grid read by Matrices
// belongs to the latest frame. Both drawing benchmarks clear, load the same matrices and end with
// glFinish, which leaves the way the lines are submitted as the difference between their times.
constexpr int kWidth = 662, kHeight = 574;
constexpr int kGroups = 10;

struct GroupFrame {
  DisplaySettings display;
  PickEngine engine;
  std::unique_ptr<Scene3D> scene;
  Camera3D camera;
  std::vector<AbsGroup*> shown;
  std::vector<float> segments;
  std::size_t elements = 0;

  GroupFrame(int bays, int stories) {
    ModelReset::ClearRegistries();
    GridDB* grid = GridDB::Instance();
    grid->clientWidth = kWidth;
    grid->clientHeight = kHeight;
    grid->SetXZGrid(bays, 6, bays, 6);
    grid->SetStoryGrid(stories, 3, 3);
    QuickModelGeneration();
    grid->FitToClient(kWidth, kHeight);
    for (int g = 1; g <= kGroups; ++g) shown.push_back(ForceGpDB::Instance()->GetGroup("G" + std::to_string(g)));
    AssignGroupColors(shown);
    for (LineElement* e : ElementDB::Instance()->GetLineElements()) {
      // The count before its increment picks the group: elements 0 and 10 both go to G1, element 9
      // to G10.
      shown[elements % kGroups]->AddLineElement(e);
      const Node* i = e->GetNodeI();
      const Node* j = e->GetNodeJ();
      segments.insert(segments.end(), {i->X(), i->Y(), i->Z(), j->X(), j->Y(), j->Z()});
      ++elements;
    }
    scene = std::make_unique<Scene3D>(display, engine);
    scene->modes.StructureMode = false;
    scene->modes.GroupMode = true;
    // The scene keeps the address of this member, so a GroupFrame must stay where it was built;
    // FrameOf holds it on the heap.
    scene->modes.ShownGroups = &shown;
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

// The library may call a benchmark several times while it settles the iteration count; the kept
// frame spares a rebuild on each call.
GroupFrame& FrameOf(int size) {
  static std::unique_ptr<GroupFrame> frame;
  static int built = 0;
  if (!frame || built != size) {
    // The old frame goes first, because the new one's constructor clears the registries its
    // element and group pointers came from.
    frame.reset();
    // The argument is only nominal: 10000 fails the strict test and gives 11·11·30 columns +
    // 2·11·10·30 beams = 10 230 elements.
    frame = size > 10000 ? std::make_unique<GroupFrame>(20, 78) : std::make_unique<GroupFrame>(10, 30);
    built = size;
  }
  return *frame;
}

void PerElement(benchmark::State& state, std::size_t elements) {
  // Elements times iterations over time, inverted to time per element: 10 ms an iteration over 10
  // 230 elements gives about 978 ns.
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["elements"] = static_cast<double>(elements);
}

void BM_GroupFrame(benchmark::State& state) {
  GroupFrame& f = FrameOf(static_cast<int>(state.range(0)));
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    f.scene->DrawScene();
    // Waits for the drawing to end; without it the loop could time little more than the queuing of
    // commands.
    glFinish();
  }
  PerElement(state, f.elements);
}

void BM_DrawArraysReference(benchmark::State& state) {
  GroupFrame& f = FrameOf(static_cast<int>(state.range(0)));
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.Matrices();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, f.segments.data());
    // Six floats an element make two vertices: 61 380 floats give 20 460 vertices for 10 230
    // lines.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(f.segments.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
    glFinish();
  }
  PerElement(state, f.elements);
}

void BM_ColourMap(benchmark::State& state) {
  GroupFrame& f = FrameOf(static_cast<int>(state.range(0)));
  // Kept between builds, as the 3D view keeps its map between paints.
  GroupColorMap map;
  for (auto _ : state) {
    map.Build(f.shown);
    benchmark::DoNotOptimize(map.Empty());
  }
  PerElement(state, f.elements);
}

// Sizes alternate across the registrations, so in a full run each switch rebuilds the frame,
// before the timed loop starts.
BENCHMARK(BM_GroupFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawArraysReference)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourMap)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGLBenchmarks(argc, argv, kWidth, kHeight); }
