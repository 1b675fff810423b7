#include "editing/DistributeAreaLoads.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editing/ProjectSession.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/UniformElementLoad.h"
#include "util/UserPort.h"

namespace {

constexpr float kLevelTolerance = 0.0001f;

// The intensity of the area for the case; an area without one stores 0 for
// it (linked to the case like any other area load), so that it afterwards
// lists the case.
float IntensityOf(AREA* area, LoadCase* loadCase) {
  auto it = area->loads.find(loadCase->Name());
  if (it != area->loads.end()) return it->second;
  area->AddLoad(loadCase, 0.0f);
  return 0.0f;
}

// Removes the loads of an earlier distribution in either mode.
void RemoveTwinLoads(const std::string& twin) {
  ElementDB::Instance()->RemoveElementLoadByName(twin);
  NodeDB::Instance()->RemoveLoadByName(twin);
}

}  // namespace

std::string AreaLoadTwinName(const std::string& caseName) { return "GUI_AREA_LOAD_" + caseName; }

void DistributeAreaLoads(const std::string& mode) {
  AnalysisFactory* analyses = AnalysisFactory::Instance();
  analyses->CollectAnalysisLoadCases();
  // A copy: distributing may register load cases, never analyses.
  const std::map<std::string, float> cases = analyses->GravityCaseFactors();
  for (const auto& entry : cases) {
    const std::string& caseName = entry.first;
    if (mode == kBeamSpanLoadMode)
      DistributeBeamSpanLoads(caseName);
    else if (mode == kNodalLoadMode)
      DistributeNodalLoads(caseName);
    else
      UserPort::Current().Notify("error in AREA_LOAD_ASSIGNED_TYPE!");
  }
}

void DistributeBeamSpanLoads(const std::string& caseName) {
  const std::string twin = AreaLoadTwinName(caseName);
  RemoveTwinLoads(twin);
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  LoadCase* twinCase = cases->GetLoadCase(twin);
  LoadCase* loadCase = cases->GetLoadCase(caseName);
  ElementDB* elements = ElementDB::Instance();

  // The beam-columns with both nodes, ordered by the height of node i, so
  // that each area looks only at the beams whose node i lies at its level.
  // A beam's place in the beam list goes with it: the supports of an area
  // are summed in list order.
  struct Candidate {
    float y;
    std::size_t place;
    LineElement* beam;
  };
  std::vector<Candidate> byLevel;
  std::vector<Candidate> unordered;  // node i at a height that does not compare
  std::size_t place = 0;
  for (LineElement* beam : elements->beams) {
    const std::size_t here = place++;
    if (beam->Kind() != kBeamColumn || !beam->GetNodeI() || !beam->GetNodeJ()) continue;
    const float y = beam->GetNodeI()->Y();
    (std::isnan(y) ? unordered : byLevel).push_back({y, here, beam});
  }
  std::sort(byLevel.begin(), byLevel.end(),
            [](const Candidate& a, const Candidate& b) { return a.y < b.y || (a.y == b.y && a.place < b.place); });

  std::vector<const Candidate*> found;
  std::vector<LineElement*> supports;
  for (AREA* area : elements->areas) {
    area->ComputeArea();
    const float level = area->centroid[1];
    found.clear();
    // The heights whose difference to the level is below the tolerance form
    // one run of the ordered list.
    auto it = std::partition_point(byLevel.begin(), byLevel.end(),
                                   [level](const Candidate& c) { return c.y - level <= -kLevelTolerance; });
    for (; it != byLevel.end() && it->y - level < kLevelTolerance; ++it) found.push_back(&*it);
    for (const Candidate& c : unordered) found.push_back(&c);
    std::sort(found.begin(), found.end(), [](const Candidate* a, const Candidate* b) { return a->place < b->place; });

    supports.clear();
    double totalLength = 0.0;
    for (const Candidate* c : found) {
      LineElement* beam = c->beam;
      Node* i = beam->GetNodeI();
      Node* j = beam->GetNodeJ();
      if (std::fabs(i->Y() - level) >= kLevelTolerance || std::fabs(j->Y() - level) >= kLevelTolerance) continue;
      if (!area->ContainsNode(i) || !area->ContainsNode(j)) continue;
      supports.push_back(beam);
      totalLength += beam->GetLength();
    }
    const float q = IntensityOf(area, loadCase);
    const double w = totalLength == 0.0 ? 0.0 : q * static_cast<double>(area->area) / totalLength;
    if (w == 0.0) continue;
    for (LineElement* beam : supports) {
      auto* uniform = new UniformElementLoad(twin);
      uniform->value = static_cast<float>(w);
      uniform->direction = "GRAVITY";
      auto* composite = new CompositeElementLoad(twin);
      composite->AddLoad(uniform);
      // The beam takes ownership, also of a load it merges into one it has.
      beam->AddElementLoad(twinCase, composite);
    }
  }
}

void DistributeNodalLoads(const std::string& caseName) {
  const std::string twin = AreaLoadTwinName(caseName);
  RemoveTwinLoads(twin);
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  cases->GetLoadCase(twin);
  LoadCase* loadCase = cases->GetLoadCase(caseName);
  for (AREA* area : ElementDB::Instance()->areas) {
    area->Recompute();
    const float q = IntensityOf(area, loadCase);
    Node* corners[4] = {area->node1, area->node2, area->node3, area->node4};
    for (int k = 0; k < 4; ++k) {
      if (!corners[k]) continue;
      Load6 values{};
      values[1] = -static_cast<double>(area->quarterShares[static_cast<std::size_t>(k)]) * q;
      corners[k]->AddLoadByName(twin, values);
    }
  }
}
