// Reading one playback step of a node history on a 100 000-node building,
// the file in the page cache: the node positions of the step
// (ComputeNodePositions) against a raw positioned read of the step's
// 15 200 000 bytes in the same run (into a plain buffer, and into one on
// huge pages as the reader's own), and the whole deformed shape
// (ComputeDeformedShape, with a curve per beam) and the copy of the step's
// values into every node (StoreNodeResults).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchFile.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "results/ReadNodeDis3D.h"
#include "util/PageBuffer.h"

namespace {

constexpr int kNodes = 100000;
constexpr int kPlan = 100;  // nodes per row and column of a story
constexpr int kSteps = 2;
constexpr std::size_t kStepBytes = static_cast<std::size_t>(kNodes) * 152;

// A building of 10 stories of 100 x 100 nodes, numbered as a save numbers
// them, with a beam between neighbours along X, and a node history of two
// steps beside it.
class Building {
 public:
  Building() : path(std::filesystem::temp_directory_path() /
                    ("kelmir_node_history_" + std::to_string(::getpid()) + ".showNode")) {
    ModelReset::ClearRegistries();
    NodeDB* nodes = NodeDB::Instance();
    ElementDB* elements = ElementDB::Instance();
    std::vector<Node*> made;
    made.reserve(kNodes);
    for (int k = 0; k < kNodes; ++k) {
      const int story = k / (kPlan * kPlan);
      const int row = (k / kPlan) % kPlan;
      const int column = k % kPlan;
      auto* n = new Node(k + 1, 5.0f * column, 3.0f * (story + 1), 5.0f * row);
      nodes->AppendPrimeNode(n);
      made.push_back(n);
    }
    for (int k = 0; k < kNodes; ++k)
      if (k % kPlan != kPlan - 1) elements->beams.push_back(new LineElement(kBeamColumn, made[k], made[k + 1]));

    std::ofstream out(path, std::ios::binary);
    std::vector<double> step(static_cast<std::size_t>(kNodes) * 19);
    for (int s = 1; s <= kSteps; ++s) {
      for (int k = 0; k < kNodes; ++k)
        for (int j = 0; j < 19; ++j) step[static_cast<std::size_t>(k) * 19 + j] = j == 0 ? 0.5 * s : 1e-3 * j;
      out.write(reinterpret_cast<const char*>(step.data()), static_cast<std::streamsize>(kStepBytes));
    }
  }
  ~Building() {
    std::filesystem::remove(path);
    ModelReset::ClearRegistries();
  }

  std::filesystem::path path;
};

Building& TheBuilding() {
  static Building building;
  return building;
}

void BM_RawPositionedReadOfOneStep(benchmark::State& state) {
  const Building& b = TheBuilding();
  RawPositionedReads(state, b.path.string(), kStepBytes, static_cast<off_t>(kStepBytes));
}
BENCHMARK(BM_RawPositionedReadOfOneStep)->Unit(benchmark::kMillisecond);

// The same read into a buffer on huge pages, as the reader's own buffer is:
// what the read alone costs the reader.
void BM_RawPositionedReadIntoHugePages(benchmark::State& state) {
  const Building& b = TheBuilding();
  PageBuffer buffer;
  RawPositionedReads(state, b.path.string(), kStepBytes, static_cast<off_t>(kStepBytes), buffer.Reserve(kStepBytes));
}
BENCHMARK(BM_RawPositionedReadIntoHugePages)->Unit(benchmark::kMillisecond);

template <bool (ReadNodeDis3D::*pass)()>
void BM_ReaderPass(benchmark::State& state) {
  const Building& b = TheBuilding();
  ReadNodeDis3D reader(b.path.string());
  reader.step = 2;
  reader.scale = 20;
  for (auto _ : state)
    if (!(reader.*pass)()) state.SkipWithError("the pass failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kStepBytes));
}
BENCHMARK_TEMPLATE(BM_ReaderPass, &ReadNodeDis3D::ComputeNodePositions)
    ->Name("BM_ComputeNodePositions")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ReaderPass, &ReadNodeDis3D::ComputeDeformedShape)
    ->Name("BM_ComputeDeformedShape")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ReaderPass, &ReadNodeDis3D::StoreNodeResults)
    ->Name("BM_StoreNodeResults")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
