// Reading a project file whose definitions are N reinforced-concrete
// sections (all six kinds in turn, rectangles with three bars) with their
// nine hinge materials each, through the whole project reader. Each section
// line finds its tag and its nine materials through the registries'
// indexes, so the time per section stays flat from 200 to 2 000 sections.
// Reports the time per section.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "BenchFile.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
#include "files/ReadVORTAN.h"
#include "model/ModelReset.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/Rebar.h"
#include "properties/SectionFlyweightFactory.h"

namespace {

SectionFlyweight* MakeSection(int i) {
  const std::string tag = "S" + std::to_string(i);
  switch (i % 6) {
    case 0: {
      auto* s = new RCRectangularSection(tag, 50, 30, 210);
      s->Rebars.push_back(std::make_unique<Rebar>("#8", 5, 5, 4200));
      s->Rebars.push_back(std::make_unique<Rebar>("#8", 45, 5, 4200));
      s->Rebars.push_back(std::make_unique<Rebar>("#8", 45, 25, 4200));
      return s;
    }
    case 1:
      return new RCCIRCLESection(tag, 40, 210);
    case 2:
      return new RCSWSection(tag, 60, 200, 15, 40, 210, 0);
    case 3:
      return new RCTeeSection(tag, 60, 200, 15, 40, 210);
    case 4:
      return new RCSHEARWALLSection(tag, 300, 40, 40, 20, 40, 40, 280);
    default:
      return new RCBRICKWALLSection(tag, 20, 100, 200, 0, 3, 2, 0, 0);
  }
}

// The project text: header, the material and section blocks as the
// registries write them, "STOP".
std::string MakeProject(int count) {
  ModelReset::ClearRegistries();
  for (int i = 0; i < count; ++i) SectionFlyweightFactory::Instance()->AddSection(MakeSection(i));
  std::ostringstream os;
  os << "VORTAN\nBenchmark sections\nkgf\ncm\n";
  MaterialFlyweightFactory::Instance()->Write(os);
  SectionFlyweightFactory::Instance()->Write(os);
  os << "STOP\n";
  ModelReset::ClearRegistries();
  return os.str();
}

void BM_ReadRCProject(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = MakeProject(count);
  const BenchFile source("kelmir_rc_read_bench_", ".ipt", text);
  ReadIntoEmptyModel<ReadVORTAN>(state, source);
  if (SectionFlyweightFactory::Instance()->Count() != count) state.SkipWithError("sections missing after reading");
  // Seconds per section read (shown with an SI prefix, "u" for microseconds).
  state.counters["per_section"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  ModelReset::ClearRegistries();
}

}  // namespace

BENCHMARK(BM_ReadRCProject)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
