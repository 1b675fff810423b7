#include "editing/DistributeAreaLoads.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "editing/ProjectSession.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/ElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "util/InternedText.h"
#include "util/Prefetch.h"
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

// Requests for what the walks over beams and areas read of each, a few
// steps before they read it: the beam and the places of its node links and
// loads; then, once the beam is in, its nodes (place, name, list slot) and
// its list of loads.
void PrefetchBeam(const LineElement* beam) {
  PrefetchRange(beam, 64);
  Prefetch(beam->EndNodeLinks());
  Prefetch(&beam->ElementLoads());
}
void PrefetchNode(Node* node) {
  if (!node) return;
  PrefetchRange(node, 64);
  Prefetch(&node->Name());
  Prefetch(&node->ListSlot());
}
void PrefetchBeamNodes(const LineElement* beam) {
  PrefetchNode(beam->GetNodeI());
  PrefetchNode(beam->GetNodeJ());
  Prefetch(beam->ElementLoads().data());
}
void PrefetchArea(const AREA* area) {
  Prefetch(area);
  Prefetch(&area->centroid);
}
void PrefetchAreaCorners(const AREA* area) {
  Prefetch(area->corners.data());
  for (Node* c : {area->node1, area->node2, area->node3, area->node4}) PrefetchNode(c);
}

// A beam-column that may frame an area: the height of its node i, its place
// in the beam list, its nodes and their places (taken once, while the nodes
// are at hand: nothing moves them while the loads are spread).
struct BeamCandidate {
  float y;
  float yj;
  std::size_t place;
  LineElement* beam;
  const Node* i;
  const Node* j;
  float xi, zi, xj, zj;
  // Its length (taken through the beam, which keeps it too).
  double length;
  // The load of the beam that took its shares so far, whether its end
  // forces are behind the shares, and how many shares are still to come.
  mutable ElementLoad* share = nullptr;
  mutable bool stale = false;
  mutable std::uint32_t sharesToCome = 0;
};

// Requests for what adding a share to the candidate's beam reads, in three
// stages a few shares apart: the beam and its nodes, then the beam's lists,
// then the loads it holds.
void PrefetchShareTarget(const BeamCandidate& c) {
  PrefetchBeam(c.beam);
  Prefetch(&c.beam->localAxisAngle);
  PrefetchRange(c.i, 64);
  PrefetchRange(c.j, 64);
}
void PrefetchShareLists(const LineElement* beam) {
  Prefetch(beam->ElementLoads().data());
  Prefetch(beam->LoadCases().data());
}
void PrefetchHeldLoads(const LineElement* beam) {
  for (const ElementLoad* load : beam->ElementLoads()) {
    Prefetch(&load->CaseText());
    Prefetch(&load->direction);
  }
}

// Brings the end forces of the candidate's share load up to date with the
// shares it took, for the beam as it lies.
void UpdateShareEndForces(const BeamCandidate& c) {
  if (!c.stale) return;
  c.share->UpdateFixedEndForces(c.beam->Geometry());
  c.stale = false;
}

// Orders the candidates, which come in beam-list order, by height and then
// by place, as sorting by that pair would. A building has few heights: the
// candidates are counted out by height in one pass. Many heights fall back
// to sorting.
void OrderByLevel(std::vector<BeamCandidate>& list) {
  constexpr std::size_t kMostHeights = 512;
  std::vector<float> heights;  // distinct, ascending
  // The slot of `y` in `heights`, starting from the slot found last (the
  // list runs through a few heights over and over).
  std::size_t last = 0;
  auto find = [&heights, &last](float y) {
    if (last < heights.size() && heights[last] == y) return heights.begin() + static_cast<std::ptrdiff_t>(last);
    auto it = std::lower_bound(heights.begin(), heights.end(), y);
    if (it != heights.end() && *it == y) last = static_cast<std::size_t>(it - heights.begin());
    return it;
  };
  for (const BeamCandidate& c : list) {
    auto it = find(c.y);
    if (it != heights.end() && *it == c.y) continue;
    if (heights.size() == kMostHeights) {
      std::sort(list.begin(), list.end(), [](const BeamCandidate& a, const BeamCandidate& b) {
        return a.y < b.y || (a.y == b.y && a.place < b.place);
      });
      return;
    }
    heights.insert(it, c.y);
    last = heights.size();
  }
  // Counted out by slot, each height keeping list order.
  std::vector<std::uint32_t> slotOf(list.size());
  std::vector<std::size_t> start(heights.size() + 1, 0);
  for (std::size_t k = 0; k < list.size(); ++k) {
    slotOf[k] = static_cast<std::uint32_t>(find(list[k].y) - heights.begin());
    ++start[slotOf[k] + 1];
  }
  for (std::size_t h = 0; h < heights.size(); ++h) start[h + 1] += start[h];
  std::vector<BeamCandidate> ordered(list.size());
  for (std::size_t k = 0; k < list.size(); ++k) ordered[start[slotOf[k]]++] = list[k];
  list.swap(ordered);
}

