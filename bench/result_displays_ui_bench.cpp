// The result displays' playback on a saved quick-model frame of 99 918 line
// elements and 34 839 nodes (20 × 20 bays, 78 stories) with a node and an
// element history of three steps, the files in the page cache (run under
// xvfb-run: the repainted tick draws both views of the main window):
// - the reference: ElementDB::ComputeDeformedShapes (every node undisplaced,
//   every curve rebuilt);
// - one deformed-shape tick without the paint (part, step, scale,
//   ReadNodeDis3D::ComputeDeformedShape); it should cost at most twice the
//   reference;
// - the OK of a still deformed display (the shape and the 19 values of
//   every node), one plastic-hinge tick without the paint (deformed shape
//   and hinge state), and one deformed-shape tick with both views repainted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include "app/TMainForm.h"
#include "editing/ProjectFiles.h"
#include "editing/QuickModel.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "results/ResultDisplayHost.h"
#include "results/ResultDisplays.h"
#include "results/ResultState.h"

namespace {

constexpr int kSteps = 3;

// A host that draws nothing and whose timers always run.
class NoPaintHost final : public ResultDisplayHost {
 public:
  void LetPendingMessagesRun() override {}
  void SetTimerInterval(int, int) override {}
  bool TimerActive(int) const override { return true; }
  void StopTimer(int) override {}
  void StartPlayback(int) override {}
  void SetStatus(int, const std::string&) override {}
  void ShowResultShape(bool) override {}
  void ShowModeShape() override {}
  void RefreshViews() override {}
  void PaintViews() override {}
  void ShowStructure() override {}
};

void WriteInt(std::ofstream& out, std::int32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }

struct Frame {
  std::unique_ptr<TMainForm> form;
  std::filesystem::path folder;
  std::string stem;
  int nodes = 0;
  int elements = 0;
  bool ok = false;

