// Material and section registries on big models: adding N definitions and
// finding them by tag through the registries' index, against a scan of the
// registry's list (what a lookup without an index would cost).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/ModelReset.h"
#include "properties/ElasticFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"

namespace {

// Numbers run from 0, so Tags("M", 3) gives M0, M1, M2. The tags are distinct, so each lookup has
// one definition to find.
std::vector<std::string> Tags(const char* prefix, int count) {
  std::vector<std::string> tags;
  tags.reserve(count);
  for (int i = 0; i < count; ++i) tags.push_back(prefix + std::to_string(i));
  return tags;
}

// The tags in a fixed random order, so that lookups do not follow the list.
std::vector<std::string> Shuffled(std::vector<std::string> tags) {
  // The constant seed repeats the same order on every run with one standard library. Another
  // library may shuffle differently, since the standard fixes mt19937's output but not how
  // std::shuffle uses it.
  std::mt19937 rng(7);
  std::shuffle(tags.begin(), tags.end(), rng);
  return tags;
}

void FillMaterials(const std::vector<std::string>& tags) {
  MaterialFlyweightFactory* f = MaterialFlyweightFactory::Instance();
  // The new object is handed over as a raw pointer and not kept here. Only the tag differs between
  // materials. Callers clear the registries first, otherwise a second fill would offer the same
  // tags again.
  for (const std::string& tag : tags) f->AddMaterial(new ElasticFlyweight(tag, 2.04e6, 0.3));
}

void FillSections(const std::vector<std::string>& tags) {
  SectionFlyweightFactory* f = SectionFlyweightFactory::Instance();
  for (const std::string& tag : tags) f->AddSection(new RectSectionFlyweight(tag, 60, 40));
}

// The tag strings are built once, outside the loop, so the time covers constructing the materials
// and adding them, not formatting names.
void BM_AddMaterials(benchmark::State& state) {
  const auto tags = Tags("M", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Emptying the registries is kept off the clock, but it must happen in each iteration so that
    // every pass starts from the same state.
    state.PauseTiming();
    ModelReset::ClearRegistries();
    state.ResumeTiming();
    FillMaterials(tags);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FindMaterialByTag(benchmark::State& state) {
  ModelReset::ClearRegistries();
  const auto tags = Tags("M", static_cast<int>(state.range(0)));
  FillMaterials(tags);
  const auto order = Shuffled(tags);
  MaterialFlyweightFactory* f = MaterialFlyweightFactory::Instance();
  // One iteration is a whole pass of N lookups, so the reported time is for N, not for one.
  // DoNotOptimize keeps the compiler from dropping a lookup whose result is unused.
  for (auto _ : state)
    for (const std::string& tag : order) benchmark::DoNotOptimize(f->GetMaterial(tag));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same lookups in the order of adding. The gap to the shuffled run shows what the visiting
// order costs.
void BM_FindMaterialByTagInOrder(benchmark::State& state) {
  ModelReset::ClearRegistries();
  const auto tags = Tags("M", static_cast<int>(state.range(0)));
  FillMaterials(tags);
  MaterialFlyweightFactory* f = MaterialFlyweightFactory::Instance();
  for (auto _ : state)
    for (const std::string& tag : tags) benchmark::DoNotOptimize(f->GetMaterial(tag));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ScanMaterialsByTag(benchmark::State& state) {
  ModelReset::ClearRegistries();
  const auto tags = Tags("M", static_cast<int>(state.range(0)));
  FillMaterials(tags);
  auto order = Shuffled(tags);
  // Searching for all 100000 tags at about 50000 comparisons each would take some 5 billion per
  // iteration; 200 tags need about 10 million. The cut comes after the shuffle, so the sample is
  // drawn from the whole range of tags and not just the first ones added.
  order.resize(std::min<std::size_t>(order.size(), 200));
  MaterialFlyweightFactory* f = MaterialFlyweightFactory::Instance();
  for (auto _ : state) {
    for (const std::string& tag : order) {
      const auto& list = f->GetMaterials();
      auto it = std::find_if(list.begin(), list.end(),
                             [&](const MaterialFlyweight* m) { return m->GetTag() == tag; });
      benchmark::DoNotOptimize(it);
    }
  }
  // Counts the tags really sought, 200 here and not N. Compare scan and index by items per second,
  // because their iterations do different numbers of lookups.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(order.size()));
}

void BM_AddSections(benchmark::State& state) {
  const auto tags = Tags("S", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    // Sections are cleared through the same call as materials, again outside the timing.
    ModelReset::ClearRegistries();
    state.ResumeTiming();
    FillSections(tags);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FindSectionByTag(benchmark::State& state) {
  ModelReset::ClearRegistries();
  const auto tags = Tags("S", static_cast<int>(state.range(0)));
  FillSections(tags);
  const auto order = Shuffled(tags);
  SectionFlyweightFactory* f = SectionFlyweightFactory::Instance();
  for (auto _ : state)
    for (const std::string& tag : order) benchmark::DoNotOptimize(f->GetSection(tag));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FindSectionByTagInOrder(benchmark::State& state) {
  ModelReset::ClearRegistries();
  const auto tags = Tags("S", static_cast<int>(state.range(0)));
  FillSections(tags);
  SectionFlyweightFactory* f = SectionFlyweightFactory::Instance();
  for (auto _ : state)
    for (const std::string& tag : tags) benchmark::DoNotOptimize(f->GetSection(tag));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Section counterpart of the material scan, with the same cap of 200 shuffled tags, so its item
// count also comes from order.size().
void BM_ScanSectionsByTag(benchmark::State& state) {
  ModelReset::ClearRegistries();
  const auto tags = Tags("S", static_cast<int>(state.range(0)));
  FillSections(tags);
  auto order = Shuffled(tags);
  order.resize(std::min<std::size_t>(order.size(), 200));
  SectionFlyweightFactory* f = SectionFlyweightFactory::Instance();
  for (auto _ : state) {
    for (const std::string& tag : order) {
      const auto& list = f->Sections();
      auto it = std::find_if(list.begin(), list.end(),
                             [&](const SectionFlyweight* s) { return s->GetTag() == tag; });
      benchmark::DoNotOptimize(it);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(order.size()));
}

}  // namespace

BENCHMARK(BM_AddMaterials)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindMaterialByTag)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMaterialByTagInOrder)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// From 1000 to 100000 definitions the comparisons per scanned tag grow about a hundredfold, while
// the number of tags sought stays at 200.
BENCHMARK(BM_ScanMaterialsByTag)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddSections)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindSectionByTag)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindSectionByTagInOrder)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanSectionsByTag)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
