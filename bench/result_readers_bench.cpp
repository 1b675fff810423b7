// The result readers on a big building, the files in the page cache:
//  - one plastic-hinge state of a 100 000-element model (ReadHingeState, a
//    step of 160 000 000 bytes) against a raw positioned read of the step's
//    bytes in the same run, with the record copy (ReadElementRecords). The
//    state is read from a step in which one element in ten has yielded (its
//    hinge values are not 0, the others' are), and from one in which every
//    hinge of every element has, the most symbols a display can build;
//  - the mode shape of 100 000 nodes (ComputeModeShape, node positions and
//    the curve of every line element);
//  - the energy history of 10 000 and 100 000 rows (ReadEnergy3D).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFile.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadModeShape3D.h"
#include "results/ReadPlasticHinge3D.h"

namespace {

constexpr int kPlan = 100;  // nodes per row and column of a story
constexpr int kStories = 10;
constexpr int kNodes = kPlan * kPlan * kStories;
constexpr int kElements = 100000;
constexpr int kPanels = 2000;
constexpr int kTrusses = 8000;
constexpr std::size_t kStepBytes = static_cast<std::size_t>(kElements) * 1600;
constexpr int kModes = 3;

std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("kelmir_result_readers_" + std::to_string(::getpid()) + name);
}

// A building of 10 stories of 100 x 100 nodes numbered as a save numbers
// them; 90 000 beam-columns and 8 000 trusses between neighbours along X and
// Z, 2 000 wall panels; the element history of two steps, step 1 with one
// element in ten yielded and step 2 with every element yielded, and a
// mode-shape file of three modes.
class Building {
 public:
  Building() : history(TempPath(".showElem")), project(TempPath(".ipt")), modes(TempPath(".showMode")) {
    ModelReset::ClearRegistries();
    NodeDB* nodes = NodeDB::Instance();
    ElementDB* elements = ElementDB::Instance();
    std::vector<Node*> made;
    made.reserve(kNodes);
    for (int k = 0; k < kNodes; ++k) {
      const int story = k / (kPlan * kPlan);
      const int row = (k / kPlan) % kPlan;
      const int column = k % kPlan;
      auto* n = new Node(k + 1, 5.0f * column, 3.0f * story, 5.0f * row);
      nodes->AppendPrimeNode(n);
      made.push_back(n);
    }
    int number = 0;
    for (int k = 0; number < kElements - kPanels && k + kPlan < kNodes; ++k) {
      for (int next : {k + 1, k + kPlan}) {
        if (number == kElements - kPanels) break;
        if (next == k + 1 && k % kPlan == kPlan - 1) continue;
        const ElementType kind = number % 12 == 0 && number / 12 < kTrusses ? kTruss : kBeamColumn;
        auto* e = new LineElement(kind, made[k], made[next]);
        elements->beams.push_back(e);
        e->solverNumber = ++number;
      }
    }
    // Panels in the walls between stories 0 and 1 along X.
    for (int p = 0; p < kPanels; ++p) {
      const int k = (p / (kPlan - 1)) * kPlan + p % (kPlan - 1);
      auto* panel = new PanelElement(kPlaneZ, made[k], made[k + 1], made[k + 1 + kPlan * kPlan],
                                     made[k + kPlan * kPlan]);
      elements->panels.push_back(panel);
      panel->solverNumber = ++number;
    }

    std::ofstream out(history, std::ios::binary);
    std::vector<double> yielded(200), elastic(200);
    for (int c = 0; c < 200; ++c) {
      yielded[c] = c == 0 ? 0.5 : 1e-3 * c;
      // Forces and deformations, but no hinge value.
      elastic[c] = c >= 4 && c <= 83 ? 0.0 : yielded[c];
    }
    for (int s = 1; s <= 2; ++s)
      for (int a = 0; a < kElements; ++a) {
        const bool yields = s == 2 || a % 10 == 0;
        out.write(reinterpret_cast<const char*>((yields ? yielded : elastic).data()), 1600);
      }
    out.close();

    std::ofstream mode(modes, std::ios::binary);
    const std::int32_t count = kModes;
    mode.write(reinterpret_cast<const char*>(&count), 4);
    for (int m = 1; m <= kModes; ++m) {
      const double period = 1.0 / m;
      mode.write(reinterpret_cast<const char*>(&period), 8);
    }
    std::vector<double> values(static_cast<std::size_t>(kNodes) * 6, 1e-3);
    for (int m = 1; m <= kModes; ++m)
      mode.write(reinterpret_cast<const char*>(values.data()),
                 static_cast<std::streamsize>(values.size() * 8));
  }
  ~Building() {
    std::filesystem::remove(history);
    std::filesystem::remove(modes);
    ModelReset::ClearRegistries();
  }

