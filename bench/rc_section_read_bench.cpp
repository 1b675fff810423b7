// Reading the reinforced-concrete sections of a project: the "GUI_Section"
// lines of N sections (all six kinds in turn, rectangles with three bars)
// and their "GUI_REBAR" lines, split into words beforehand. Each section
// looks its tag up in the section registry and finds or creates its nine
// hinge materials in the material registry; both go through the registries'
// indexes, so the time per section stays flat from 200 to 2 000 sections.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCSectionReading.h"
#include "evaluation/RCTeeSection.h"
#include "model/ModelReset.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/Rebar.h"
#include "properties/SectionFlyweightFactory.h"

namespace {

using Line = std::vector<std::string>;

Line Words(const std::string& line) {
  Line words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

std::unique_ptr<SectionFlyweight> MakeSection(int i) {
  const std::string tag = "S" + std::to_string(i);
  switch (i % 6) {
    case 0: {
      auto s = std::make_unique<RCRectangularSection>(tag, 50, 30, 210);
      s->Rebars.push_back(std::make_unique<Rebar>("#8", 5, 5, 4200));
      s->Rebars.push_back(std::make_unique<Rebar>("#8", 45, 5, 4200));
      s->Rebars.push_back(std::make_unique<Rebar>("#8", 45, 25, 4200));
      return s;
    }
    case 1:
      return std::make_unique<RCCIRCLESection>(tag, 40, 210);
    case 2:
      return std::make_unique<RCSWSection>(tag, 60, 200, 15, 40, 210, 0);
    case 3:
      return std::make_unique<RCTeeSection>(tag, 60, 200, 15, 40, 210);
    case 4:
      return std::make_unique<RCSHEARWALLSection>(tag, 300, 40, 40, 20, 40, 40, 280);
    default:
      return std::make_unique<RCBRICKWALLSection>(tag, 20, 100, 200, 0, 3, 2, 0, 0);
  }
}

struct Project {
  std::vector<Line> sectionLines;
  std::vector<Line> rebarLines;
};

// The words of the section lines of `count` sections, as written.
Project MakeProject(int count) {
  ModelReset::ClearRegistries();
  Project project;
  for (int i = 0; i < count; ++i) {
    std::ostringstream os;
    MakeSection(i)->Write(os);
    std::istringstream in(os.str());
    std::string line;
    while (std::getline(in, line)) {
      Line words = Words(line);
      if (words.empty()) continue;
      if (words[0] == "GUI_Section") project.sectionLines.push_back(words);
      if (words[0] == "GUI_REBAR") project.rebarLines.push_back(words);
    }
  }
  ModelReset::ClearRegistries();
  return project;
}

void Read(const Project& project) {
  std::vector<std::string> messages;
  int index = 0;
  for (const Line& words : project.sectionLines) ReadRCGUISectionLine(words, ++index, messages);
  ReadGUIRebar(project.rebarLines);
}

// Sections whose hinge materials are not in the file: all are created.
void BM_ReadRCSectionsCreatingMaterials(benchmark::State& state) {
  const Project project = MakeProject(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    ModelReset::ClearRegistries();
    state.ResumeTiming();
    Read(project);
  }
  benchmark::DoNotOptimize(SectionFlyweightFactory::Instance()->Count());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ModelReset::ClearRegistries();
}
BENCHMARK(BM_ReadRCSectionsCreatingMaterials)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Sections whose hinge materials were read before them: all are found.
void BM_ReadRCSectionsFindingMaterials(benchmark::State& state) {
  const Project project = MakeProject(static_cast<int>(state.range(0)));
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  for (auto _ : state) {
    state.PauseTiming();
    ModelReset::ClearRegistries();
    Read(project);  // leaves the materials
    sections->Clear();
    sections->DestroyUnlisted();
    state.ResumeTiming();
    Read(project);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ModelReset::ClearRegistries();
}
BENCHMARK(BM_ReadRCSectionsFindingMaterials)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
