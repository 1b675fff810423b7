// Dividing and merging line elements on big models: divide every column of
// a large plan into four pieces, and merge a long run of collinear beams
// selected in shuffled order. Reports the time per element; both should
// stay flat as the model grows.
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

void Settle() {
  delete ElementDB::Instance()->CreateMemento();
  delete NodeDB::Instance()->CreateMemento();
}

void BM_DivideColumns(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(count)));
  for (auto _ : state) {
    state.PauseTiming();
    ResetModel();
    std::vector<LineElement*> columns;
    for (int k = 0; k < count; ++k) {
      const float x = 5.0f * static_cast<float>(k % side);
      const float z = 5.0f * static_cast<float>(k / side);
      columns.push_back(Make(x, 0, z, x, 3, z));
    }
    Settle();
    state.ResumeTiming();
    ElementDB::Instance()->DivideLineElements(columns, 4, 1.5f);
  }
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_DivideColumns)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_MergeShuffledRun(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ResetModel();
    std::vector<LineElement*> run;
    for (int k = 0; k < count; ++k)
      run.push_back(Make(static_cast<float>(k), 3, 0, static_cast<float>(k + 1), 3, 0));
    std::shuffle(run.begin(), run.end(), std::mt19937(7));
    Settle();
    state.ResumeTiming();
    ElementDB::Instance()->MergeLineElements(run);
  }
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_MergeShuffledRun)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
