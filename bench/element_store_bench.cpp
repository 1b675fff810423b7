// Element store on big buildings: adding beams and columns through the
// drawing adders, spread over story planes and planes of constant X and Z so
// that no per-view key holds more than 100 elements. The views are not
// rebuilt and no change record is taken between adds, so the cost per element
// must not grow with the size of the model. Reports the time per element.
#include <benchmark/benchmark.h>

#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "model/Tolerances.h"

namespace {

constexpr int kPerKey = 100;     // elements filed under one key of a per-view map
constexpr float kGroupStep = 1000;  // coordinate distance between two groups

void ResetModel() {
  ModelReset::ClearRegistries();
  GridDB* grid = GridDB::Instance();
  grid->SetXZGrid(10, 5, 10, 5);
  grid->SetStoryGrid(10, 3, 3);
  grid->scale = 0.01;
  Tolerances::Reset(grid->scale);
}

// Adds `count` elements in groups of kPerKey. Each group lies in its own
// plane, far from every other group, and fills one key of one map:
//   0: beams along X in a story plane      (viewBeams key z)
//   1: beams along Z in a plane of const X  (viewBeams key y)
//   2: columns in a plane of constant Z    (viewColumns key x)
//   3: columns in a plane of constant X    (viewColumns key z)
// The node store is told the plane kind of each group (as setting the view
// would, without rebuilding its tables), so that it finds the shared end
// nodes.
void AddElements(int count) {
  ElementDB* db = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
  for (int k = 0; k < count; ++k) {
    const int group = k / kPerKey;
    const float i = static_cast<float>(k % kPerKey);
    const float b = kGroupStep * static_cast<float>(group);
    switch (group % 4) {
      case 0:
        nodes->viewType = kPlaneStory;
        db->AddBeamColumnBeam(kPlaneStory, b + i, b, b, b + i + 1, b, b);
        break;
      case 1:
        nodes->viewType = kPlaneX;
        db->AddBeamColumnBeam(kPlaneX, b, b, b + i, b, b, b + i + 1);
        break;
      case 2:
        nodes->viewType = kPlaneZ;
        db->AddBeamColumnColumn(kPlaneZ, b, b + i, b, b, b + i + 1, b);
        break;
      default:
        nodes->viewType = kPlaneX;
        db->AddBeamColumnColumn(kPlaneX, b, b + i, b, b, b + i + 1, b);
        break;
    }
  }
}

void BM_AddBeamsAndColumns(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ResetModel();
    state.ResumeTiming();

    AddElements(count);

    state.PauseTiming();
    if (ElementDB::Instance()->GetElementCount() != count)
      state.SkipWithError("wrong element count");
    state.ResumeTiming();
  }
  ResetModel();  // outside the timed loop
  state.SetItemsProcessed(state.iterations() * count);
  // Seconds per element, shown with an SI prefix ("1.2u" is 1.2 us).
  state.counters["time_per_element"] = benchmark::Counter(
      static_cast<double>(count) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_AddBeamsAndColumns)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
