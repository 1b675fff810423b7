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

#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "model/ModelReset.h"
#include "properties/Rebar.h"

namespace {

// 300 cm long, 40 x 40 boundary elements, a 20 cm web, 600 cm high; #8
// bars in the boundary elements, #4 along the web.
std::unique_ptr<RCSHEARWALLSection> MakeWall(const std::string& tag) {
  auto wall = std::make_unique<RCSHEARWALLSection>(tag, 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0);
  wall->H = 600.0f;
  wall->Hn = 560.0f;
  wall->db_sz = "#8";
  wall->f_y = 4200.0f;
  wall->dbh_sz = "#4";
  wall->f_yh = 4200.0f;
  wall->nh = 8.0f;
  wall->dbv_sz = "#4";
  wall->f_yv = 4200.0f;
  wall->nv = 8.0f;
  for (float top : {6.0f, 34.0f, 266.0f, 294.0f})
    for (float left : {6.0f, 34.0f})
      wall->Rebars.push_back(std::make_unique<Rebar>("#8", top, left, 4200.0f));
  for (float top : {75.0f, 112.5f, 150.0f, 187.5f, 225.0f})
    for (float left : {5.0f, 15.0f})
      wall->Rebars.push_back(std::make_unique<Rebar>("#4", top, left, 4200.0f));
  return wall;
}

std::unique_ptr<RCBRICKWALLSection> MakeBrickWall(const std::string& tag) {
  return std::make_unique<RCBRICKWALLSection>(tag, 20.0f, 100.0f, 200.0f, 0.0f, 3, 2, 0.0f, 0.0f);
}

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

void BM_OneShearWallEvaluation(benchmark::State& state) { One(state, MakeWall, EvaluateWall); }
void BM_ThousandShearWallEvaluations(benchmark::State& state) {
  Thousand(state, MakeWall, EvaluateWall);
}
void BM_OneBrickWallEvaluation(benchmark::State& state) { One(state, MakeBrickWall, EvaluateBrick); }
void BM_ThousandBrickWallEvaluations(benchmark::State& state) {
  Thousand(state, MakeBrickWall, EvaluateBrick);
}

}  // namespace

BENCHMARK(BM_OneShearWallEvaluation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandShearWallEvaluations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneBrickWallEvaluation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandBrickWallEvaluations)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