// Whether the boundary test of an area can hold for a node that is not at
// the area's place in plan: the test also takes a node that has the name of
// a corner, and a model may hold two nodes of one name at different places.
// Such names are rare; a beam with a node of one of them is tried on every
// area of its level.
//
// The nodes are noted by the passes that have them at hand anyway (the
// gathering of the beams, the levels of the areas); each is hashed by name
// then, so that comparing the names afterwards reads no node again.
class NameSharing {
 public:
  // `expected`: about how many distinct nodes will be noted.
  explicit NameSharing(std::size_t expected) : notedAt(2 * expected + 64, nullptr) { met.reserve(expected + 64); }

  // Notes a node met. A node is met many times (at every area and beam it
  // ends); the last node noted at each list slot lets a node met again be
  // skipped. Noting a node twice changes nothing, so a node whose slot is
  // out of range or held by another node is simply noted again.
  void Note(const Node* node) {
    if (!node) return;
    const std::size_t slot = node->ListSlot();
    if (slot < notedAt.size()) {
      if (notedAt[slot] == node) return;
      notedAt[slot] = node;
    }
    met.push_back({hashOf(std::string_view(node->Name())), node});
  }

  // Compares the names of the nodes noted: each name with the first node
  // that has it, in one flat table (open addressing) kept only while the
  // names are compared; a name held by another node than the first is
  // shared.
  void Finish() {
    const std::size_t capacity = std::bit_ceil(2 * met.size() + 2);
    const std::size_t mask = capacity - 1;
    std::vector<Entry> table(capacity, Entry{0, nullptr});
    for (const Entry& m : met) {
      for (std::size_t i = m.hash & mask;; i = (i + 1) & mask) {
        Entry& e = table[i];
        if (!e.node) {
          e = m;
          break;
        }
        if (e.node == m.node) break;
        if (e.hash == m.hash && e.node->Name() == m.node->Name()) {
          shared.insert(e.node->Name());
          break;
        }
      }
    }
    std::vector<Entry>().swap(met);
    std::vector<const Node*>().swap(notedAt);
  }

  // True when another node has the name of one of the beam's nodes.
  bool Shared(const LineElement* beam) const {
    if (shared.empty()) return false;
    return shared.count(beam->GetNodeI()->Name()) > 0 || shared.count(beam->GetNodeJ()->Name()) > 0;
  }

 private:
  struct Entry {
    std::size_t hash;
    const Node* node;
  };
  std::hash<std::string_view> hashOf;
  std::vector<Entry> met;
  std::vector<const Node*> notedAt;
  std::unordered_set<std::string_view> shared;
};

// The plan extent of a few nodes (X and Z), widened by a margin that covers
// every way the boundary test of an area can take a node near it: a corner
// within 0.0001 in space, a node on an edge (inside the edge's plan box up
// to rounding). False when a coordinate is not finite.
struct PlanBox {
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minZ = HUGE_VAL, maxZ = -HUGE_VAL;
  bool Add(const Node* node) { return Add(node->X(), node->Z()); }
  bool Add(double x, double z) {
    if (!std::isfinite(x) || !std::isfinite(z)) return false;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minZ = std::min(minZ, z);
    maxZ = std::max(maxZ, z);
    return true;
  }
  void Widen() {
    const double m = 1e-3 + 1e-5 * std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minZ), std::fabs(maxZ)});
    minX -= m;
    maxX += m;
    minZ -= m;
    maxZ += m;
  }
};

