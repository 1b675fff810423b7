// The rigid end zone dialog on big buildings: one zone per line element, half
// of them used. "Open" makes the dialog (the List filled with every tag) and
// shows it; "DeleteRedundant" runs OK under "Delete Redundant REZs" (the
// unused half leaves the registry, the List is refilled); "TypedPick" types a
// whole tag into the List, which finds the zone and shows its offsets.
// Presenter-only variants measure the part without widgets.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <cstddef>
#include <string>
#include <vector>

#include "dialogs/define/TDefineREZForm.h"
#include "editing/REZDefinition.h"
#include "model/ModelReset.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "WidgetBenchMain.h"

namespace {

// Distinct addresses standing in for the line elements that use zones; the
// zones only store them.
LineElement* FakeElement(std::size_t i) {
  static std::vector<std::max_align_t> storage(100001);
  return reinterpret_cast<LineElement*>(&storage[i]);
}

std::vector<REZ*> BuildZones(int count) {
  ModelReset::ClearRegistries();
  REZFactory* zones = REZFactory::Instance();
  std::vector<REZ*> all;
  for (int i = 0; i < count; ++i) {
    auto* zone = new REZ("Z" + std::to_string(i), {0.5f, 0, 0}, {0.25f, 0, 0});
    zones->AddREZ(zone);
    if (i % 2 == 0) zone->AttachElement(FakeElement(static_cast<std::size_t>(i)));
    all.push_back(zone);
  }
  return all;
}

// Lists every zone again after a purge (purged zones live until the reset).
void Relist(const std::vector<REZ*>& all) {
  REZFactory* zones = REZFactory::Instance();
  zones->Clear();
  for (REZ* zone : all) zones->AddREZ(zone);
}

void BM_OpenREZDefinition(benchmark::State& state) {
  BuildZones(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    REZDefinition definition;
    benchmark::DoNotOptimize(definition.ListTags().data());
  }
  ModelReset::ClearRegistries();
}

void BM_OpenREZForm(benchmark::State& state) {
  BuildZones(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* form = new TDefineREZForm;
    form->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    delete form;
    state.ResumeTiming();
  }
  ModelReset::ClearRegistries();
}

void BM_DeleteRedundantREZForm(benchmark::State& state) {
  const std::vector<REZ*> all = BuildZones(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    Relist(all);
    auto* form = new TDefineREZForm;
    form->show();
    form->RadioGroup1[3]->setChecked(true);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form->BitBtn1Click();  // the confirmation answers OK without a user port
    state.PauseTiming();
    delete form;
    state.ResumeTiming();
  }
  ModelReset::ClearRegistries();
}

void BM_DeleteRedundantREZDefinition(benchmark::State& state) {
  const std::vector<REZ*> all = BuildZones(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    Relist(all);
    auto* definition = new REZDefinition;
    state.ResumeTiming();
    definition->Ok(REZDefinition::Action::DeleteRedundant);
    state.PauseTiming();
    delete definition;
    state.ResumeTiming();
  }
  ModelReset::ClearRegistries();
}

void BM_TypedPickREZForm(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BuildZones(count);
  auto* form = new TDefineREZForm;
  form->show();
  QCoreApplication::processEvents();
  const QString tag = QStringLiteral("Z%1").arg(count - 1);
  for (auto _ : state) emit form->ComboBox1->lineEdit()->textEdited(tag);
  delete form;
  ModelReset::ClearRegistries();
}

BENCHMARK(BM_OpenREZDefinition)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenREZForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteRedundantREZForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteRedundantREZDefinition)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedPickREZForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, true); }
