// The area-load mode change and the node rename on big buildings made by the
// quick model generation: four stories of square plans of bays framed by
// beam-columns, one AREA per bay and story loaded with 2 in the case of the
// enabled gravity analysis.
//
// BM_SwitchAreaLoadModeBothWays runs "by Nodal Load" and then "by Beam Span
// Load", each with its full redistribution; its per_area figure should stay
// flat from 10 000 to 100 000 elements. BM_RenameLinkedNode renames a node
// whose name 1 % of the nodes use as the link of all six degrees of freedom,
// and back, and reports the time of one rename. BM_AddAreaOnTheCornersOfAnArea
// and BM_MoveTheRoofOntoTheStoryBelow time the checks of Add AREA and Move
// Nodes that refuse a second AREA on the places of another, and a folded one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "editing/DistributeAreaLoads.h"
#include "editing/ElementEditHost.h"
#include "editing/NodeAndAreaActions.h"
#include "editing/NodeRename.h"
#include "editing/NodeTranslation.h"
#include "editing/ProjectSession.h"
#include "editing/Selection.h"
#include "editing/QuickModel.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "properties/AnalysisFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"

namespace {

constexpr int kStories = 4;

// What the main window does for the mode change, without windows: it
// distributes in the session's mode.
class SessionHost final : public ElementEditHost {
 public:
  explicit SessionHost(const ProjectSession& session) : session(session) {}
  bool HasPlaneView() const override { return true; }
  void SelectViewPlane() override {}
  void UpdateButtons() override {}
  void ClearCommandHistory() override {}
  void DistributeAreaLoads() override { ::DistributeAreaLoads(session.areaLoadMode); }
  void AssignGroupColors() override {}