// The beams of one level in a uniform grid of plan cells, so that an area
// is tried only on the beams whose plan extent meets its own. A beam whose
// nodes have no finite plan place, whose node shares a name with another
// node, or that spans very many cells, is tried on every area.
class LevelPlanIndex {
 public:
  LevelPlanIndex(const BeamCandidate* beams, std::size_t count, const NameSharing& sharing)
      : beams(beams), count(count), stamps(count, 0) {
    boxes.resize(count);
    std::vector<char> indexed(count, 0);
    PlanBox all;
    for (std::size_t k = 0; k < count; ++k) {
      const BeamCandidate& c = beams[k];
      if (!boxes[k].Add(c.xi, c.zi) || !boxes[k].Add(c.xj, c.zj) || sharing.Shared(c.beam)) {
        everywhere.push_back(static_cast<std::uint32_t>(k));
        continue;
      }
      indexed[k] = 1;
      all.Add(c.xi, c.zi);
      all.Add(c.xj, c.zj);
    }
    const std::size_t placed = count - everywhere.size();
    if (placed == 0) return;
    originX = all.minX;
    originZ = all.minZ;
    const double width = all.maxX - all.minX, depth = all.maxZ - all.minZ;
    // About one cell per beam, square in plan where the level allows.
    const double side = std::sqrt(std::max(width * depth, 0.0) / static_cast<double>(placed));
    columns = CellsAlong(width, side, placed);
    rows = CellsAlong(depth, side, placed);
    cellWidth = width > 0 ? width / static_cast<double>(columns) : 1.0;
    cellDepth = depth > 0 ? depth / static_cast<double>(rows) : 1.0;

    // Two passes: count the beams of each cell, then fill them in.
    cellStarts.assign(columns * rows + 1, 0);
    auto forCells = [&](const PlanBox& b, auto&& visit) {
      const std::size_t c0 = Column(b.minX), c1 = Column(b.maxX), r0 = Row(b.minZ), r1 = Row(b.maxZ);
      for (std::size_t r = r0; r <= r1; ++r)
        for (std::size_t c = c0; c <= c1; ++c) visit(r * columns + c);
    };
    for (std::size_t k = 0; k < count; ++k) {
      if (!indexed[k]) continue;
      const PlanBox& b = boxes[k];
      const std::size_t cells = (Column(b.maxX) - Column(b.minX) + 1) * (Row(b.maxZ) - Row(b.minZ) + 1);
      if (cells > kMostCellsPerBeam) {
        indexed[k] = 0;
        everywhere.push_back(static_cast<std::uint32_t>(k));
        continue;
      }
      forCells(b, [&](std::size_t cell) { ++cellStarts[cell + 1]; });
    }
    for (std::size_t cell = 0; cell < columns * rows; ++cell) cellStarts[cell + 1] += cellStarts[cell];
    cellBeams.resize(cellStarts.back());
    std::vector<std::size_t> fill(cellStarts.begin(), cellStarts.end() - 1);
    for (std::size_t k = 0; k < count; ++k)
      if (indexed[k])
        forCells(boxes[k], [&](std::size_t cell) { cellBeams[fill[cell]++] = static_cast<std::uint32_t>(k); });
  }

  // Appends every beam of the level that the boundary test of `area` may
  // take, each once, in no particular order.
  void Candidates(const AREA& area, std::vector<const BeamCandidate*>& out) {
    ++stamp;
    auto take = [&](std::uint32_t k) {
      if (stamps[k] == stamp) return;
      stamps[k] = stamp;
      out.push_back(beams + k);
    };
    for (std::uint32_t k : everywhere) take(k);
    PlanBox box;
    bool finite = true;
    bool any = false;
    for (const Node* c : area.corners)
      if (c) finite = box.Add(c) && finite, any = true;
    for (const Node* c : {area.node1, area.node2, area.node3, area.node4})
      if (c) finite = box.Add(c) && finite, any = true;
    if (!any || cellStarts.empty()) return;
    if (!finite) {
      // A corner without a finite place in plan: every beam is tried.
      for (std::uint32_t k = 0; k < count; ++k) take(k);
      return;
    }
    box.Widen();
    const double right = originX + cellWidth * static_cast<double>(columns);
    const double back = originZ + cellDepth * static_cast<double>(rows);
    if (box.maxX < originX - cellWidth || box.minX > right + cellWidth || box.maxZ < originZ - cellDepth ||
        box.minZ > back + cellDepth)
      return;
    const std::size_t c0 = Column(box.minX), c1 = Column(box.maxX), r0 = Row(box.minZ), r1 = Row(box.maxZ);
    for (std::size_t r = r0; r <= r1; ++r)
      for (std::size_t c = c0; c <= c1; ++c) {
        const std::size_t cell = r * columns + c;
        for (std::size_t n = cellStarts[cell]; n < cellStarts[cell + 1]; ++n) {
          // Both nodes must lie in the widened extent of the area; the
          // beam itself is not visited otherwise.
          const PlanBox& b = boxes[cellBeams[n]];
          if (b.minX >= box.minX && b.maxX <= box.maxX && b.minZ >= box.minZ && b.maxZ <= box.maxZ)
            take(cellBeams[n]);
        }
      }
  }

