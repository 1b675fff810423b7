// The node assignment dialogs on big buildings, under a display (Xvfb).
//
// BM_OpenRestraintForm shows the restraint dialog on every node; its six
// boxes share one list of every node name, so its time should grow no faster
// than the node count (at most about 12 times from 10 000 to 100 000 nodes).
// The BM_..._Ok benchmarks time the OK of the restraint, nodal-load, mass and
// spring dialogs on all nodes, and BM_ConstraintOneCandidate the diaphragm
// that one candidate spans over a whole story; each reports the time per
// node, which should stay flat as the model grows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <cmath>
#include <vector>

#include "dialogs/assign/TAssignConstraintForm.h"
#include "dialogs/assign/TAssignNodalLumpMassForm.h"
#include "dialogs/assign/TAssignNodeForceForm.h"
#include "dialogs/assign/TAssignNodeLinearSpringForm.h"
#include "dialogs/assign/TAssignNodeRestraintForm.h"
#include "editing/ConstraintAssignment.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "model/Tolerances.h"
#include "WidgetBenchMain.h"

namespace {

constexpr int kFloors = 4;

// About `count` prime nodes on four floors of a square plan; the story plane
// of the first floor is the working plane. Built once per size.
const std::vector<Node*>& NodesOf(int count) {
  static int built = 0;
  static std::vector<Node*> nodes;
  if (built == count) return nodes;
  built = count;
  ModelReset::ClearRegistries();
  GridDB* grid = GridDB::Instance();
  grid->SetXZGrid(10, 5, 10, 5);
  grid->SetStoryGrid(kFloors, 3, 3);
  grid->scale = 0.005;
  Tolerances::Reset(grid->scale);
  const int side = static_cast<int>(std::ceil(std::sqrt(count / static_cast<double>(kFloors))));
  NodeDB* store = NodeDB::Instance();
  store->ReservePrimeNodes(static_cast<std::size_t>(side * side * kFloors));
  for (int f = 1; f <= kFloors; ++f)
    for (int i = 0; i < side; ++i)
      for (int k = 0; k < side; ++k) store->FindOrAddNodeAt(5.0f * i, 3.0f * f, 5.0f * k);
  delete store->CreateMemento();
  ElementDB::Instance()->SetView(kPlaneStory, 2);
  nodes = store->GetPrimaryNodes();
  return nodes;
}

void PerNode(benchmark::State& state, std::size_t nodes) {
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["per_node"] = benchmark::Counter(
      static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FreeClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_OpenRestraintForm(benchmark::State& state) {
  const std::vector<Node*>& nodes = NodesOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* form = new TAssignNodeRestraintForm;
    form->SetNodes(nodes);
    form->show();
    QApplication::processEvents();
    delete form;
  }
  PerNode(state, nodes.size());
}
BENCHMARK(BM_OpenRestraintForm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Times the OK of a dialog of type Form opened on every node; `fill` types
// the dialog's values.
template <class Form, class Fill>
void TimeOk(benchmark::State& state, Fill fill) {
  const std::vector<Node*>& nodes = NodesOf(static_cast<int>(state.range(0)));
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QPointer<Form> form = new Form;
    form->SetNodes(nodes);
    fill(*form, round++);
    state.ResumeTiming();
    if (!form->BitBtn1Click()) state.SkipWithError("OK refused");
    state.PauseTiming();
    FreeClosed();
    delete form.data();
    state.ResumeTiming();
  }
  PerNode(state, nodes.size());
}

void BM_RestraintOk(benchmark::State& state) {
  TimeOk<TAssignNodeRestraintForm>(state, [](TAssignNodeRestraintForm& form, int round) {
    form.SetChoice(FastSetRestraint(round % 2 ? RestraintFastSet::kPin : RestraintFastSet::kFixed));
  });
}
BENCHMARK(BM_RestraintOk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_NodalLoadOk(benchmark::State& state) {
  TimeOk<TAssignNodeForceForm>(state, [](TAssignNodeForceForm& form, int round) {
    form.ComboBox1->setEditText(QStringLiteral("DL"));
    form.RadioGroup1->button(round % 3)->setChecked(true);
    form.LabeledEdits[1]->setText(QStringLiteral("-10"));
    emit form.LabeledEdits[1]->textEdited(QStringLiteral("-10"));
  });
}
BENCHMARK(BM_NodalLoadOk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MassOk(benchmark::State& state) {
  TimeOk<TAssignNodalLumpMassForm>(state, [](TAssignNodalLumpMassForm& form, int round) {
    const QString text = round % 2 ? QStringLiteral("0") : QStringLiteral("2.5");
    form.LabeledEdits[0]->setText(text);
    emit form.LabeledEdits[0]->textEdited(text);
  });
}
BENCHMARK(BM_MassOk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SpringOk(benchmark::State& state) {
  TimeOk<TAssignNodeLinearSpringForm>(state, [](TAssignNodeLinearSpringForm& form, int round) {
    const QString text = round % 2 ? QStringLiteral("7") : QStringLiteral("1000");
    form.Edits[0][1]->setText(text);
    emit form.Edits[0][1]->textEdited(text);
    emit form.Edits[0][1]->editingFinished();
  });
}
BENCHMARK(BM_SpringOk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One candidate: the diaphragm takes every free node of the story.
void BM_ConstraintOneCandidate(benchmark::State& state) {
  const std::vector<Node*>& nodes = NodesOf(static_cast<int>(state.range(0)));
  ConstraintDB* db = ConstraintDB::Instance();
  db->CreateConstraint("BENCH");
  Constraint* diaphragm = db->GetRegistered("BENCH");
  const std::vector<Node*> story = NodeDB::Instance()->GetPrimaryNodesInView();
  for (auto _ : state) {
    state.PauseTiming();
    QPointer<TAssignConstraintForm> form = new TAssignConstraintForm;
    form->SetMasterNodeCandidates({story.front()});
    for (int i = 0; i < form->CheckListBox1->count(); ++i)
      if (form->CheckListBox1->item(i)->text() == QStringLiteral("BENCH")) form->CheckListBox1->setCurrentRow(i);
    form->CheckListBox1Click();
    state.ResumeTiming();
    form->BitBtn1Click();
    state.PauseTiming();
    if (diaphragm->MemberCount() != static_cast<int>(story.size())) state.SkipWithError("story not spanned");
    diaphragm->ReleaseNodes();
    FreeClosed();
    delete form.data();
    state.ResumeTiming();
  }
  PerNode(state, story.size());
  db->DeleteConstraint("BENCH");
  (void)nodes;
}
BENCHMARK(BM_ConstraintOneCandidate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, false); }
