// Opening the analysis settings dialog on big buildings: the monitor-node box
// of the displacement-control page holds every node name, sorted. "Pages"
// measures the widget-free part alone, "Form" the whole dialog made and shown
// (on Qt's offscreen platform unless another is set).
//
// The model has N prime nodes (a tenth of them with a secondary node), filed
// in an order unlike their sorted names, and a short analysis queue.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "analysis/TAnalysisSettingForm.h"
#include "editing/AnalysisSettingPages.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "WidgetBenchMain.h"

namespace {

void BuildModel(int nodeCount) {
  ModelReset::ClearRegistries();
  NodeDB* nodes = NodeDB::Instance();
  // Numbers filed in a scattered order, so that sorting has work.
  for (int k = 0; k < nodeCount; ++k) {
    const int i = 1 + static_cast<int>((static_cast<long long>(k) * 7919) % nodeCount);
    nodes->AppendPrimeNode(new Node(i, i * 0.5f, 0, 0));
  }
  for (int i = 1; i <= nodeCount / 10; ++i) {
    auto* secondary = new Node(nodeCount + i, i * 0.5f, 0, 1);
    secondary->prime = false;
    nodes->AppendSecondaryNode(secondary);
  }
  for (const char* name : {"DL", "LL", "WL"}) LoadCaseFactory::Instance()->AddLoadCase(name);
  auto* gravity = new OneStepNLSAnalysisCommand();
  gravity->SetTag("G");
  gravity->caseFactors = {{"DL", 1.0f}, {"LL", 0.5f}};
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
}

template <class Open>
void TimeOpenings(benchmark::State& state, Open open) {
  const int nodeCount = static_cast<int>(state.range(0));
  BuildModel(nodeCount);
  for (auto _ : state) open(state);
  state.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(nodeCount), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
  ModelReset::ClearRegistries();
}

void BM_OpenAnalysisSettingPages(benchmark::State& state) {
  TimeOpenings(state, [](benchmark::State&) {
    AnalysisSettingPages pages;
    benchmark::DoNotOptimize(pages.dispControl.nodeList.data());
  });
}

void BM_OpenAnalysisSettingForm(benchmark::State& state) {
  TimeOpenings(state, [](benchmark::State& timer) {
    auto* form = new TAnalysisSettingForm(nullptr);
    form->show();
    QCoreApplication::processEvents();
    timer.PauseTiming();
    delete form;
    timer.ResumeTiming();
  });
}

BENCHMARK(BM_OpenAnalysisSettingPages)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAnalysisSettingForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, true); }