 private:
  static constexpr std::size_t kMostCellsPerBeam = 64;

  static std::size_t CellsAlong(double extent, double side, std::size_t placed) {
    if (!(extent > 0) || !(side > 0)) return 1;
    const double cells = std::ceil(extent / side);
    return static_cast<std::size_t>(std::clamp(cells, 1.0, static_cast<double>(placed)));
  }
  std::size_t Column(double x) const { return Cell(x, originX, cellWidth, columns); }
  std::size_t Row(double z) const { return Cell(z, originZ, cellDepth, rows); }
  static std::size_t Cell(double v, double origin, double size, std::size_t cells) {
    const double k = std::floor((v - origin) / size);
    if (!(k > 0)) return 0;
    return k >= static_cast<double>(cells - 1) ? cells - 1 : static_cast<std::size_t>(k);
  }

  const BeamCandidate* beams;
  std::size_t count;
  std::vector<std::uint32_t> everywhere;
  // The plan extent of each beam of the level (of its two nodes).
  std::vector<PlanBox> boxes;
  double originX = 0, originZ = 0, cellWidth = 1, cellDepth = 1;
  std::size_t columns = 1, rows = 1;
  std::vector<std::size_t> cellStarts;
  std::vector<std::uint32_t> cellBeams;
  std::vector<std::uint32_t> stamps;
  std::uint32_t stamp = 0;
};

// Removes the loads of an earlier distribution in either mode; the beams'
// are left to the caller when `beamsToo` is false (the beam-span
// distribution removes them in its own walk over the beams).
void RemoveTwinLoads(const std::string& twin, bool beamsToo = true) {
  ElementDB::Instance()->RemoveElementLoadByName(twin, beamsToo);
  NodeDB::Instance()->RemoveLoadByName(twin);
}

// The beam-columns of the beam list that frame each area: both end nodes
// level with the area's centroid (within the level tolerance) and lying in
// the area. The beams are gathered once, ordered by level, and each area is
// tried only on the beams of its level whose plan extent meets its own, so
// that a big building is not scanned whole per area. The candidates stay
// alive as long as the finder, which lets the distribution keep its shares
// on them.
class AreaSupportFinder {
 public:
  using Supports = std::vector<const BeamCandidate*>;