 private:
  const ProjectSession& session;
};

// The building of about `elements` line elements, built once per size and
// kept for the following runs of the same size.
struct Building {
  int elements = 0;
  std::size_t areas = 0;
  Node* linkTarget = nullptr;
  std::string linkName;
};

Building& BuildingOf(int elements) {
  static Building built;
  if (built.elements == elements) return built;
  ModelReset::ClearRegistries();
  // Per story s bays square: (s + 1)^2 columns and 2 s (s + 1) beams.
  const int side = static_cast<int>(std::lround(std::sqrt(elements / (3.0 * kStories))));
  GridDB* grid = GridDB::Instance();
  grid->SetClientSize(1000, 800);
  grid->SetXZGrid(side, 5, side, 4);
  grid->SetStoryGrid(kStories, 3, 3);
  QuickModelGeneration();

  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
  const std::vector<float>& ys = grid->Lines(kPlaneStory);
  for (std::size_t s = 1; s < ys.size(); ++s)
    for (int i = 0; i < side; ++i)
      for (int k = 0; k < side; ++k) {
        const float x0 = 5.0f * i, x1 = x0 + 5.0f, z0 = 4.0f * k, z1 = z0 + 4.0f;
        auto* area = new AREA(nodes->FindNodeAt(x0, ys[s], z0), nodes->FindNodeAt(x1, ys[s], z0),
                              nodes->FindNodeAt(x1, ys[s], z1), nodes->FindNodeAt(x0, ys[s], z1));
        db->areas.push_back(area);
        area->AddLoad(dl, 2.0f);
      }
  auto* gravity = new OneStepNLSAnalysisCommand();
  gravity->SetTag("G");
  gravity->caseFactors["DL"] = 1.0f;
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  DistributeAreaLoads(kBeamSpanLoadMode);

  // Every hundredth node follows the first node in all six degrees of
  // freedom.
  const std::vector<Node*> primes = nodes->GetPrimaryNodes();
  built.linkTarget = primes.front();
  built.linkName = built.linkTarget->Name();
  for (std::size_t n = 1; n < primes.size(); n += 100)
    for (int dof = 0; dof < 6; ++dof) {
      primes[n]->dofCodes[dof] = kLinkedDof;
      primes[n]->SetLinkName(dof, built.linkTarget->Name());
    }
  built.elements = elements;
  built.areas = db->areas.size();
  return built;
}

void BM_SwitchAreaLoadModeBothWays(benchmark::State& state) {
  const Building& building = BuildingOf(static_cast<int>(state.range(0)));
  ProjectSession session;
  SessionHost host(session);
  for (auto _ : state) {
    ChangeAreaLoadMode(session, kNodalLoadMode, host);
    ChangeAreaLoadMode(session, kBeamSpanLoadMode, host);
  }
  state.counters["elements"] = static_cast<double>(ElementDB::Instance()->GetElementCount());
  state.counters["areas"] = static_cast<double>(building.areas);
  state.counters["per_area"] = benchmark::Counter(
      static_cast<double>(building.areas), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SwitchAreaLoadModeBothWays)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RenameLinkedNode(benchmark::State& state) {
  const Building& building = BuildingOf(static_cast<int>(state.range(0)));
  Node* node = building.linkTarget;
  // The node keeps the name a run leaves it with.
  const std::string names[2] = {building.linkName, "Renamed"};
  int next = node->Name() == names[0] ? 1 : 0;
  for (auto _ : state) {
    if (NodeDB::Instance()->IsNewNodeName(names[next])) RenameNodeAndReferences(node, names[next]);
    next = 1 - next;
  }
  if (node->Name() != names[next == 1 ? 0 : 1]) state.SkipWithError("the node was not renamed");
  state.counters["nodes"] = static_cast<double>(NodeDB::Instance()->GetNodeCount());
}
BENCHMARK(BM_RenameLinkedNode)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Add AREA on the four corners of an AREA of the top story, refused as a
// second AREA on them: the time of one Add AREA, which should stay flat
// from 10 000 to 100 000 elements (the AREAs on the corners are asked, not
// the list of all AREAs).
void BM_AddAreaOnTheCornersOfAnArea(benchmark::State& state) {
  BuildingOf(static_cast<int>(state.range(0)));
  const std::vector<float>& ys = GridDB::Instance()->Lines(kPlaneStory);
  ElementDB* db = ElementDB::Instance();
  db->SetView(kPlaneStory, static_cast<int>(ys.size()));
  NodeDB* nodes = NodeDB::Instance();
  const float y = ys.back();
  const std::vector<Node*> taken = {nodes->FindNodeAt(0, y, 0), nodes->FindNodeAt(5, y, 0),
                                    nodes->FindNodeAt(5, y, 4), nodes->FindNodeAt(0, y, 4)};
  ProjectSession session;
  SessionHost host(session);
  Selection selection;
  const std::size_t areas = db->areas.size();
  for (auto _ : state) {
    selection.whole.nodes = taken;
    selection.UpdatePlaneSelection();
    benchmark::DoNotOptimize(NodeAndAreaActions(selection, host).AddArea(kPlaneStory));
  }
  if (db->areas.size() != areas) state.SkipWithError("a second AREA was added on the corners of an AREA");
  state.counters["areas"] = static_cast<double>(areas);
}
BENCHMARK(BM_AddAreaOnTheCornersOfAnArea)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Move Nodes of every node of the roof one story down, refused: each roof
// AREA would stand on the places of the AREA below it. The time of one
// refused move per roof AREA should stay flat from 10 000 to 100 000
// elements: the AREAs of the moved nodes are checked for folding and
// landing, and those of the nodes at their new places asked, not the list
// of all AREAs.
void BM_MoveTheRoofOntoTheStoryBelow(benchmark::State& state) {
  BuildingOf(static_cast<int>(state.range(0)));
  const std::vector<float>& ys = GridDB::Instance()->Lines(kPlaneStory);
  const std::vector<Node*> roof = NodeDB::Instance()->GetNodesAtLevel(ys.back());
  const std::string down = "-" + std::to_string(ys.back() - ys[ys.size() - 2]);
  std::size_t roofAreas = 0;
  for (const AREA* area : ElementDB::Instance()->areas) roofAreas += area->centroid[1] == ys.back() ? 1 : 0;
  for (auto _ : state)
    if (MoveNodes(roof, {}, "0", down, "0", kBeamSpanLoadMode)) state.SkipWithError("the roof was moved");
  state.counters["roof_areas"] = static_cast<double>(roofAreas);
  state.counters["per_area"] = benchmark::Counter(static_cast<double>(roofAreas),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveTheRoofOntoTheStoryBelow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
