// The plane view's model pass with its objects on planes of 10 000 and
// 100 000 beams (rows of beams end to end in a plane of constant Z): the
// nodes at the element ends, supports on every tenth node, a uniform load on
// every element, everything selected. Measured: a paint, a point pick in
// the middle of the view, and one glDrawArrays(GL_LINES) of the beams'
// segments for comparison. The counter "per_element" is the time per
// element. Runs under Xvfb.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "GLBenchMain.h"
#include "editing/DisplaySettings.h"
#include "editing/Selection.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "pick/PickEngine.h"
#include "plane/PlaneScene.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/UniformElementLoad.h"

namespace {

// Times painting and picking a plane of beams that carries supports, loads and a full selection,
// next to a bare array draw of the same lines. LoadedPlane::Build fills the global model stores
// and then wires the scene to its own display settings, pick engine and selection; each case calls
// it before its timed loop. The paint cases load their matrices through SetUpPaint, while the pick
// case gives the engine the same projection through Pass. main must set the plane pointer before
// the benchmarks run.
constexpr int kWidth = 840;
constexpr int kHeight = 502;
constexpr float kSpacing = 10;

// The scene keeps pointers to sibling members and Pass captures this, so the object must not be
// copied or moved once built.
struct LoadedPlane {
  int count = 0;
  int columns = 0, rows = 0;
  DisplaySettings display;
  PickEngine pick;
  PlaneScene scene;
  Selection selection;
  std::vector<float> segments;

  void Build(int n) {
    // The library may call a case several times to settle its iteration count; those calls return
    // here. One model exists at a time, so going from 10000 to 100000 and back rebuilds it each
    // time.
    if (count == n) return;
    // Empties the selection while the old model still stands, since it holds raw pointers to
    // elements and nodes.
    selection.DeselectAll();
    ModelReset::ClearRegistries();
    GridDB& grid = *GridDB::Instance();
    grid.SetXZGrid(6, 40, 4, 60);
    grid.SetStoryGrid(4, 120, 80);
    count = n;
    columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    // Division rounded up: 100000 beams give 317 columns and 316 rows, the last row holding the
    // remaining 145.
    rows = (n + columns - 1) / columns;
    ElementDB& store = *ElementDB::Instance();
    NodeDB& nodes = *NodeDB::Instance();
    store.SetView(kPlaneZ, 1);
    nodes.SetView(kPlaneZ, 1);
    // Read after SetView, because the beams must lie at the coordinate of the plane being viewed.
    const float z = store.GetViewCoordinate();
    int made = 0;
    // Both loops also stop at n, which leaves the last row short when n does not fill the
    // rectangle.
    for (int r = 0; r < rows && made < n; ++r)
      for (int c = 0; c < columns && made < n; ++c, ++made)
        store.AddBeamColumnBeam(kPlaneZ, c * kSpacing, r * kSpacing, z, (c + 1) * kSpacing, r * kSpacing, z);

    // Every tenth node fixed.
    std::vector<Node*> all = nodes.GetPrimaryNodes();
    for (std::size_t k = 0; k < all.size(); k += 10) {
      all[k]->dofCodes = {kRestrainedDof, kRestrainedDof, kRestrainedDof,
                          kRestrainedDof, kRestrainedDof, kRestrainedDof};
      all[k]->UpdateSupportSymbol();
    }
    // A uniform downward load on every element; the view's scale makes the
    // arrows 50 pixels long.
    LoadCaseFactory::Instance()->AddLoadCase("DL");
    LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
    const std::vector<LineElement*> elements = store.GetLineElements();
    for (LineElement* e : elements) {
      // Every element gets its own pair of load objects, the uniform part inside the composite;
      // Build keeps no pointer to either.
      auto* part = new UniformElementLoad("DL");
      part->direction = "GRAVITY";
      part->value = 1;
      auto* load = new CompositeElementLoad("DL");
      load->AddLoad(part);
      e->AddElementLoad(dl, load);
    }
    // World units per pixel across the view, matching the width in Projection: for 100 columns,
    // 1020 units over 840 pixels, about 1.21.
    grid.scale = static_cast<double>((columns + 2) * kSpacing) / kWidth;
    store.SetDisplayedElementLoad("DL");

    store.SetView(kPlaneZ, 1);
    nodes.SetView(kPlaneZ, 1);
    // The selection is filled directly, without a pick, and the plane's part is brought up to date
    // from it afterwards.
    selection.whole.lineElements = elements;
    selection.whole.nodes = all;
    selection.UpdatePlaneSelection();

    display.DisplayGrid = false;
    display.DisplayNode = true;
    display.DisplayBoundaryCondition = true;
    display.DisplayElementLoad = true;
    display.DisplayNodalLoad = false;
    display.DisplayLoadTag = false;
    scene.display = &display;
    scene.pick = &pick;
    scene.selection = &selection;
    scene.viewType = kPlaneZ;
    segments.clear();
    // Four floats a beam, x and y of both ends with Z left out, so 10000 beams give 40000 floats.
    for (const auto& [key, list] : store.ViewBeams())
      for (LineElement* e : list)
        segments.insert(segments.end(), {e->GetNodeI()->X(), e->GetNodeI()->Y(), e->GetNodeJ()->X(),
                                         e->GetNodeJ()->Y()});
  }

  // The whole plane fills the view.
  void Projection() const {
    // One spacing of margin on each side. glOrtho multiplies the current matrix, so a caller that
    // wants this projection alone loads the identity first, as SetUpPaint does.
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

LoadedPlane* plane = nullptr;

void PerElement(benchmark::State& state) {
  // Comes out in seconds per element: 100000 elements in 50 ms make 5e-7, printed as 500n.
  state.counters["per_element"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void PaintWithObjects(benchmark::State& state) {
  plane->Build(static_cast<int>(state.range(0)));
  plane->SetUpPaint();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    plane->scene.DrawModel();
    glFinish();
  }
  // Without supports the time would lack part of the work it is meant to cover, so the case is
  // reported as an error.
  if (plane->scene.SupportedNodes.empty()) state.SkipWithError("no supports drawn");
  PerElement(state);
}

void BareDrawArrays(benchmark::State& state) {
  plane->Build(static_cast<int>(state.range(0)));
  plane->SetUpPaint();
  const std::vector<float>& xy = plane->segments;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    // GL keeps this address and reads the floats at the draw call, so the vector must not change
    // before then. The missing Z becomes 0, which lies on the near plane of Projection and is
    // still drawn.
    glVertexPointer(2, GL_FLOAT, 0, xy.data());
    // Two floats make a vertex and two vertices a line.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(xy.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
    glFinish();
  }
  PerElement(state);
}

void PointPickWithObjects(benchmark::State& state) {
  plane->Build(static_cast<int>(state.range(0)));
  // The pass refers to plane and calls DrawModel anew for each run, so it can be made once,
  // outside the timing.
  const PickEngine::Pass pass = plane->Pass();
  for (auto _ : state) {
    plane->pick.PickAtPoint(kWidth / 2, kHeight / 2, 5, pass);
    benchmark::DoNotOptimize(plane->pick.PickNames.Count(kPickLineElement));
  }
  PerElement(state);
}

BENCHMARK(PaintWithObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareDrawArrays)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PointPickWithObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Lives in main until RunGLBenchmarks has returned, so the plane pointer stays valid for every
  // case.
  LoadedPlane built;
  plane = &built;
  return RunGLBenchmarks(argc, argv, kWidth, kHeight);
}