  // Gathers the beams; `onBeam` runs for every beam of the beam list, in
  // list order, while it is at hand.
  template <class OnBeam>
  explicit AreaSupportFinder(OnBeam&& onBeam)
      : elements(ElementDB::Instance()),
        sharing(elements->areas.size() + elements->beams.size()),
        areas(elements->areas.ToVector()) {
    // The beam-columns with both nodes, ordered by the height of node i, so
    // that each area looks only at the beams whose node i lies at its level.
    // A beam's place in the beam list goes with it: the supports of an area
    // come in list order. The same walk notes their nodes for the name
    // check, while each beam and its nodes are at hand.
    byLevel.reserve(elements->beams.size());
    {
      const std::vector<LineElement*> beams = elements->beams.ToVector();
      const std::size_t count = beams.size();
      for (std::size_t k = 0; k < count; ++k) {
        // The beams far ahead, the nodes and loads of nearer ones.
        if (k + 16 < count) PrefetchBeam(beams[k + 16]);
        if (k + 8 < count) PrefetchBeamNodes(beams[k + 8]);
        LineElement* beam = beams[k];
        onBeam(beam);
        if (beam->Kind() != kBeamColumn || !beam->GetNodeI() || !beam->GetNodeJ()) continue;
        const Node* i = beam->GetNodeI();
        const Node* j = beam->GetNodeJ();
        sharing.Note(i);
        sharing.Note(j);
        const float y = i->Y();
        (std::isnan(y) ? unordered : byLevel)
            .push_back({y, j->Y(), k, beam, i, j, i->X(), i->Z(), j->X(), j->Z(), beam->GetLength()});
      }
    }
    OrderByLevel(byLevel);

    // The heights whose difference to an area's level is below the
    // tolerance form one run of the ordered list; the run of each area, and
    // the last area that asks for each run. The corners are noted for the
    // name check.
    runs.reserve(areas.size());
    const std::size_t count = areas.size();
    float lastLevel = 0.0f;
    Run lastRun;
    std::map<Run, std::size_t>::iterator lastEntry;
    for (std::size_t k = 0; k < count; ++k) {
      if (k + 16 < count) PrefetchArea(areas[k + 16]);
      if (k + 8 < count) PrefetchAreaCorners(areas[k + 8]);
      const AREA* area = areas[k];
      for (const Node* c : area->corners) sharing.Note(c);
      for (const Node* c : {area->node1, area->node2, area->node3, area->node4}) sharing.Note(c);
      const float level = area->centroid[1];
      // Areas come level by level: the run of the area before serves again
      // for the same level (the run depends on nothing else).
      if (k == 0 || std::bit_cast<std::uint32_t>(level) != std::bit_cast<std::uint32_t>(lastLevel)) {
        auto first = std::partition_point(byLevel.begin(), byLevel.end(), [level](const BeamCandidate& c) {
          return c.y - level <= -kLevelTolerance;
        });
        auto last = std::partition_point(first, byLevel.end(), [level](const BeamCandidate& c) {
          return c.y - level < kLevelTolerance;
        });
        lastRun = {static_cast<std::size_t>(first - byLevel.begin()), static_cast<std::size_t>(last - byLevel.begin())};
        lastLevel = level;
        lastEntry = lastAsking.try_emplace(lastRun, 0).first;
      }
      runs.push_back(lastRun);
      lastEntry->second = runs.size() - 1;
    }
    sharing.Finish();
  }

  // Calls `onArea(area, supports, totalLength)` for every area in list
  // order: its supports in beam-list order and the sum of their lengths.
  // Runs once per finder.
  template <class OnArea>
  void ForEachArea(OnArea&& onArea) {
    // One plan index per run, made when the first area asks for it and
    // gone after the last.
    std::map<Run, LevelPlanIndex> levels;
    std::vector<const BeamCandidate*> found;
    Supports supports;
    std::size_t areaNumber = 0;
    for (AREA* area : areas) {
      // The areas a few ahead, then their corners.
      if (areaNumber + 8 < areas.size()) PrefetchArea(areas[areaNumber + 8]);
      if (areaNumber + 4 < areas.size()) PrefetchAreaCorners(areas[areaNumber + 4]);
      const float level = area->centroid[1];
      const Run run = runs[areaNumber];
      auto it = levels.find(run);
      if (it == levels.end())
        it = levels.emplace(run, LevelPlanIndex(byLevel.data() + run.first, run.second - run.first, sharing)).first;
      found.clear();
      it->second.Candidates(*area, found);
      if (lastAsking[run] == areaNumber++) levels.erase(it);
      for (const BeamCandidate& c : unordered) found.push_back(&c);
      std::sort(found.begin(), found.end(),
                [](const BeamCandidate* a, const BeamCandidate* b) { return a->place < b->place; });

      supports.clear();
      double totalLength = 0.0;
      for (const BeamCandidate* c : found) {
        if (std::fabs(c->y - level) >= kLevelTolerance || std::fabs(c->yj - level) >= kLevelTolerance) continue;
        if (!area->ContainsNode(c->i) || !area->ContainsNode(c->j)) continue;
        supports.push_back(c);
        totalLength += c->length;
      }
      onArea(area, static_cast<const Supports&>(supports), totalLength);
    }
  }

 private:
  using Run = std::pair<std::size_t, std::size_t>;

