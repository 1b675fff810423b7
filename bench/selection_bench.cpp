// The selection on big buildings: merging a rubber band that names every
// element and node of the model, and an "All" search of elements and nodes
// with the coordinate, tag (100 names) and load-case criteria. Frames of
// about 10 000 and 100 000 line elements come from the quick model
// generation; the cost per object must not grow with the size of the model
// beyond the logarithm of the ordered sets.
#include <benchmark/benchmark.h>

#include <string>

#include "editing/QuickModel.h"
#include "editing/Selection.h"
#include "editing/SelectionSearch.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/UniformElementLoad.h"

namespace {

// A frame of `bays` × `bays` bays of 6 and `stories` stories of 3 with a
// load of "DL" on every tenth line element and node. 10 bays and 30 stories
// give 10 230 line elements, 20 bays and 78 stories 99 918.
void BuildFrame(int bays, int stories) {
  ModelReset::ClearRegistries();
  GridDB* grid = GridDB::Instance();
  grid->clientWidth = 800;
  grid->clientHeight = 600;
  grid->SetXZGrid(bays, 6, bays, 6);
  grid->SetStoryGrid(stories, 3, 3);
  QuickModelGeneration();
  LoadCaseFactory::Instance()->AddLoadCase("DL");
  LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
  int k = 0;
  for (LineElement* e : ElementDB::Instance()->GetLineElements()) {
    if (k++ % 10 != 0) continue;
    auto* uniform = new UniformElementLoad("DL");
    uniform->value = 1;
    auto* composite = new CompositeElementLoad("DL");
    composite->AddLoad(uniform);
    e->AddElementLoad(dl, composite);
  }
  k = 0;
  for (Node* n : NodeDB::Instance()->GetPrimaryNodes())
    if (k++ % 10 == 0) n->AddNodalLoad(dl, {0, -1, 0, 0, 0, 0});
}

void Frame(const benchmark::State& state) {
  const bool big = state.range(0) > 10000;
  BuildFrame(big ? 20 : 10, big ? 78 : 30);
}

void PerObject(benchmark::State& state, std::size_t objects) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * objects));
  state.counters["objects"] = static_cast<double>(objects);
  // Seconds per object, shown with an SI prefix ("1.2u" is 1.2 us).
  state.counters["time_per_object"] = benchmark::Counter(
      static_cast<double>(objects) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MergeRubberBandNamingEverything(benchmark::State& state) {
  Frame(state);
  Selection::PickedNames picked;
  int counter = 0;
  for (const LineElement* e : ElementDB::Instance()->GetLineElements()) picked.lineElements[++counter] = e->Name();
  for (const Node* n : NodeDB::Instance()->GetPrimaryNodes()) picked.nodes[++counter] = n->Name();
  const std::size_t objects = static_cast<std::size_t>(counter);

  Selection selection;
  for (auto _ : state) {
    selection.ClearLists();
    selection.MergePick(picked, false);
    benchmark::DoNotOptimize(selection.whole.lineElements.data());
  }
  if (selection.whole.lineElements.size() + selection.whole.nodes.size() != objects)
    state.SkipWithError("not everything was selected");
  PerObject(state, objects);
  ModelReset::ClearRegistries();
}

void BM_SearchAllWithCoordinateTagAndLoadCase(benchmark::State& state) {
  Frame(state);
  const GridDB* grid = GridDB::Instance();
  const SelectionSearch::Box box{grid->Lines(kPlaneX).front(),     grid->Lines(kPlaneX).back(),
                                 grid->Lines(kPlaneStory).front(), grid->Lines(kPlaneStory).back(),
                                 grid->Lines(kPlaneZ).front(),     grid->Lines(kPlaneZ).back()};
  SelectionSearch::ElementCriteria elements;
  elements.byCoordinate = true;
  elements.box = box;
  elements.byTag = true;
  elements.byLoadCase = true;
  elements.loadCases = {"DL"};
  SelectionSearch::NodeCriteria nodes;
  nodes.byCoordinate = true;
  nodes.box = box;
  nodes.byTag = true;
  nodes.byLoadCase = true;
  nodes.loadCases = {"DL"};
  // 100 names of each side, spread over the model.
  const auto lines = ElementDB::Instance()->GetLineElements();
  const auto primes = NodeDB::Instance()->GetPrimaryNodes();
  for (std::size_t i = 0; i < 100; ++i) {
    elements.tags.insert(lines[i * lines.size() / 100]->Name());
    nodes.tags.insert(primes[i * primes.size() / 100]->Name());
  }
  const std::size_t objects = lines.size() + primes.size();

  Selection selection;
  SelectionSearch search(selection);
  for (auto _ : state) {
    selection.ClearLists();
    search.SearchElements(SelectionSearch::Range::All, elements);
    search.SearchNodes(SelectionSearch::Range::All, nodes);
    benchmark::DoNotOptimize(selection.whole.lineElements.data());
  }
  if (selection.whole.lineElements.empty() || selection.whole.nodes.empty())
    state.SkipWithError("the search found nothing");
  PerObject(state, objects);
  ModelReset::ClearRegistries();
}

}  // namespace

BENCHMARK(BM_MergeRubberBandNamingEverything)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAllWithCoordinateTagAndLoadCase)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
