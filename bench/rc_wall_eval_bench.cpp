// Shear wall and brick wall hinge evaluations: one evaluation of each (the
// wall's two neutral-axis searches and 264-line report; the brick wall's
// closed-form strut and 105-line report), and 1 000 sections of each
// evaluated in a row, whose time should stay 1 000 times that of one
// evaluation (no cost that grows with the number of sections or hinge
// materials in the registries).
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/core/evaluation/WallTestSupport.h"
#include "model/ModelReset.h"

namespace {

template <class Make, class Evaluate>
void One(benchmark::State& state, Make make, Evaluate evaluate) {
  ModelReset::ClearRegistries();
  {
    auto section = make("W1");
    std::ostringstream report;
    for (auto _ : state) {
      report.str("");
      benchmark::DoNotOptimize(evaluate(*section, report));
    }
  }
  ModelReset::ClearRegistries();
}

template <class Make, class Evaluate>
void Thousand(benchmark::State& state, Make make, Evaluate evaluate) {
  ModelReset::ClearRegistries();
  {
    std::vector<decltype(make(std::string()))> sections;
    for (int i = 0; i < 1000; ++i) sections.push_back(make("W" + std::to_string(i)));
    std::ostringstream report;
    for (auto _ : state) {
      for (auto& section : sections) {
        report.str("");
        benchmark::DoNotOptimize(evaluate(*section, report));
      }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
  }
  ModelReset::ClearRegistries();
}

SectionEvaluation EvaluateWall(RCSHEARWALLSection& wall, std::ostream& report) {
  return wall.EvaluateShearWallHinges(100000.0f, report);
}

SectionEvaluation EvaluateBrick(RCBRICKWALLSection& wall, std::ostream& report) {
  return wall.EvaluateBrickWallHinges(300.0f, 250.0f, report);
}

// SW1 and W1 of the tests, under 100 000 kgf and in a 300 x 250 panel.
std::unique_ptr<RCSHEARWALLSection> Wall(const std::string& tag) { return MakeWall(tag); }
std::unique_ptr<RCBRICKWALLSection> Brick(const std::string& tag) { return MakeBrickWall(tag); }

void BM_OneShearWallEvaluation(benchmark::State& state) { One(state, Wall, EvaluateWall); }
void BM_ThousandShearWallEvaluations(benchmark::State& state) {
  Thousand(state, Wall, EvaluateWall);
}
void BM_OneBrickWallEvaluation(benchmark::State& state) { One(state, Brick, EvaluateBrick); }
void BM_ThousandBrickWallEvaluations(benchmark::State& state) {
  Thousand(state, Brick, EvaluateBrick);
}

}  // namespace

BENCHMARK(BM_OneShearWallEvaluation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandShearWallEvaluations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneBrickWallEvaluation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandBrickWallEvaluations)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
