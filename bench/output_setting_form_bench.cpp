// Opening the output settings dialog on big buildings: the purge of both
// output lists, the sorted list of every node name the three node boxes
// share, and the absolute list and relative grid filled from the node store.
// "Pages" measures the widget-free part alone, "Form" the whole dialog made,
// loaded and shown (on Qt's offscreen platform unless another is set).
//
// The model has N prime nodes (a tenth of them with a secondary node) and
// N / 10 names in each output list, a tenth of them naming no prime node so
// that the purge has work; the lists are refilled between openings.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include <string>
#include <vector>

#include "analysis/TOutputSettingForm.h"
#include "editing/OutputSettingPages.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/OutputSettings.h"
#include "WidgetBenchMain.h"

namespace {

const char* const kDirections[] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};

void BuildModel(int nodeCount) {
  ModelReset::ClearRegistries();
  NodeDB* nodes = NodeDB::Instance();
  for (int i = 1; i <= nodeCount; ++i) nodes->AppendPrimeNode(new Node(i, i * 0.5f, 0, 0));
  for (int i = 1; i <= nodeCount / 10; ++i) {
    auto* secondary = new Node(nodeCount + i, i * 0.5f, 0, 1);
    secondary->prime = false;
    nodes->AppendSecondaryNode(secondary);
  }
}

// Fills both lists with `count` entries each; every tenth names a secondary
// node, which the purge drops.
void FillLists(int nodeCount, int count) {
  NodeDB* nodes = NodeDB::Instance();
  nodes->absOutputNodes.clear();
  nodes->relOutputNodes.clear();
  const int step = nodeCount / count;
  for (int k = 0; k < count; ++k) {
    const int i = 1 + k * step;
    const std::string name = "N" + std::to_string(k % 10 == 9 ? nodeCount + 1 + k / 10 : i);
    nodes->absOutputNodes.insert(name);
    nodes->relOutputNodes[kDirections[k % 6]].emplace_back(name, "N" + std::to_string(i + 1));
  }
}

// Builds the model of the benchmark's size and times `open` once per
// iteration, both lists refilled before each.
template <class Open>
void TimeOpenings(benchmark::State& state, Open open) {
  const int nodeCount = static_cast<int>(state.range(0));
  const int listCount = static_cast<int>(state.range(1));
  BuildModel(nodeCount);
  for (auto _ : state) {
    state.PauseTiming();
    FillLists(nodeCount, listCount);
    state.ResumeTiming();
    open(state);
  }
  ModelReset::ClearRegistries();
}

void BM_OpenOutputSettingPages(benchmark::State& state) {
  TimeOpenings(state, [](benchmark::State&) {
    OutputSettingPages pages(NodeDB::Instance(), OutputSettings::Instance());
    std::vector<std::string> names = pages.NodeBoxNames();
    pages.LoadSettings();
    benchmark::DoNotOptimize(names.data());
    benchmark::DoNotOptimize(pages.grid.data());
  });
}

void BM_OpenOutputSettingForm(benchmark::State& state) {
  TimeOpenings(state, [](benchmark::State& timer) {
    auto* form = new TOutputSettingForm;
    form->LoadSettings();
    form->show();
    QCoreApplication::processEvents();
    timer.PauseTiming();
    delete form;
    timer.ResumeTiming();
  });
}

BENCHMARK(BM_OpenOutputSettingPages)->Args({10000, 1000})->Args({100000, 10000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOutputSettingForm)->Args({10000, 1000})->Args({100000, 10000})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, true); }
