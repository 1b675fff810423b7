// Opening a project as the main window's Open does it: the project reader
// reads a regular multi-story frame whose every floor bay is an area loaded
// in the case of the gravity analysis, then spreads the area loads over the
// framing beams. Reports the time per open for about 25 000 and 100 000
// elements.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchFile.h"
#include "LoadedFrame.h"
#include "editing/ProjectSession.h"
#include "files/ProjectFileReader.h"

namespace {

void BM_OpenLoadedFrame(benchmark::State& state) {
  const std::string text = MakeLoadedFrame(static_cast<int>(state.range(0)), 20);
  const BenchFile source("kelmir_open_bench_", ".ipt", text);
  ProjectSession session;
  for (auto _ : state) {
    state.PauseTiming();
    session.ResetModel();
    state.ResumeTiming();
    benchmark::DoNotOptimize(ProjectFileReader::Instance()->Read(source.Path()));
  }
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  session.ResetModel();
}

}  // namespace

BENCHMARK(BM_OpenLoadedFrame)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