  Frame() {
    folder = std::filesystem::temp_directory_path() / ("kelmir_result_displays_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    form = std::make_unique<TMainForm>();
    ModelReset::ClearRegistries();
    GridDB* grid = GridDB::Instance();
    grid->clientWidth = 662;
    grid->clientHeight = 574;
    grid->SetXZGrid(20, 6, 20, 6);
    grid->SetStoryGrid(78, 3, 3);
    QuickModelGeneration();
    form->resize(1280, 1000);
    form->show();
    form->New1Click();
    QCoreApplication::processEvents();
    // The save numbers the nodes and elements as the result files index them.
    ProjectFileWriter::InstallProjectFileIO();
    const std::string project = (folder / "frame.ipt").string();
    form->session.SetProjectPath(project);
    form->session.projectClosed = false;
    if (!SaveProjectFile(project, form->session)) return;
    stem = form->session.resultStem;
    nodes = NodeDB::Instance()->GetNodeCount();
    elements = ElementDB::Instance()->GetElementCount();
    const std::string upper = (folder / "FRAME").string();
    {
      std::ofstream header(upper + ".ZEMLOR", std::ios::binary);
      for (std::int32_t v : {kSteps, kSteps, 0, 0}) WriteInt(header, v);
    }
    {
      // A sway growing with the step: small translations and rotations.
      std::ofstream history(upper + ".showNode", std::ios::binary);
      std::vector<double> record(19);
      for (int s = 1; s <= kSteps; ++s)
        for (int k = 1; k <= nodes; ++k) {
          record[0] = 0.5 * s;
          for (int j = 1; j < 19; ++j) record[j] = 1e-4 * s * ((k + j) % 7);
          history.write(reinterpret_cast<const char*>(record.data()), 19 * 8);
        }
    }
    // The element history: zeros, every hinge unyielded (a sparse file).
    const std::string elem = upper + ".showElem";
    { std::ofstream(elem, std::ios::binary); }
    std::filesystem::resize_file(elem, static_cast<std::uintmax_t>(kSteps) * elements * 1600);
    ok = form->Results.AttachNodeHistory(stem, form->ResultChunkBudget) &&
         form->Results.AttachElementHistory(stem, form->ResultChunkBudget);
  }
  ~Frame() {
    form.reset();
    std::filesystem::remove_all(folder);
  }
};

std::unique_ptr<Frame> theFrame;

Frame& TheFrame() {
  if (!theFrame) theFrame = std::make_unique<Frame>();
  return *theFrame;
}

struct LogicWithoutPaint {
  NoPaintHost host;
  float standardSize = 0.01f;
  int stateIndex = 0;
  std::array<bool, 3> options{};
  int modeNumber = 1;
  int hingeStep = 0;
  std::string legend;
  ResultDisplays displays;
  explicit LogicWithoutPaint(ResultState& results)
      : displays(results, host, {standardSize, stateIndex, options, modeNumber, hingeStep, legend}) {}
};

void Counters(benchmark::State& state, const Frame& f) {
  state.counters["nodes"] = f.nodes;
  state.counters["elements"] = f.elements;
}

void BM_ComputeDeformedShapes(benchmark::State& state) {
  Frame& f = TheFrame();
  if (!f.ok) return state.SkipWithError("the frame or its histories were not made");
  for (auto _ : state) ElementDB::Instance()->ComputeDeformedShapes();
  Counters(state, f);
}

void BM_DeformedTickWithoutPaint(benchmark::State& state) {
  Frame& f = TheFrame();
  if (!f.ok) return state.SkipWithError("the frame or its histories were not made");
  LogicWithoutPaint logic(f.form->Results);
  f.form->Results.deformedPlaybackRunning = true;
  logic.displays.integerScale = 20;
  int i = 0;
  for (auto _ : state) {
    logic.displays.nodeStep = i++ % kSteps;
    logic.displays.DeformedTick();
  }
  if (!f.form->Results.deformedPlaybackRunning) state.SkipWithError("the playback stopped");
  Counters(state, f);
}

void BM_StillDeformedOk(benchmark::State& state) {
  Frame& f = TheFrame();
  if (!f.ok) return state.SkipWithError("the frame or its histories were not made");
  LogicWithoutPaint logic(f.form->Results);
  for (auto _ : state)
    if (logic.displays.DeformedOk({"2", "20", "20", false}) != ResultDisplays::Outcome::kClose)
      return state.SkipWithError("OK failed");
  Counters(state, f);
}

void BM_HingeTickWithoutPaint(benchmark::State& state) {
  Frame& f = TheFrame();
  if (!f.ok) return state.SkipWithError("the frame or its histories were not made");
  LogicWithoutPaint logic(f.form->Results);
  f.form->Results.hingePlaybackRunning = true;
  int i = 0;
  for (auto _ : state) {
    logic.hingeStep = i++ % kSteps;
    logic.displays.HingeTick();
  }
  if (!f.form->Results.hingePlaybackRunning) state.SkipWithError("the playback stopped");
  Counters(state, f);
}

void BM_DeformedTickWithViews(benchmark::State& state) {
  Frame& f = TheFrame();
  if (!f.ok) return state.SkipWithError("the frame or its histories were not made");
  TMainForm& form = *f.form;
  form.Results.deformedPlaybackRunning = true;
  form.ResultDisplayLogic().integerScale = 20;
  // A timer that never fires by itself: the benchmark ticks.
  form.Timer2.start(1000000);
  int i = 0;
  for (auto _ : state) {
    form.ResultDisplayLogic().nodeStep = i++ % kSteps;
    form.Timer2Timer();
  }
  if (!form.Timer2.isActive()) state.SkipWithError("the playback stopped");
  form.Timer2.stop();
  Counters(state, f);
}

}  // namespace

BENCHMARK(BM_ComputeDeformedShapes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeformedTickWithoutPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StillDeformedOk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HingeTickWithoutPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeformedTickWithViews)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The window goes before the application.
  theFrame.reset();
  return 0;
}
