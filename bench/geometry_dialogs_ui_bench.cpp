// The node dialogs on big buildings, under a display (Xvfb): showing the
// new-node dialog, whose seven boxes list every node name, and moving a
// tenth of the nodes of a model with beam loads and load areas through the
// move-nodes dialog (end forces recomputed, area loads distributed again).
// Reports the time per node; it should stay flat as the model grows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <cmath>
#include <vector>

#include "dialogs/TDefineNewNodeForm.h"
#include "dialogs/TNodeTranslationForm.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/ProjectSession.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "model/Tolerances.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/UniformElementLoad.h"
#include "WidgetBenchMain.h"

namespace {

constexpr int kFloors = 10;

// About `count` nodes on ten floors of a square plan: beams along X and Z
// between neighbours, every X beam with a uniform load of the analysed case
// DL, and a load area with an intensity in DL on every bay.
void BuildModel(int count) {
  ModelReset::ClearRegistries();
  GridDB* grid = GridDB::Instance();
  grid->SetXZGrid(10, 5, 10, 5);
  grid->SetStoryGrid(kFloors, 3, 3);
  grid->scale = 0.005;
  Tolerances::Reset(grid->scale);
  ElementDB::Instance()->SetView(kPlaneStory, 2);
  auto* gravity = new OneStepNLSAnalysisCommand();
  gravity->SetTag("G");
  gravity->caseFactors["DL"] = 1.0f;
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");

  const int side = static_cast<int>(std::ceil(std::sqrt(count / static_cast<double>(kFloors))));
  NodeDB* nodes = NodeDB::Instance();
  NodeDB::Instance()->ReservePrimeNodes(static_cast<std::size_t>(side * side * kFloors));
  ElementDB* elements = ElementDB::Instance();
  for (int f = 1; f <= kFloors; ++f) {
    const float y = 3.0f * static_cast<float>(f);
    std::vector<Node*> at(static_cast<std::size_t>(side * side));
    for (int i = 0; i < side; ++i)
      for (int k = 0; k < side; ++k)
        at[static_cast<std::size_t>(i * side + k)] = nodes->FindOrAddNodeAt(5.0f * i, y, 5.0f * k);
    auto node = [&](int i, int k) { return at[static_cast<std::size_t>(i * side + k)]; };
    for (int i = 0; i < side; ++i)
      for (int k = 0; k < side; ++k) {
        if (i + 1 < side) {
          auto* beam = new LineElement(kBeamColumn, node(i, k), node(i + 1, k));
          elements->AddLineElement(beam);
          auto* part = new UniformElementLoad("DL");
          part->direction = "LOAD_DIR_GY";
          part->value = 1.0f;
          auto* load = new CompositeElementLoad("DL");
          load->AddLoad(part);
          beam->AddElementLoad(dl, load);
        }
        if (k + 1 < side) elements->AddLineElement(new LineElement(kBeamColumn, node(i, k), node(i, k + 1)));
        if (i + 1 < side && k + 1 < side) {
          auto* area = new AREA(node(i, k), node(i + 1, k), node(i + 1, k + 1), node(i, k + 1));
          elements->areas.push_back(area);
          area->AddLoad(dl, 2.0f);
        }
      }
  }
  delete elements->CreateMemento();
  delete nodes->CreateMemento();
  DistributeAreaLoads(kBeamSpanLoadMode);
}

void BM_ShowNewNodeForm(benchmark::State& state) {
  BuildModel(static_cast<int>(state.range(0)));
  const double nodes = NodeDB::Instance()->GetNodeCount();
  for (auto _ : state) {
    auto* form = new TDefineNewNodeForm;
    form->FillNodeLists();
    form->show();
    QApplication::processEvents();
    delete form;
  }
  state.counters["nodes"] = nodes;
  state.counters["per_node"] =
      benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShowNewNodeForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MoveTenthOfTheNodes(benchmark::State& state) {
  BuildModel(static_cast<int>(state.range(0)));
  std::vector<Node*> moved;
  const std::vector<Node*> primes = NodeDB::Instance()->GetPrimaryNodes();
  for (std::size_t k = 0; k < primes.size(); k += 10) moved.push_back(primes[k]);
  bool back = false;
  for (auto _ : state) {
    auto* form = new TNodeTranslationForm;
    form->SetNodes(moved);
    form->DeltaXEdit->setText(back ? QStringLiteral("-0.001") : QStringLiteral("0.001"));
    back = !back;
    if (!form->BitBtn1Click()) state.SkipWithError("nothing moved");
    delete form;
  }
  state.counters["moved"] = static_cast<double>(moved.size());
  state.counters["per_node"] = benchmark::Counter(static_cast<double>(moved.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveTenthOfTheNodes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, false); }
