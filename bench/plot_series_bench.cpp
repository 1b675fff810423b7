// Reading a plot function's series (ReadPlotSeries) from the history files
// of a model of 1 000 and of 100 000 nodes and elements, 1 000 output steps:
// a read touches two values per step, so the time per step must not grow
// with the model (the figure at 100 000 at most 1.5 times that at 1 000).
// The history files are sparse: only their size is real, so the files of
// the big model (15 GB of node and 160 GB of element records) take no disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "results/PlotFunction.h"
#include "results/ReadPlotSeries.h"

namespace {

constexpr int kSteps = 1000;

// A chain of `count` line elements over count + 1 nodes numbered as a save
// numbers them, with the header and sparse histories of kSteps steps.
class Model {
 public:
  explicit Model(int count) : count(count) {
    folder = std::filesystem::temp_directory_path() / ("kelmir_plot_series_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ModelReset::ClearRegistries();
    NodeDB* nodes = NodeDB::Instance();
    std::vector<Node*> made;
    for (int k = 0; k <= count; ++k) {
      auto* n = new Node(k + 1, 5.0f * static_cast<float>(k), 0, 0);
      nodes->AppendPrimeNode(n);
      made.push_back(n);
    }
    for (int k = 0; k < count; ++k) {
      auto* e = new LineElement(kBeamColumn, made[k], made[k + 1]);
      ElementDB::Instance()->beams.push_back(e);
      e->solverNumber = k + 1;
    }
    node = made[count / 2]->Name();
    element = ElementDB::Instance()->beams.ToVector()[count / 2]->Name();
    const std::int32_t header[4] = {kSteps, kSteps, 0, 0};
    std::ofstream(Stem() + ".ZEMLOR", std::ios::binary).write(reinterpret_cast<const char*>(header), 16);
    Sparse(".showNode", static_cast<std::int64_t>(kSteps) * (count + 1) * 152);
    Sparse(".showElem", static_cast<std::int64_t>(kSteps) * count * 1600);
  }
  ~Model() {
    std::filesystem::remove_all(folder);
    ModelReset::ClearRegistries();
  }
  std::string Stem() const { return (folder / "FRAME").string(); }
  void Sparse(const std::string& extension, std::int64_t size) const {
    const std::string path = Stem() + extension;
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
  }

  int count;
  std::filesystem::path folder;
  std::string node, element;
};

void ReadSeries(benchmark::State& state, int page) {
  Model model(static_cast<int>(state.range(0)));
  PlotReadSettings settings;
  settings.inputStem = (model.folder / "frame").string();
  settings.budgetKiB = 2147483647;  // one unnumbered file per history
  const PlotPageChoices choices{page == kNodePage ? model.node : model.element, 2, 1};
  PlotSeries series;
  for (auto _ : state) {
    if (!ReadPlotSeries(settings, page, choices, series) || series.size() != 2 * (kSteps + 1))
      state.SkipWithError("the read failed");
    benchmark::DoNotOptimize(series.data());
  }
  // Items are steps: the report's time per item is the time per step.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSteps);
}

void BM_NodeSeries(benchmark::State& state) { ReadSeries(state, kNodePage); }
void BM_ElementSeries(benchmark::State& state) { ReadSeries(state, kBeamColumnPage); }
BENCHMARK(BM_NodeSeries)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSeries)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
