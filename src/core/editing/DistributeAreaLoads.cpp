#include "editing/DistributeAreaLoads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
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

// A beam-column that may carry area loads: the height of its node i and its
// place in the beam list.
struct Candidate {
  float y;
  std::size_t place;
  LineElement* beam;
};

// The candidates bucketed by the plan position (X, Z) of node i, in square
// cells about the size of an area.
class PlanCells {
 public:
  PlanCells(const ElementDB::List<AREA>& areas, const std::vector<Candidate>& candidates) {
    double extent = 0;
    std::size_t counted = 0;
    for (const AREA* area : areas) {
      double box[4];
      if (!Box(area, box)) continue;
      extent += std::max(box[1] - box[0], box[3] - box[2]);
      ++counted;
    }
    if (counted == 0 || candidates.empty()) return;
    cell = std::max(extent / static_cast<double>(counted), 1e-3);
    for (const Candidate& c : candidates) {
      const Node* i = c.beam->GetNodeI();
      const double x = i->X(), z = i->Z();
      if (!std::isfinite(x) || !std::isfinite(z)) {
        unplaced.push_back(&c);
        continue;
      }
      buckets[Key(Cell(x), Cell(z))].push_back(&c);
    }
    usable = true;
  }

  // Adds the candidates at the level whose node i lies in a cell of the
  // area's widened plan box (and those without a plan position); false when
  // the cells cannot answer (no cells, a corner missing, a box of too many
  // cells), and the caller looks at the whole level.
  bool Collect(const AREA* area, float level, std::vector<const Candidate*>& found) const {
    double box[4];
    if (!usable || !Box(area, box)) return false;
    const std::int64_t x0 = Cell(box[0] - kNear), x1 = Cell(box[1] + kNear);
    const std::int64_t z0 = Cell(box[2] - kNear), z1 = Cell(box[3] + kNear);
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMostCells) return false;
    auto take = [&](const Candidate* c) {
      if (c->y - level > -kLevelTolerance && c->y - level < kLevelTolerance) found.push_back(c);
    };
    for (std::int64_t ix = x0; ix <= x1; ++ix)
      for (std::int64_t iz = z0; iz <= z1; ++iz) {
        auto it = buckets.find(Key(ix, iz));
        if (it == buckets.end()) continue;
        for (const Candidate* c : it->second) take(c);
      }
    for (const Candidate* c : unplaced) take(c);
    return true;
  }

 private:
  // Farther than this from the box no contained node lies (with margin).
  static constexpr double kNear = 0.001;
  static constexpr std::int64_t kMostCells = 4096;

  // X min, X max, Z min, Z max of the four corners; false when one is
  // missing or not finite.
  static bool Box(const AREA* area, double box[4]) {
    const Node* corners[4] = {area->node1, area->node2, area->node3, area->node4};
    box[0] = box[2] = INFINITY;
    box[1] = box[3] = -INFINITY;
    for (const Node* c : corners) {
      if (!c || !std::isfinite(c->X()) || !std::isfinite(c->Z())) return false;
      box[0] = std::min<double>(box[0], c->X());
      box[1] = std::max<double>(box[1], c->X());
      box[2] = std::min<double>(box[2], c->Z());
      box[3] = std::max<double>(box[3], c->Z());
    }
    return true;
  }
  std::int64_t Cell(double v) const {
    const double k = std::floor(v / cell);
    return static_cast<std::int64_t>(std::clamp(k, -1e15, 1e15));
  }
  static std::uint64_t Key(std::int64_t ix, std::int64_t iz) {
    return static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(iz);
  }

  bool usable = false;
  double cell = 1.0;
  std::unordered_map<std::uint64_t, std::vector<const Candidate*>> buckets;
  std::vector<const Candidate*> unplaced;
};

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

  // A floor holds many areas and many beams: each area looks only at the
  // beams whose node i lies in the plan cells its box covers. A supporting
  // beam has both nodes in the area (ContainsNode: at a corner, within
  // 0.0001 of one, or on an edge), so its node i lies in the area's plan box
  // widened by that distance.
  PlanCells cells(elements->areas, byLevel);

  std::vector<const Candidate*> found;
  std::vector<LineElement*> supports;
  for (AREA* area : elements->areas) {
    area->ComputeArea();
    const float level = area->centroid[1];
    found.clear();
    if (!cells.Collect(area, level, found)) {
      // The heights whose difference to the level is below the tolerance
      // form one run of the ordered list.
      auto it = std::partition_point(byLevel.begin(), byLevel.end(),
                                     [level](const Candidate& c) { return c.y - level <= -kLevelTolerance; });
      for (; it != byLevel.end() && it->y - level < kLevelTolerance; ++it) found.push_back(&*it);
    }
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
