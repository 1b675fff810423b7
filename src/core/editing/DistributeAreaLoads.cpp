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
// Distance within which a node counts as an area's corner.
constexpr float kCornerTolerance = 0.0001f;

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

// The plan box (x and z) of an area's corners.
struct PlanBox {
  float minX, maxX, minZ, maxZ;
};

// False when the area has no corner.
bool PlanBoxOf(const AREA& area, PlanBox& box) {
  bool any = false;
  for (const Node* c : {area.node1, area.node2, area.node3, area.node4}) {
    if (!c) continue;
    if (!any) {
      box = {c->X(), c->X(), c->Z(), c->Z()};
      any = true;
    }
    box.minX = std::min(box.minX, c->X());
    box.maxX = std::max(box.maxX, c->X());
    box.minZ = std::min(box.minZ, c->Z());
    box.maxZ = std::max(box.maxZ, c->Z());
  }
  return any;
}

// The beam-columns of the beam list with both nodes, filed by the plan cell
// (x, z) and the height band of node i. An area asks for the beams whose
// node i lies in its plan box, widened by the corner tolerance, and within
// the level tolerance of its level: every node an area contains (a corner,
// a point within 0.0001 of one, or a point on an edge in plan) lies in that
// box, and prime node names are unique, so no support is missed. Beams
// whose node i has a position that does not compare are offered to every
// area.
class BeamPlanIndex {
 public:
  struct Entry {
    std::size_t place;  // position in the beam list
    LineElement* beam;
  };

  BeamPlanIndex(const ElementDB::List<LineElement>& beams, double cellSize) : cell(cellSize) {
    std::size_t place = 0;
    for (LineElement* beam : beams) {
      const std::size_t here = place++;
      if (beam->Kind() != kBeamColumn || !beam->GetNodeI() || !beam->GetNodeJ()) continue;
      const Node* i = beam->GetNodeI();
      Key key;
      if (KeyOf(i->X(), i->Y(), i->Z(), key))
        cells[key].push_back({here, beam});
      else
        unordered.push_back({here, beam});
    }
  }

  // Appends the candidates of `area` at `level` (in no particular order).
  void Collect(const AREA& area, float level, std::vector<const Entry*>& out) const {
    for (const Entry& e : unordered) out.push_back(&e);
    PlanBox box;
    if (!PlanBoxOf(area, box)) return;
    // Widened by more than the corner tolerance, so that rounding of the
    // cell arithmetic never drops a node at the edge of the box.
    const double pad = 2.0 * kCornerTolerance;
    Key low, high;
    if (!KeyOf(box.minX - pad, level - 2.0 * kLevelTolerance, box.minZ - pad, low) ||
        !KeyOf(box.maxX + pad, level + 2.0 * kLevelTolerance, box.maxZ + pad, high)) {
      // A box that does not compare: every filed beam is a candidate.
      for (const auto& [key, entries] : cells)
        for (const Entry& e : entries) out.push_back(&e);
      return;
    }
    const double span = static_cast<double>(high.x - low.x + 1) * static_cast<double>(high.z - low.z + 1) *
                        static_cast<double>(high.y - low.y + 1);
    if (span > static_cast<double>(cells.size())) {
      // A box over more cells than are filled: walk the filled ones.
      for (const auto& [key, entries] : cells)
        if (key.x >= low.x && key.x <= high.x && key.y >= low.y && key.y <= high.y && key.z >= low.z &&
            key.z <= high.z)
          for (const Entry& e : entries) out.push_back(&e);
      return;
    }
    for (std::int64_t x = low.x; x <= high.x; ++x)
      for (std::int64_t z = low.z; z <= high.z; ++z)
        for (std::int64_t y = low.y; y <= high.y; ++y) {
          auto it = cells.find(Key{x, y, z});
          if (it == cells.end()) continue;
          for (const Entry& e : it->second) out.push_back(&e);
        }
  }

 private:
  struct Key {
    std::int64_t x, y, z;
    bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
      h ^= static_cast<std::uint64_t>(k.z) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
      h ^= static_cast<std::uint64_t>(k.y) + 0x8CB92BA72F3D8DD7ull + (h << 6) + (h >> 2);
      return static_cast<std::size_t>(h);
    }
  };

  // The cell of a point; false when a coordinate does not compare or is too
  // large for a cell number.
  bool KeyOf(double x, double y, double z, Key& key) const {
    const double cx = std::floor(x / cell);
    const double cy = std::floor(y / kHeightBand);
    const double cz = std::floor(z / cell);
    constexpr double kLimit = 1e15;
    if (!(std::fabs(cx) < kLimit && std::fabs(cy) < kLimit && std::fabs(cz) < kLimit)) return false;
    key = {static_cast<std::int64_t>(cx), static_cast<std::int64_t>(cy), static_cast<std::int64_t>(cz)};
    return true;
  }

  // Height bands wider than the level window, so that a level spans at most
  // two of them.
  static constexpr double kHeightBand = 0.001;
  double cell;
  std::unordered_map<Key, std::vector<Entry>, KeyHash> cells;
  std::vector<Entry> unordered;
};

// A plan cell about the size of a typical area: the median of the areas'
// larger plan extents (1 when there is none that compares).
double PlanCellSize(const ElementDB::List<AREA>& areas) {
  std::vector<double> extents;
  extents.reserve(areas.size());
  for (const AREA* a : areas) {
    PlanBox box;
    if (!PlanBoxOf(*a, box)) continue;
    const double extent =
        std::max(static_cast<double>(box.maxX) - box.minX, static_cast<double>(box.maxZ) - box.minZ);
    if (std::isfinite(extent) && extent > 0) extents.push_back(extent);
  }
  if (extents.empty()) return 1.0;
  std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2),
                   extents.end());
  return extents[extents.size() / 2];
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

  // Each area looks only at the beams whose node i lies in its plan box at
  // its level, found through an index of the beam-columns by the cell of
  // node i, so that a big building costs linear time and not beams x areas.
  const BeamPlanIndex index(elements->beams, PlanCellSize(elements->areas));

  std::vector<const BeamPlanIndex::Entry*> found;
  std::vector<LineElement*> supports;
  for (AREA* area : elements->areas) {
    area->ComputeArea();
    const float level = area->centroid[1];
    found.clear();
    index.Collect(*area, level, found);
    // A beam's place in the beam list goes with it: the supports of an area
    // are summed in list order.
    std::sort(found.begin(), found.end(),
              [](const BeamPlanIndex::Entry* a, const BeamPlanIndex::Entry* b) { return a->place < b->place; });

    supports.clear();
    double totalLength = 0.0;
    for (const BeamPlanIndex::Entry* c : found) {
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
