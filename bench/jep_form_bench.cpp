// The joint element property dialog on big buildings: N materials and N
// property sets (plain solver files make one set per joint). "Open" makes the
// dialog (the List and the seven material boxes filled) and shows it;
// "TypedPick" types a whole tag into the List, which finds the set and shows
// it. The presenter-only variant measures the part without widgets.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <string>

#include "dialogs/define/TDefineJEPForm.h"
#include "editing/JEPDefinition.h"
#include "model/ModelReset.h"
#include "properties/ElasticFlyweight.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "WidgetBenchMain.h"

namespace {

void BuildSets(int count) {
  ModelReset::ClearRegistries();
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  JointElementPropertiesFactory* sets = JointElementPropertiesFactory::Instance();
  for (int i = 0; i < count; ++i) {
    auto* m = new ElasticFlyweight("M" + std::to_string(i), 2e7, 0.2);
    materials->AddMaterial(m);
    auto* set = new JointElementProperties("J" + std::to_string(i), "JOINT_ELEMENT");
    set->SetMaterial(m);
    sets->AddProperties(set);
  }
}

void BM_OpenJEPDefinition(benchmark::State& state) {
  BuildSets(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    JEPDefinition definition;
    benchmark::DoNotOptimize(definition.ListTags().data());
  }
  ModelReset::ClearRegistries();
}

void BM_OpenJEPForm(benchmark::State& state) {
  BuildSets(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* form = new TDefineJEPForm;
    form->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    delete form;
    state.ResumeTiming();
  }
  ModelReset::ClearRegistries();
}

void BM_TypedPickJEPForm(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BuildSets(count);
  auto* form = new TDefineJEPForm;
  form->show();
  QCoreApplication::processEvents();
  const QString tag = QStringLiteral("J%1").arg(count - 1);
  for (auto _ : state) emit form->JEP_ComboBox->lineEdit()->textEdited(tag);
  delete form;
  ModelReset::ClearRegistries();
}

BENCHMARK(BM_OpenJEPDefinition)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenJEPForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedPickJEPForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, true); }
