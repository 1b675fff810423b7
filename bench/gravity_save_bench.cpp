// Save and the two saves before a gravity run of a generated building of
// about 100 000 elements: 30 × 30 column lines, 38 stories, beams along X
// and Z on every story, and on one face a diagonal brace in every bay of
// every story, by turns a beam-column, a truss and a damper; a modal and a
// gravity analysis, a gravity load on every node. Each save writes the whole
// project file through the temporary file and its rename, as the program
// does. A gravity save should take at most 1.2 times as long as Save.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editing/ProjectFiles.h"
#include "editing/ProjectSession.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/ModalAnalysisCommand.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"

namespace {

constexpr int kPlan = 30;
constexpr int kStories = 38;

int BuildBracedBuilding() {
  ModelReset::ClearRegistries();
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
  auto* section = new RectSectionFlyweight("C50X50", 0.5, 0.5);
  SectionFlyweightFactory::Instance()->AddSection(section);
  auto* damping = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
  VelocityDepPropertiesFactory::Instance()->AddProperties(damping);

  auto* modal = new ModalAnalysisCommand();
  modal->SetTag("M1");
  modal->Modes = 6;
  AnalysisFactory::Instance()->AddAnalysisCommand(modal);
  auto* gravity = new OneStepNLSAnalysisCommand();
  gravity->SetTag("G1");
  gravity->caseFactors = {{"DL", 1.0f}};
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);

  std::vector<Node*> grid;
  int number = 0;
  for (int level = 0; level <= kStories; ++level)
    for (int i = 0; i < kPlan; ++i)
      for (int k = 0; k < kPlan; ++k) {
        auto* node = new Node(++number, 6.0f * i, 3.2f * level, 6.0f * k);
        nodes->AppendPrimeNode(node);
        grid.push_back(node);
        if (level == 0)
          node->dofCodes = {-1, -1, -1, -1, -1, -1};
        else
          node->AddNodalLoad(dl, {0, -8, 0, 0, 0, 0});
      }
  auto at = [&](int level, int i, int k) { return grid[static_cast<std::size_t>((level * kPlan + i) * kPlan + k)]; };

  int elements = 0;
  auto line = [&](ElementType kind, Node* a, Node* b, auto& list) {
    auto* e = new LineElement(kind, a, b);
    if (kind == kDamper)
      e->SetVelocityDepProperties(damping);
    else
      e->SetSection(section);
    list.push_back(e);
    ++elements;
  };
  const ElementType braceKinds[3] = {kBeamColumn, kTruss, kDamper};
  for (int level = 1; level <= kStories; ++level)
    for (int i = 0; i < kPlan; ++i)
      for (int k = 0; k < kPlan; ++k) {
        line(kBeamColumn, at(level - 1, i, k), at(level, i, k), db->columns);
        if (i + 1 < kPlan) line(kBeamColumn, at(level, i, k), at(level, i + 1, k), db->beams);
        if (k + 1 < kPlan) line(kBeamColumn, at(level, i, k), at(level, i, k + 1), db->beams);
        if (k == 0 && i + 1 < kPlan)
          line(braceKinds[(level + i) % 3], at(level - 1, i, 0), at(level, i + 1, 0), db->braces);
      }
  return elements;
}

enum class Kind { kSave, kGravity, kGravityWithoutBraces };

void BM_SaveProject(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const int elements = BuildBracedBuilding();
  ProjectFileWriter::InstallProjectFileIO();
  ProjectSession session;
  session.SetProjectPath((std::filesystem::temp_directory_path() /
                          ("kelmir_gravity_save_" + std::to_string(::getpid()) + ".ipt"))
                             .string());
  // The gravity saves rewrite a file that is there.
  SaveProjectFile(session.projectPath, session);
  for (auto _ : state) {
    bool written = false;
    switch (kind) {
      case Kind::kSave: written = SaveProjectFile(session.projectPath, session); break;
      case Kind::kGravity: written = SaveForGravityAnalysis(session, true, {}); break;
      case Kind::kGravityWithoutBraces: written = SaveForGravityAnalysisWithoutBraces(session, true, {}); break;
    }
    if (!written) state.SkipWithError("the project file was not written");
  }
  state.counters["elements"] = elements;
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(session.projectPath)) / 1e6;
  std::filesystem::remove(session.projectPath);
  ModelReset::ClearRegistries();
}

}  // namespace

BENCHMARK(BM_SaveProject)->ArgName("save")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
