// Writing the node and element blocks of big generated buildings: a regular
// frame of n × n column lines and 38 stories, with beams along X and Z on
// every story, masses on every node, nodal loads of an analysed and of an
// unanalysed case, a uniform load of an analysed case on every beam and a
// point load of a second analysed case on every fourth beam. Plan size 30
// gives about 100 000 elements, plan size 60 about four times as many; the
// time per element must stay about the same. Reports the time, the element
// count and the output rate (bytes per second).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/PointElementLoad.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/UniformElementLoad.h"

namespace {

constexpr int kStories = 38;
constexpr float kSpan = 6;
constexpr float kStoryHeight = 3.5f;

CompositeElementLoad* UniformLoad(const std::string& caseName, float w) {
  auto* part = new UniformElementLoad(caseName);
  part->direction = kLoadDirGravity;
  part->value = w;
  auto* load = new CompositeElementLoad(caseName);
  load->AddLoad(part);
  return load;
}

CompositeElementLoad* PointLoad(const std::string& caseName, float p, float a) {
  auto* part = new PointElementLoad(caseName);
  part->direction = kLoadDirGY;
  part->value = p;
  part->position = a;
  auto* load = new CompositeElementLoad(caseName);
  load->AddLoad(part);
  return load;
}

// Builds the frame of plan size n; returns the number of elements.
int BuildModel(int n) {
  ModelReset::ClearRegistries();
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  LoadCase* dl = cases->GetLoadCase("DL");
  LoadCase* ll = cases->GetLoadCase("LL");
  LoadCase* wl = cases->GetLoadCase("WL");
  auto* section = new RectSectionFlyweight("C60X60", 0.6, 0.6);
  SectionFlyweightFactory::Instance()->AddSection(section);

  auto* gravity = new OneStepNLSAnalysisCommand();
  gravity->SetTag("G1");
  gravity->caseFactors = {{"DL", 1.2f}, {"LL", 1.6f}};
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);

  // Nodes level by level, row by row.
  std::vector<Node*> grid;
  grid.reserve(static_cast<std::size_t>((kStories + 1) * n * n));
  int number = 0;
  for (int level = 0; level <= kStories; ++level)
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) {
        auto* node = new Node(++number, i * kSpan, level * kStoryHeight, k * kSpan);
        nodes->AppendPrimeNode(node);
        grid.push_back(node);
        if (level == 0) {
          node->dofCodes = {-1, -1, -1, -1, -1, -1};
          continue;
        }
        node->mass = {2.5, 2.5, 2.5, 0, 0, 0};
        node->AddNodalLoad(dl, {0, -10.5, 0, 0, 0, 0});
        if (k == 0) node->AddNodalLoad(wl, {3.25, 0, 0, 0, 0, 0});
      }
  auto at = [&](int level, int i, int k) { return grid[(level * n + i) * n + k]; };

  int elements = 0;
  auto add = [&](Node* a, Node* b, bool beam) {
    auto* e = new LineElement(kBeamColumn, a, b);
    e->SetSection(section);
    if (beam) {
      db->beams.push_back(e);
      e->AddElementLoad(dl, UniformLoad("DL", 12.5f));
      if (elements % 4 == 0) e->AddElementLoad(ll, PointLoad("LL", -20, 0.5f));
    } else {
      db->columns.push_back(e);
    }
    ++elements;
  };
  for (int level = 1; level <= kStories; ++level)
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) {
        add(at(level - 1, i, k), at(level, i, k), false);
        if (i + 1 < n) add(at(level, i, k), at(level, i + 1, k), true);
        if (k + 1 < n) add(at(level, i, k), at(level, i, k + 1), true);
      }
  return elements;
}

void BM_WriteNodeAndElementBlocks(benchmark::State& state) {
  const int elements = BuildModel(static_cast<int>(state.range(0)));
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream os;
    nodes->Write(os);
    db->Write(os);
    bytes = static_cast<std::size_t>(os.tellp());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["elements"] = elements;
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate |
                                         benchmark::Counter::kInvert);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  ModelReset::ClearRegistries();
}

}  // namespace

BENCHMARK(BM_WriteNodeAndElementBlocks)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