  ElementDB* elements;
  std::vector<BeamCandidate> byLevel;
  std::vector<BeamCandidate> unordered;  // node i at a height that does not compare
  NameSharing sharing;
  std::vector<AREA*> areas;
  std::vector<Run> runs;
  std::map<Run, std::size_t> lastAsking;
};

// Whether the area has a load other than 0 in one of the cases.
bool HasLoadIn(const AREA& area, const std::map<std::string, float>& cases) {
  for (const auto& [name, q] : area.loads)
    if (q != 0.0f && cases.count(name)) return true;
  return false;
}

// The areas of `found` in area-list order, each once.
std::vector<AREA*> InListOrder(const std::unordered_set<AREA*>& found) {
  std::vector<AREA*> out;
  if (found.empty()) return out;
  out.reserve(found.size());
  for (AREA* area : ElementDB::Instance()->areas)
    if (found.count(area)) out.push_back(area);
  return out;
}

}  // namespace

std::string AreaLoadTwinName(const std::string& caseName) { return "GUI_AREA_LOAD_" + caseName; }

std::vector<AREA*> DistributeAreaLoads(const std::string& mode, bool twinLoadsHeld) {
  AnalysisFactory* analyses = AnalysisFactory::Instance();
  analyses->CollectAnalysisLoadCases();
  // A copy: distributing may register load cases, never analyses.
  const std::map<std::string, float> cases = analyses->GravityCaseFactors();
  std::unordered_set<AREA*> reachingNoBeam;
  for (const auto& entry : cases) {
    const std::string& caseName = entry.first;
    if (mode == kBeamSpanLoadMode) {
      for (AREA* area : DistributeBeamSpanLoads(caseName, twinLoadsHeld)) reachingNoBeam.insert(area);
    } else if (mode == kNodalLoadMode) {
      DistributeNodalLoads(caseName, twinLoadsHeld);
    } else {
      UserPort::Current().Notify("error in AREA_LOAD_ASSIGNED_TYPE!");
    }
  }
  return InListOrder(reachingNoBeam);
}

std::vector<AREA*> DistributeBeamSpanLoads(const std::string& caseName, bool twinLoadsHeld) {
  const std::string twin = AreaLoadTwinName(caseName);
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  // Without areas there is nothing to spread (as in most models, and at
  // every Open of one): the loads of an earlier distribution go in one walk
  // over the elements, and the cases are made as a distribution makes them.
  // The beams are not gathered by level.
  if (ElementDB::Instance()->areas.empty()) {
    if (twinLoadsHeld) RemoveTwinLoads(twin);
    cases->GetLoadCase(twin);
    cases->GetLoadCase(caseName);
    return {};
  }
  const InternedText twinText(twin);

  // The walk that gathers the beams also removes their loads of an earlier
  // distribution (see RemoveTwinLoads), while each beam is at hand.
  AreaSupportFinder finder([&twinText](LineElement* beam) { beam->RemoveElementLoadByName(twinText); });
  RemoveTwinLoads(twin, false);
  LoadCase* twinCase = cases->GetLoadCase(twin);
  LoadCase* loadCase = cases->GetLoadCase(caseName);

  // The supports of every area with a share, one after the other, and the
  // share of each such area with its supports.
  std::vector<const BeamCandidate*> supports;
  struct Share {
    float w;
    std::size_t first, last;
  };
  std::vector<Share> shares;
  std::vector<AREA*> reachingNoBeam;
  const InternedText gravity(kLoadDirGravity);
  finder.ForEachArea([&](AREA* area, const AreaSupportFinder::Supports& areaSupports, double totalLength) {
    area->ComputeArea();
    const float q = IntensityOf(area, loadCase);
    if (q != 0.0f && totalLength == 0.0) reachingNoBeam.push_back(area);
    const double w = totalLength == 0.0 ? 0.0 : q * static_cast<double>(area->area) / totalLength;
    // A share beyond a float (a load or an area too large, which Open names
    // and the area-load dialog refuses) is spread as nothing, never as an
    // infinity.
    if (w == 0.0 || !std::isfinite(static_cast<float>(w))) return;
    const std::size_t first = supports.size();
    supports.insert(supports.end(), areaSupports.begin(), areaSupports.end());
    shares.push_back({static_cast<float>(w), first, supports.size()});
    for (const BeamCandidate* c : areaSupports) ++c->sharesToCome;
  });

  // Each support takes a uniform "GRAVITY" load of w, merged as any added
  // load is, area after area. The loads touch nothing that finding the
  // supports reads, so that comes first: a beam's end forces are then
  // brought up to date at its last share, while it is at hand.
  std::vector<std::pair<LineElement*, ElementLoad*>> moreShares;
  // Every share attaches the beam to the case once more: the lists grow
  // once each, to their final length.
  if (twinCase) twinCase->ReserveLineElements(supports.size());
  for (const Share& share : shares)
    for (std::size_t k = share.first; k < share.last; ++k) {
      // The supports far ahead, then their beams and nodes, the beams'
      // lists of loads and load cases, and last the loads held.
      if (k + 16 < supports.size()) Prefetch(supports[k + 16]);
      if (k + 8 < supports.size()) PrefetchShareTarget(*supports[k + 8]);
      if (k + 4 < supports.size()) PrefetchShareLists(supports[k + 4]->beam);
      if (k + 2 < supports.size()) PrefetchHeldLoads(supports[k + 2]->beam);
      const BeamCandidate& c = *supports[k];
      if (!c.share) c.beam->ReserveLoadCases(c.sharesToCome);
      ElementLoad* load = c.beam->AddUniformPart(twinCase, twinText, gravity, share.w);
      // Loads that took shares besides the one noted with the beam.
      if (load != c.share && c.share && c.stale) moreShares.emplace_back(c.beam, c.share);
      c.share = load;
      c.stale = true;
      if (--c.sharesToCome == 0) UpdateShareEndForces(c);
    }
  for (const auto& [beam, load] : moreShares) load->UpdateFixedEndForces(beam->Geometry());
  return reachingNoBeam;
}

