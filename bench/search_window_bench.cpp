// Showing the search window ("Search and Select") on a frame of about
// 100 000 line elements: the offers of every element and prime node name,
// the load cases, groups and constraints, and the coordinate ranges are
// rebuilt on every showing. Runs under a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include "app/NameChooser.h"
#include "app/TMainForm.h"
#include "app/TSelectionForm.h"
#include "editing/QuickModel.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "WidgetBenchMain.h"

namespace {

// 20 × 20 bays and 78 stories: 99 918 line elements, 34 839 nodes.
void BuildFrame() {
  ModelReset::ClearRegistries();
  GridDB* grid = GridDB::Instance();
  // The quick generation merges nodes within the tolerances of the scale
  // that fits the grid into this client.
  grid->clientWidth = 800;
  grid->clientHeight = 600;
  grid->SetXZGrid(20, 6, 20, 6);
  grid->SetStoryGrid(78, 3, 3);
  QuickModelGeneration();
}

void BM_ShowSearchWindow(benchmark::State& state) {
  TMainForm form;
  BuildFrame();
  form.SelectionForm = new TSelectionForm(&form);
  form.SelectionForm->MainForm = &form;
  for (auto _ : state) {
    form.SearchAndSelectClick();
    QApplication::processEvents();
    state.PauseTiming();
    form.SelectionForm->hide();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["elements"] = static_cast<double>(ElementDB::Instance()->GetElementCount());
  state.counters["nodes"] = static_cast<double>(NodeDB::Instance()->GetNodeCount());
  delete form.SelectionForm;
  ModelReset::ClearRegistries();
}

// Dropping down the element tag offer of about 100 000 names.
void BM_DropDownElementTagOffer(benchmark::State& state) {
  TMainForm form;
  BuildFrame();
  form.SearchAndSelectClick();
  QComboBox* combo = form.SelectionForm->ElemTagChooser->Combo;
  for (auto _ : state) {
    combo->showPopup();
    QApplication::processEvents();
    state.PauseTiming();
    combo->hidePopup();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["offered"] = static_cast<double>(combo->count());
  ModelReset::ClearRegistries();
}

}  // namespace

BENCHMARK(BM_DropDownElementTagOffer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShowSearchWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, false); }
