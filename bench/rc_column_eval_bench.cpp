// Column hinge evaluation of the RC column kinds: for the rectangle and the
// circle one evaluation (both directions, eight neutral-axis searches, the
// 490-line report), for the one- and two-wing columns one evaluation (z
// only, four searches, the 252-line report); and for each kind 1 000
// sections evaluated in a row, whose time should stay 1 000 times that of
// one evaluation (no cost that grows with the number of sections or hinge
// materials in the registries). The same for the beam hinge evaluation of
// the four kinds (two searches, the 193- or 194-line report).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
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

// A circular column of 60 cm, f'c 350, eight #8 bars round it, #4 hoops
// in two legs at 12 cm.
std::unique_ptr<RCCIRCLESection> MakeCircle(const std::string& tag) {
  auto section = std::make_unique<RCCIRCLESection>(tag, 60.0, 350.0);
  section->fyl = 4200.0f;
  section->fyt = 2800.0f;
  section->cover = 5.0f;
  section->hoop = 4.0f;
  section->spacing = 12.0f;
  section->num_hoop = 2;
  const float tops[8] = {7.5f, 14.1f, 14.1f, 30, 30, 45.9f, 45.9f, 52.5f};
  const float lefts[8] = {30, 14.1f, 45.9f, 7.5f, 52.5f, 14.1f, 45.9f, 30};
  for (int k = 0; k < 8; ++k)
    section->Rebars.push_back(std::make_unique<Rebar>("#8", tops[k], lefts[k], 4200.0f));
  return section;
}

// A column 40 x 60 with a wall 200 wide and 15 thick (one wall, or two),
// f'c 210, six #8 in the column and five #4 in the wall.
template <class Section, class... Direction>
std::unique_ptr<Section> MakeWing(const std::string& tag, Direction... direction) {
  auto section = std::make_unique<Section>(tag, 60.0, 200.0, 15.0, 40.0, 210.0, direction...);
  section->fyl = 4200.0f;
  section->fyt = 2800.0f;
  section->cover = 4.0f;
  section->hoop = 3.0f;
  section->spacing = 15.0f;
  section->num_hoop = 2;
  section->TR = 1;
  for (float top : {6.0f, 30.0f, 54.0f})
    for (float left : {6.0f, 34.0f})
      section->Rebars.push_back(std::make_unique<Rebar>("#8", top, left, 4200.0f));
  for (float left : {60.0f, 90.0f, 120.0f, 150.0f, 180.0f})
    section->Rebars.push_back(std::make_unique<Rebar>("#4", 7.5f, left, 4200.0f));
  return section;
}

std::unique_ptr<RCColumnSection> MakeKind(int kind, const std::string& tag) {
  switch (kind) {
    case 1: return MakeCircle(tag);
    case 2: return MakeWing<RCSWSection>(tag, 0);
    case 3: return MakeWing<RCTeeSection>(tag);
    default: return MakeColumn(tag);
  }
}

// The column evaluation of length 300 cm, or the beam evaluation of length
// 600 cm, under 50 000 kgf.
SectionEvaluation Evaluate(RCColumnSection& section, bool beam, std::ostream& report) {
  return beam ? section.EvaluateBeamHinges(600.0f, 50000.0f, report)
              : section.EvaluateColumnHinges(300.0f, 50000.0f, report);
}

// Arguments: the kind, 0 rectangle, 1 circle, 2 one wing, 3 two wings; 1
// for the beam evaluation.
void BM_OneEvaluation(benchmark::State& state) {
  ModelReset::ClearRegistries();
  {
    auto column = MakeKind(static_cast<int>(state.range(0)), "C1");
    std::ostringstream report;
    for (auto _ : state) {
      report.str("");
      benchmark::DoNotOptimize(Evaluate(*column, state.range(1) != 0, report));
    }
  }
  ModelReset::ClearRegistries();
}

// Sections evaluated in a row.
constexpr int kCount = 1000;

void BM_ThousandEvaluations(benchmark::State& state) {
  ModelReset::ClearRegistries();
  std::vector<std::unique_ptr<RCColumnSection>> columns;
  for (int i = 0; i < kCount; ++i)
    columns.push_back(MakeKind(static_cast<int>(state.range(0)), "C" + std::to_string(i)));
  std::ostringstream report;
  for (auto _ : state) {
    for (auto& column : columns) {
      report.str("");
      benchmark::DoNotOptimize(Evaluate(*column, state.range(1) != 0, report));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  columns.clear();
  ModelReset::ClearRegistries();
}

}  // namespace

BENCHMARK(BM_OneEvaluation)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"kind", "beam"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandEvaluations)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"kind", "beam"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
