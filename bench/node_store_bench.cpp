// Node store on big buildings: find-or-create of nodes by coordinate in story
// planes (a 100 x 100 plan per story, so at most 100 nodes share a key) and
// lookup by name. Reports the time per node and the heap bytes per node.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "model/GridDB.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "model/NodeNameTable.h"
#include "model/Tolerances.h"

namespace {

constexpr int kPlan = 100;  // nodes per row and per column of a story plan
constexpr float kSpacing = 5;
constexpr float kStoryHeight = 3;

size_t HeapInUse() { return mallinfo2().uordblks; }

void ResetModel(int stories) {
  ModelReset::ClearRegistries();
  GridDB* grid = GridDB::Instance();
  grid->SetXZGrid(kPlan - 1, kSpacing, kPlan - 1, kSpacing);
  grid->SetStoryGrid(stories, kStoryHeight, kStoryHeight);
  grid->scale = 1.0;
  Tolerances::Reset(grid->scale);
}

// Creates `count` nodes story by story; every story plane is made current
// first, as the plane view does.
void CreateNodes(int count) {
  NodeDB* db = NodeDB::Instance();
  const int perStory = kPlan * kPlan;
  const int stories = (count + perStory - 1) / perStory;
  int made = 0;
  for (int s = 0; s < stories && made < count; ++s) {
    db->SetView(kPlaneStory, s + 2);  // level 0 is the ground line
    const float y = kStoryHeight * static_cast<float>(s + 1);
    for (int i = 0; i < kPlan && made < count; ++i)
      for (int k = 0; k < kPlan && made < count; ++k, ++made)
        benchmark::DoNotOptimize(db->AddNode(kSpacing * i, y, kSpacing * k));
  }
}

int StoriesFor(int count) { return (count + kPlan * kPlan - 1) / (kPlan * kPlan); }

void BM_CreateNodesInStoryPlanes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double bytesPerNode = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetModel(StoriesFor(count));
    const size_t before = HeapInUse();
    state.ResumeTiming();

    CreateNodes(count);

    state.PauseTiming();
    bytesPerNode = static_cast<double>(HeapInUse() - before) / count;
    if (NodeDB::Instance()->GetNodeCount() != count) state.SkipWithError("wrong node count");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_node"] = benchmark::Counter(
      static_cast<double>(count) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_node"] = bytesPerNode;
}

void BM_FindNodesByName(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ResetModel(StoriesFor(count));
  CreateNodes(count);
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 1; i <= count; ++i) names.push_back("N" + std::to_string(i));
  NodeDB* db = NodeDB::Instance();
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(db->FindNode(name));
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_node"] = benchmark::Counter(
      static_cast<double>(count) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The name table alone, with `count` names "N" + number whose numbers lie
// `spread` apart (1 for a dense model, 4096 for numbers one page apart):
// making every entry, then looking every name up. Reports the heap bytes
// per name and the time per lookup.
void BM_NameTableBySpread(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int spread = static_cast<int>(state.range(1));
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) names.push_back("N" + std::to_string(1 + static_cast<long long>(i) * spread));
  NodeNameTable table;
  const size_t before = HeapInUse();
  for (const std::string& name : names) ++table.Get(name).owners;
  const double bytesPerName = static_cast<double>(HeapInUse() - before) / count;
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(table.Find(name));
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_lookup"] = benchmark::Counter(
      static_cast<double>(count) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_name"] = bytesPerName;
}

}  // namespace

BENCHMARK(BM_NameTableBySpread)
    ->Args({100000, 1})->Args({1000000, 1})->Args({20000, 4096})->Args({20000, 64})->Args({100000, 7})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateNodesInStoryPlanes)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindNodesByName)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
