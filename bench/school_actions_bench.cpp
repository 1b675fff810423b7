// "Elastic (TRASKEL Only)" over a big selection: n beam-columns in a row,
// every element selected, sharing n / 100 rectangular RC sections, the
// question answered OK. The time should grow no faster than the element
// count (100 000 elements on 1 000 sections at most 12 times the time of
// 10 000 on 100). The action is bound by reading each element once; the
// "Warm" runs repeat it on data left in the caches, which 10 000 elements
// fit and 100 000 do not, the "Cold" runs evict the caches before each
// run, as a click on the menu item finds them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editing/SchoolBuildingActions.h"
#include "editing/Selection.h"
#include "evaluation/RCRectangularSection.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/NodeDB.h"
#include "properties/SectionFlyweightFactory.h"
#include "util/UserPort.h"

namespace {

class AnswerYes final : public UserPort {
 public:
  void Notify(const std::string&) override {}
  bool Confirm(const std::string&, const std::string&) override { return true; }
  std::optional<std::string> InputText(const std::string&, const std::string&, const std::string& text) override {
    return text;
  }
  void ProgressBegin(const std::string&, int) override {}
  void ProgressStep(int) override {}
  void ProgressEnd() override {}
};

std::vector<LineElement*> BuildRow(int elements) {
  ModelReset::ClearRegistries();
  const int sectionCount = elements / 100;
  std::vector<SectionFlyweight*> sections;
  for (int s = 0; s < sectionCount; ++s) {
    auto* section = new RCRectangularSection("C" + std::to_string(s), 50, 40, 280);
    SectionFlyweightFactory::Instance()->AddSection(section);
    sections.push_back(section);
  }
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  std::vector<LineElement*> out;
  Node* previous = nodes->FindOrAddNodeAt(0, 0, 0);
  for (int i = 0; i < elements; ++i) {
    Node* next = nodes->FindOrAddNodeAt(static_cast<float>(i + 1), 0, 0);
    auto* e = new LineElement(kBeamColumn, previous, next);
    db->AddLineElement(e);
    e->SetSection(sections[static_cast<std::size_t>(i) % sections.size()]);
    out.push_back(e);
    previous = next;
  }
  return out;
}

// Writes and reads a buffer larger than the caches.
void EvictCaches() {
  static std::vector<char> buffer(64 << 20);
  for (std::size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<char>(buffer[i] + 1);
  benchmark::DoNotOptimize(buffer.data());
}

void RunElastic(benchmark::State& state, bool cold) {
  AnswerYes yes;
  UserPort* previous = UserPort::Install(&yes);
  Selection selection;
  selection.whole.lineElements = BuildRow(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      EvictCaches();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(ChangeSelectedSchoolSections(selection, SchoolSectionChange::Elastic, [] {}));
  }
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  ModelReset::ClearRegistries();
  UserPort::Install(previous);
}
void BM_ElasticOverTheSelectionWarm(benchmark::State& state) { RunElastic(state, false); }
BENCHMARK(BM_ElasticOverTheSelectionWarm)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ElasticOverTheSelectionCold(benchmark::State& state) { RunElastic(state, true); }
BENCHMARK(BM_ElasticOverTheSelectionCold)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
