// Dividing and merging line elements on big models: divide every column of
// a large plan into four pieces, and merge a long run of collinear beams
// selected in shuffled order, each also with element loads on every element
// (a uniform load on each, a point load on every hundredth), where the
// actions first list the loads they cannot carry over and then carry the
// others to the new elements. Reports the time per element; all should stay
// flat as the model grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "model/Tolerances.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PointElementLoad.h"
#include "properties/UniformElementLoad.h"

namespace {

void ResetModel() {
  ModelReset::ClearRegistries();
  GridDB* grid = GridDB::Instance();
  grid->SetXZGrid(10, 5, 10, 5);
  grid->SetStoryGrid(2, 3, 3);
  grid->scale = 0.005;
  Tolerances::Reset(grid->scale);
  ElementDB::Instance()->SetView(kPlaneStory, 2);
}

LineElement* Make(float x1, float y1, float z1, float x2, float y2, float z2) {
  NodeDB* nodes = NodeDB::Instance();
  auto* e = new LineElement(kBeamColumn, nodes->FindOrAddNodeAt(x1, y1, z1),
                            nodes->FindOrAddNodeAt(x2, y2, z2));
  ElementDB::Instance()->AddLineElement(e);
  return e;
}

// A uniform load of 20 in `direction` in the case DL, and on every
// hundredth element (by `k`) a point load of 30 at a third of its length.
void LoadElement(LineElement* e, int k, const char* direction) {
  auto* load = new CompositeElementLoad("DL");
  auto* uniform = new UniformElementLoad("DL");
  uniform->direction = direction;
  uniform->value = 20;
  load->AddLoad(uniform);
  if (k % 100 == 0) {
    auto* point = new PointElementLoad("DL");
    point->direction = direction;
    point->value = 30;
    point->position = 1.0f / 3;
    load->AddLoad(point);
  }
  e->AddElementLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), load);
}

void Settle() {
  delete ElementDB::Instance()->CreateMemento();
  delete NodeDB::Instance()->CreateMemento();
}

void BM_DivideColumns(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool loaded = state.range(1) != 0;
  const int side = static_cast<int>(std::ceil(std::sqrt(count)));
  for (auto _ : state) {
    state.PauseTiming();
    ResetModel();
    std::vector<LineElement*> columns;
    for (int k = 0; k < count; ++k) {
      const float x = 5.0f * static_cast<float>(k % side);
      const float z = 5.0f * static_cast<float>(k / side);
      columns.push_back(Make(x, 0, z, x, 3, z));
      if (loaded) LoadElement(columns.back(), k, "LOAD_DIR_GX");
    }
    Settle();
    state.ResumeTiming();
    if (loaded) benchmark::DoNotOptimize(ElementDB::Instance()->UncarriedLoadsOfDivision(columns, 4, 1.5f));
    ElementDB::Instance()->DivideLineElements(columns, 4, 1.5f);
  }
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_DivideColumns)
    ->ArgsProduct({{1000, 10000, 40000}, {0, 1}})
    ->ArgNames({"columns", "loaded"})
    ->Unit(benchmark::kMillisecond);

void BM_MergeShuffledRun(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool loaded = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetModel();
    std::vector<LineElement*> run;
    for (int k = 0; k < count; ++k) {
      run.push_back(Make(static_cast<float>(k), 3, 0, static_cast<float>(k + 1), 3, 0));
      if (loaded) LoadElement(run.back(), k, "GRAVITY");
    }
    std::shuffle(run.begin(), run.end(), std::mt19937(7));
    Settle();
    state.ResumeTiming();
    if (loaded) benchmark::DoNotOptimize(ElementDB::Instance()->UncarriedLoadsOfMerge(run));
    ElementDB::Instance()->MergeLineElements(run);
  }
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_MergeShuffledRun)
    ->ArgsProduct({{1000, 10000, 40000}, {0, 1}})
    ->ArgNames({"elements", "loaded"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