void DistributeNodalLoads(const std::string& caseName, bool twinLoadsHeld) {
  const std::string twin = AreaLoadTwinName(caseName);
  if (twinLoadsHeld || !ElementDB::Instance()->areas.empty()) RemoveTwinLoads(twin);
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
      // As for the beams: a share that is not a finite number is not spread.
      if (!std::isfinite(values[1])) continue;
      corners[k]->AddLoadByName(twin, values);
    }
  }
}

std::vector<AREA*> AreasReachingNoBeam(const std::string& mode) {
  if (mode != kBeamSpanLoadMode) return {};
  ElementDB* elements = ElementDB::Instance();
  if (elements->areas.empty()) return {};
  AnalysisFactory* analyses = AnalysisFactory::Instance();
  analyses->CollectAnalysisLoadCases();
  const std::map<std::string, float>& cases = analyses->GravityCaseFactors();
  // Most models spread no area load: the beams are not gathered then.
  bool anyLoad = false;
  for (const AREA* area : elements->areas)
    if ((anyLoad = HasLoadIn(*area, cases))) break;
  if (!anyLoad) return {};
  std::vector<AREA*> found;
  AreaSupportFinder finder([](LineElement*) {});
  finder.ForEachArea([&](AREA* area, const AreaSupportFinder::Supports&, double totalLength) {
    if (totalLength == 0.0 && HasLoadIn(*area, cases)) found.push_back(area);
  });
  return found;
}

ListedText AreasReachingNoBeamText(const std::vector<AREA*>& areas) {
  if (areas.empty()) return {};
  constexpr std::size_t kNamesShown = 10;
  ListedText text(areas.size() == 1 ? "1 AREA whose loads reach no beam"
                                    : std::to_string(areas.size()) + " AREAs whose loads reach no beam");
  text += " (no beam-column level with the corners):";
  std::vector<std::string> names;
  names.reserve(areas.size());
  for (const AREA* area : areas) names.push_back(area->name);
  return text.AddNames(names, kNamesShown, kCommaList);
}

ListedText AreasReachingNoBeamNotice(const std::vector<AREA*>& areas) {
  if (areas.empty()) return {};
  ListedText text = AreasReachingNoBeamText(areas);
  // After a list given one name a line, the sentence goes on a line of its own.
  text.Add(". ", text.Cut() ? "\n" : ". ");
  return text += "The solver does not get these loads: give the AREA beams level with its corners, or spread the "
                 "loads by nodal load.";
}

void NameAreasReachingNoBeam(const std::vector<AREA*>& areas) {
  AreasReachingNoBeamNotice(areas).Notify();
}
