// Column hinge evaluation of a rectangular RC column: one evaluation (both
// directions, eight neutral-axis searches, the 490-line report), and 1 000
// sections evaluated in a row, whose time should stay 1 000 times that of
// one evaluation (no cost that grows with the number of sections or
// hinge materials in the registries).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/RCRectangularSection.h"
#include "model/ModelReset.h"
#include "properties/Rebar.h"

namespace {

// A registered-material rectangular column: 50 x 40 cm, f'c 280, eight
// bars on all four faces, #4 hoops in two legs at 10 cm.
std::unique_ptr<RCRectangularSection> MakeColumn(const std::string& tag) {
  auto section = std::make_unique<RCRectangularSection>(tag, 50.0, 40.0, 280.0);
  section->fyl = 4200.0f;
  section->fyt = 2800.0f;
  section->cover = 4.0f;
  section->hoop = 4.0f;
  section->spacing = 10.0f;
  section->num_hoop = 2;
  const char* sizes[8] = {"#8", "#8", "#8", "#7", "#5", "#6", "#6", "#6"};
  const float tops[8] = {6, 6, 6, 25, 25, 44, 44, 44};
  const float lefts[8] = {6, 20, 34, 6, 34, 6, 20, 34};
  for (int k = 0; k < 8; ++k)
    section->Rebars.push_back(std::make_unique<Rebar>(sizes[k], tops[k], lefts[k], 4200.0f));
  return section;
}

void BM_OneColumnEvaluation(benchmark::State& state) {
  ModelReset::ClearRegistries();
  {
    auto column = MakeColumn("C1");
    std::ostringstream report;
    for (auto _ : state) {
      report.str("");
      benchmark::DoNotOptimize(column->EvaluateColumnHinges(300.0f, 50000.0f, report));
    }
  }
  ModelReset::ClearRegistries();
}

void BM_ThousandColumnEvaluations(benchmark::State& state) {
  ModelReset::ClearRegistries();
  std::vector<std::unique_ptr<RCRectangularSection>> columns;
  for (int i = 0; i < 1000; ++i) columns.push_back(MakeColumn("C" + std::to_string(i)));
  std::ostringstream report;
  for (auto _ : state) {
    for (auto& column : columns) {
      report.str("");
      benchmark::DoNotOptimize(column->EvaluateColumnHinges(300.0f, 50000.0f, report));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  columns.clear();
  ModelReset::ClearRegistries();
}

}  // namespace

BENCHMARK(BM_OneColumnEvaluation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandColumnEvaluations)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