  std::filesystem::path history;
  std::filesystem::path project;
  std::filesystem::path modes;
};

Building& TheBuilding() {
  static Building building;
  return building;
}

void BM_RawPositionedReadOfOneElementStep(benchmark::State& state) {
  const Building& b = TheBuilding();
  RawPositionedReads(state, b.history.string(), kStepBytes, 0);
}
BENCHMARK(BM_RawPositionedReadOfOneElementStep)->Unit(benchmark::kMillisecond);

void BM_ReadHingeState(benchmark::State& state) {
  const Building& b = TheBuilding();
  ReadPlasticHinge3D reader(b.history.string());
  reader.step = static_cast<int>(state.range(0));
  reader.StandardSize = 0.01f;
  for (auto _ : state)
    if (!reader.ReadHingeState(kHingeNow)) state.SkipWithError("the pass failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kStepBytes));
}
// Argument 1: one element in ten yielded; 2: every element yielded.
BENCHMARK(BM_ReadHingeState)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ReadElementRecords(benchmark::State& state) {
  const Building& b = TheBuilding();
  ReadPlasticHinge3D reader(b.history.string());
  reader.step = 1;
  for (auto _ : state)
    if (!reader.ReadElementRecords()) state.SkipWithError("the pass failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kStepBytes));
}
BENCHMARK(BM_ReadElementRecords)->Unit(benchmark::kMillisecond);

void BM_ComputeModeShape(benchmark::State& state) {
  const Building& b = TheBuilding();
  ReadModeShape3D reader(b.project.string());
  if (!reader.IsUsable()) {
    state.SkipWithError("the mode-shape file was refused");
    return;
  }
  reader.mode = 2;
  for (auto _ : state)
    if (!reader.ComputeModeShape()) state.SkipWithError("the pass failed");
}
BENCHMARK(BM_ComputeModeShape)->Unit(benchmark::kMillisecond);

// An energy file of `rows` data rows of eight columns, as the solver writes.
std::filesystem::path EnergyFile(int rows) {
  const std::filesystem::path path = TempPath(".ENERGY" + std::to_string(rows));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fprintf(f, "ENERGY HISTORY\nTime/  Unbalanced  Input  Kinetic  Damping  Strain  ElementGroup-  "
                  "ElementGroup-\nStep  EnergyRatio  Energy  Energy  Energy  Energy  G1  G2\n");
  for (int r = 1; r <= rows; ++r)
    std::fprintf(f, "%.5E  %.5E  %.5E  %.5E  %.5E  %.5E  %.5E  %.5E\n", 0.01 * r, 1e-6 * r, 12.5 * r,
                 3.25 * r, 2.5 * r, 6.75 * r, 1.5 * r, 0.5 * r);
  std::fclose(f);
  return path;
}

void BM_ReadEnergy3D(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::filesystem::path path = EnergyFile(rows);
  for (auto _ : state) {
    ReadEnergy3D reader(path.string(), static_cast<std::uint32_t>(rows));
    if (!reader.IsUsable()) state.SkipWithError("the reader is not usable");
    benchmark::DoNotOptimize(reader.Columns.size());
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * rows);
}
BENCHMARK(BM_ReadEnergy3D)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
