// The OK of the element assignment dialogs on big selections: N beams in
// rows of 100, all selected. Each run makes the dialog on a copy of the
// selection (as the menu item does), chooses an entry and presses OK:
// "Section" gives every element a section (two sections taken in turn, so
// that each run moves every element), "ForceGroup" moves every element into
// a force group (two in turn), "EndOffset" gives every element offsets of
// 0.3 and 0.2 (its own zone, overwritten after the first run), and
// "ElementLoad" replaces every element's uniform load of one case. The
// per_element figure should stay flat from 10 000 to 100 000 elements.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

#include "WidgetBenchMain.h"
#include "dialogs/assign/CheckListView.h"
#include "dialogs/assign/TAssignElementLoadForm.h"
#include "dialogs/assign/TAssignForceGroupForm.h"
#include "dialogs/assign/TAssignREZForm.h"
#include "dialogs/assign/TAssignSectionForm.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "properties/ForceGpDB.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"

namespace {

// The beams of the current size, kept for the following runs of that size.
std::vector<LineElement*>& Beams(int count) {
  static std::vector<LineElement*> beams;
  static int built = -1;
  if (built == count) return beams;
  ModelReset::ClearRegistries();
  beams.clear();
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 100) * 4.0f;
    const float y = static_cast<float>(i / 100) * 3.0f;
    auto* e = new LineElement(kBeamColumn, nodes->FindOrAddNodeAt(x, y, 0), nodes->FindOrAddNodeAt(x + 4, y, 0));
    db->AddLineElement(e);
    beams.push_back(e);
  }
  SectionFlyweightFactory::Instance()->AddSection(new RectSectionFlyweight("S1", 0.6, 0.4));
  SectionFlyweightFactory::Instance()->AddSection(new RectSectionFlyweight("S2", 0.5, 0.3));
  ForceGpDB::Instance()->AddGroup("G1");
  ForceGpDB::Instance()->AddGroup("G2");
  built = count;
  return beams;
}

void PerElement(benchmark::State& state) {
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SectionOk(benchmark::State& state) {
  const std::vector<LineElement*>& beams = Beams(static_cast<int>(state.range(0)));
  int entry = 0;
  for (auto _ : state) {
    auto* form = new TAssignSectionForm;
    form->SetLineElements(beams);
    form->CheckListBox1->list.ClickOnly(entry);
    entry = 1 - entry;
    form->BitBtn1Click();
    delete form;
  }
  PerElement(state);
}

void BM_ForceGroupOk(benchmark::State& state) {
  const std::vector<LineElement*>& beams = Beams(static_cast<int>(state.range(0)));
  int entry = 0;
  for (auto _ : state) {
    auto* form = new TAssignForceGroupForm;
    form->SelectedLineElements = beams;
    form->SelectFirstElements();
    form->FillControls();
    form->CheckListBox1->list.checked[entry] = true;
    entry = 1 - entry;
    form->BitBtn1Click();
    delete form;
  }
  PerElement(state);
}

void BM_EndOffsetOk(benchmark::State& state) {
  const std::vector<LineElement*>& beams = Beams(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* form = new TAssignREZForm;
    form->SetLineElements(beams);
    form->END_I_LabeledEdit->setText("0.3");
    form->END_J_LabeledEdit->setText("0.2");
    form->BitBtn1Click();
    delete form;
  }
  PerElement(state);
}

void BM_ElementLoadOk(benchmark::State& state) {
  const std::vector<LineElement*>& beams = Beams(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* form = new TAssignElementLoadForm;
    form->SetLineElements(beams);
    form->ComboBox2->setEditText("DL");
    form->LabeledEdit13->setText("2.5");
    emit form->LabeledEdit13->textEdited("2.5");
    if (!form->BitBtn3Click()) state.SkipWithError("the uniform load was refused");
    delete form;
  }
  PerElement(state);
}

BENCHMARK(BM_SectionOk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForceGroupOk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndOffsetOk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementLoadOk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, false); }
