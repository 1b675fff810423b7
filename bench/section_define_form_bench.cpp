// The section dialog on big models: N sections and N materials. "Open"
// makes the dialog (the list and the 87 material combos filled) and shows
// it; "Apply" modifies the chosen section and refills the list; "TypedPick"
// types a whole tag into the list, which finds the section and shows it on
// its page. Runs on the display (under xvfb-run): the preview needs OpenGL.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <string>

#include "dialogs/sections/TSectionDefineForm.h"
#include "model/ModelReset.h"
#include "properties/ElasticFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "WidgetBenchMain.h"

namespace {

void BuildSections(int count) {
  ModelReset::ClearRegistries();
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  for (int i = 0; i < count; ++i) {
    auto* m = new ElasticFlyweight("M" + std::to_string(i), 2e7, 0.2);
    materials->AddMaterial(m);
    auto* s = new RectSectionFlyweight("R" + std::to_string(i), 0.6, 0.4);
    s->SetMaterialPT(m);
    sections->AddSection(s);
  }
}

TSectionDefineForm* OpenForm() {
  auto* form = new TSectionDefineForm;
  form->show();
  QCoreApplication::processEvents();
  return form;
}

void Pick(TSectionDefineForm* form, int count) {
  emit form->SectionComboBox->lineEdit()->textEdited(QStringLiteral("R%1").arg(count - 1));
}

void BM_OpenSectionForm(benchmark::State& state) {
  BuildSections(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TSectionDefineForm* form = OpenForm();
    state.PauseTiming();
    delete form;
    state.ResumeTiming();
  }
  ModelReset::ClearRegistries();
}

void BM_ApplySectionForm(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BuildSections(count);
  TSectionDefineForm* form = OpenForm();
  form->RadioGroup1[2]->click();
  for (auto _ : state) {
    state.PauseTiming();
    Pick(form, count);
    state.ResumeTiming();
    form->BitBtn1Click();  // the confirmation answers OK without a user port
  }
  delete form;
  ModelReset::ClearRegistries();
}

void BM_TypedPickSectionForm(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BuildSections(count);
  TSectionDefineForm* form = OpenForm();
  form->RadioGroup1[2]->click();
  for (auto _ : state) Pick(form, count);
  delete form;
  ModelReset::ClearRegistries();
}

BENCHMARK(BM_OpenSectionForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplySectionForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedPickSectionForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, false); }
