// The main window's Delete and Divide (into 2) on big floors: a square plan
// of bays framed by beam-columns, one loaded area per bay in the case of the
// enabled gravity analysis, and every hundredth beam selected. Each action
// runs with everything it does after the edit: the per-plane rebuild and the
// area-load distribution over the whole model. Reports the time per selected
// element, which should stay flat from 10 000 to 100 000 elements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "editing/DistributeAreaLoads.h"
#include "editing/ElementEditActions.h"
#include "editing/ElementEditHost.h"
#include "editing/ProjectSession.h"
#include "editing/Selection.h"
#include "model/AREA.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "model/Tolerances.h"
#include "properties/AnalysisFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"

namespace {

// What the main window does around the actions, without windows.
class BenchHost final : public ElementEditHost {
 public:
  bool HasPlaneView() const override { return true; }
  void SelectViewPlane() override {
    ElementDB* db = ElementDB::Instance();
    db->SetView(db->viewType, db->planeIndex);
  }
  void UpdateButtons() override {}
  void ClearCommandHistory() override { CommandHistoryCenter::Instance()->Clear(); }
  void DistributeAreaLoads() override { ::DistributeAreaLoads(kBeamSpanLoadMode); }
  void AssignGroupColors() override {}
};

// A floor at Y = 3 of side x side bays of 5 x 4 with about `elements` beams
// and one area per bay loaded with 2 in DL; returns every hundredth beam.
std::vector<LineElement*> BuildFloor(int elements) {
  ModelReset::ClearRegistries();
  // Beams of a square plan of s bays: 2 s (s + 1).
  const int side = static_cast<int>(std::lround(std::sqrt(elements / 2.0)));
  GridDB* grid = GridDB::Instance();
  grid->SetXZGrid(side, 5, side, 4);
  grid->SetStoryGrid(1, 3, 3);
  grid->scale = 0.005;
  Tolerances::Reset(grid->scale);
  ElementDB* db = ElementDB::Instance();
  db->SetView(kPlaneStory, 2);
  NodeDB* nodes = NodeDB::Instance();

  std::vector<std::vector<Node*>> at(static_cast<std::size_t>(side) + 1);
  for (int i = 0; i <= side; ++i)
    for (int k = 0; k <= side; ++k) at[i].push_back(nodes->FindOrAddNodeAt(5.0f * i, 3, 4.0f * k));
  std::vector<LineElement*> beams;
  auto beam = [&](Node* a, Node* b) {
    auto* e = new LineElement(kBeamColumn, a, b);
    db->AddLineElement(e);
    beams.push_back(e);
  };
  for (int i = 0; i <= side; ++i)
    for (int k = 0; k <= side; ++k) {
      if (i < side) beam(at[i][k], at[i + 1][k]);
      if (k < side) beam(at[i][k], at[i][k + 1]);
    }
  LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
  for (int i = 0; i < side; ++i)
    for (int k = 0; k < side; ++k) {
      auto* area = new AREA(at[i][k], at[i + 1][k], at[i + 1][k + 1], at[i][k + 1]);
      db->areas.push_back(area);
      area->AddLoad(dl, 2.0f);
    }
  auto* gravity = new OneStepNLSAnalysisCommand();
  gravity->SetTag("G");
  gravity->caseFactors["DL"] = 1.0f;
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  DistributeAreaLoads(kBeamSpanLoadMode);
  delete db->CreateMemento();
  delete nodes->CreateMemento();

  std::vector<LineElement*> selected;
  for (std::size_t n = 0; n < beams.size(); n += 100) selected.push_back(beams[n]);
  return selected;
}

template <class Action>
void RunOnFloor(benchmark::State& state, Action action) {
  std::size_t selectedCount = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<LineElement*> selected = BuildFloor(static_cast<int>(state.range(0)));
    selectedCount = selected.size();
    Selection selection;
    selection.whole.lineElements = selected;
    BenchHost host;
    ElementEditActions actions(selection, host);
    state.ResumeTiming();
    action(actions);
  }
  state.counters["selected"] = static_cast<double>(selectedCount);
  state.counters["per_selected"] = benchmark::Counter(
      static_cast<double>(selectedCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DeleteOnePercentOfTheBeams(benchmark::State& state) {
  RunOnFloor(state, [](ElementEditActions& a) { a.DeleteSelection(); });
}
BENCHMARK(BM_DeleteOnePercentOfTheBeams)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DivideOnePercentOfTheBeams(benchmark::State& state) {
  RunOnFloor(state, [](ElementEditActions& a) { a.DivideSelected(2, 1.0f); });
}
BENCHMARK(BM_DivideOnePercentOfTheBeams)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
