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

#include "evaluation/RectangularColumnEvaluation.h"
#include "model/ModelReset.h"
#include "properties/ElasticFlyweight.h"
#include "properties/FractureSecondFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/Rebar.h"

namespace {

// A rectangular column section with its nine hinge materials registered
// under "<tag>_Mat_...", wired to the evaluation.
class BenchColumn : public SectionFlyweight {
 public:
  explicit BenchColumn(const std::string& tag) : Evaluation(*this) {
    SetTag(tag);
    ColumnSectionInput& in = Evaluation.Input;
    in = ColumnSectionInput{50.0, 40.0, 280.0f, 4200.0f, 2800.0f, 4.0f, 4.0f, 10.0f, 2, 0};
    Factors = {1, 0.35, 0.35, 1, 1, 1, 1, 1};
    BuildSection();
    const float ec = 15000.0f * std::sqrt(in.fcp);
    static const char* const kSuffix[9] = {"_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i",
                                           "_Mat_My_j", "_Mat_Vy_i", "_Mat_Vy_j",
                                           "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T"};
    using Setter = void (SectionFlyweight::*)(MaterialFlyweight*);
    static const Setter kSetters[9] = {
        &SectionFlyweight::SetMaterialMzI, &SectionFlyweight::SetMaterialMzJ,
        &SectionFlyweight::SetMaterialMyI, &SectionFlyweight::SetMaterialMyJ,
        &SectionFlyweight::SetMaterialVyI, &SectionFlyweight::SetMaterialVyJ,
        &SectionFlyweight::SetMaterialVzI, &SectionFlyweight::SetMaterialVzJ,
        &SectionFlyweight::SetMaterialPT};
    for (std::size_t slot = 0; slot < 9; ++slot) {
      MaterialFlyweight* m;
      if (ColumnHingeEvaluation::IsFractureSlot(slot))
        m = new FractureSecondFlyweight(tag + kSuffix[slot], ec, in.fcp, 0.2f, 1.0f);
      else
        m = new ElasticFlyweight(tag + kSuffix[slot], ec, 0.2);
      MaterialFlyweightFactory::Instance()->AddMaterial(m);
      (this->*kSetters[slot])(m);
    }
    const char* sizes[8] = {"#8", "#8", "#8", "#7", "#5", "#6", "#6", "#6"};
    const float tops[8] = {6, 6, 6, 25, 25, 44, 44, 44};
    const float lefts[8] = {6, 20, 34, 6, 34, 6, 20, 34};
    for (int k = 0; k < 8; ++k)
      Rebars.push_back(std::make_unique<Rebar>(sizes[k], tops[k], lefts[k], 4200.0f));
  }
  ~BenchColumn() override { DetachAll(); }
  void BuildOutline() override {}
  void ComputeProperties() override {
    const double t3 = Evaluation.Input.t3, t2 = Evaluation.Input.t2;
    const double iz = t3 * t3 * t3 * t2 / 12.0, iy = t2 * t2 * t2 * t3 / 12.0;
    Properties = {t3 * t2, iz, iy, 1.0, iz / (0.5 * t3), iy / (0.5 * t2),
                  0.8333333333333334 * t2 * t3, 0.8333333333333334 * t2 * t3};
  }
  void Write(std::ostream&) const override {}

  RectangularColumnEvaluation Evaluation;
};

void BM_OneColumnEvaluation(benchmark::State& state) {
  ModelReset::ClearRegistries();
  {
    BenchColumn column("C1");
    std::ostringstream report;
    for (auto _ : state) {
      report.str("");
      benchmark::DoNotOptimize(column.Evaluation.EvaluateColumnHinges(300.0f, 50000.0f, report));
    }
  }
  ModelReset::ClearRegistries();
}

void BM_ThousandColumnEvaluations(benchmark::State& state) {
  ModelReset::ClearRegistries();
  std::vector<std::unique_ptr<BenchColumn>> columns;
  for (int i = 0; i < 1000; ++i) columns.push_back(std::make_unique<BenchColumn>("C" + std::to_string(i)));
  std::ostringstream report;
  for (auto _ : state) {
    for (auto& column : columns) {
      report.str("");
      benchmark::DoNotOptimize(column->Evaluation.EvaluateColumnHinges(300.0f, 50000.0f, report));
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
