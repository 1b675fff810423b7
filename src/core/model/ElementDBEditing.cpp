// Editing side of the element store: dividing and merging line elements,
// the line elements' shape curves and the restoration of parent sections.
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_set>

#include "model/ElementDB.h"
#include "model/ParallelCurves.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/LoadCarryOver.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/ElementLoad.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "properties/SectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "util/NumberText.h"

namespace {

constexpr const char* kNoParentSection = "GUI_PARENT_SECTION_NONE";

// The settings a piece of a divided element takes over from it, by kind.
// Links are set through the piece's own setters, only where the divided
// element has one.
void CopyDividedSettings(const LineElement* from, LineElement* to) {
  auto copySection = [&] {
    if (from->GetSection()) to->SetSection(from->GetSection());
  };
  auto copyGroups = [&] {
    if (from->GetEnergyGroup()) to->SetEnergyGroup(from->GetEnergyGroup());
    if (from->GetForceGroup()) to->SetForceGroup(from->GetForceGroup());
  };
  switch (from->Kind()) {
    case kTruss:
      copySection();
      to->geometricNonlinear = from->geometricNonlinear;
      to->outputResponse = from->outputResponse;
      copyGroups();
      break;
    case kBeamColumn:
      copySection();
      if (from->GetREZ()) to->SetREZ(from->GetREZ());
      to->geometricNonlinear = from->geometricNonlinear;
      to->outputResponse = from->outputResponse;
      copyGroups();
      to->localAxisAngle = from->localAxisAngle;
      break;
    case kDamper:
      copySection();
      to->dampingCoefficient = from->dampingCoefficient;
      to->dampingExponent = from->dampingExponent;
      to->outputResponse = from->outputResponse;
      copyGroups();
      break;
    default:
      break;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Dividing

bool ElementDB::DividesWhole(LineElement* e, int count, float ratio) {
  if (!e || !IsListed(e) || !e->HasBothNodes()) return false;
  const float weightSum = (ratio + 1.0f) * static_cast<float>(count) * 0.5f;
  // The shortest piece must be long enough for its two ends to be
  // different nodes; a shorter element stays whole.
  const double shortest = e->GetLength() * std::min(1.0f, ratio) / weightSum;
  return e->GetNodeI() != e->GetNodeJ() && shortest >= nodeDB->duplicateTolerance;
}

namespace {

bool IsDivisible(int count, float ratio) {
  // The weights divide by count - 1, and a ratio of zero or below gives
  // pieces of no or negative length.
  return count >= 2 && ratio > 0.0f && std::isfinite(ratio);
}

// The pieces keep the divided element's local axes: a beam-column copies
// its angle, and the others take the default angle 0.
bool PiecesKeepAxes(const LineElement* e) { return e->Kind() == kBeamColumn || e->localAxisAngle == 0.0f; }

}  // namespace

LoadCarryOver::Losses ElementDB::UncarriedLoadsOfDivision(const std::vector<LineElement*>& elements, int count,
                                                          float ratio) {
  LoadCarryOver::Losses losses;
  if (!IsDivisible(count, ratio)) return losses;
  const float weightSum = (ratio + 1.0f) * static_cast<float>(count) * 0.5f;
  std::unordered_set<const LineElement*> seen;
  for (LineElement* e : elements) {
    if (!e || !seen.insert(e).second || !e->HasElementLoads() || !DividesWhole(e, count, ratio)) continue;
    const LoadCarryOver::Loads loads = LoadCarryOver::LoadsOf(*e, &losses);
    // The pieces as the division lays them out; where the nodes between
    // them will lie does not decide whether a load goes over.
    const LoadCarryOver::Frame whole = LoadCarryOver::FrameOf(*e);
    std::vector<LoadCarryOver::Frame> pieces;
    double start = 0;
    for (int k = 1; k <= count; ++k) {
      const float w = static_cast<float>(k - 1) / static_cast<float>(count - 1) * (ratio - 1.0f) + 1.0f;
      LoadCarryOver::Frame piece = whole;
      piece.length = whole.length * (w / weightSum);
      for (int c = 0; c < 3; ++c) piece.origin[c] += start * whole.axes.x[c];
      start += piece.length;
      pieces.push_back(piece);
    }
    LoadCarryOver::Divide(loads, whole, PiecesKeepAxes(e), pieces, &losses);
  }
  return losses;
}

void ElementDB::DivideLineElements(const std::vector<LineElement*>& elements, int count,
                                   float ratio) {
  // Such input is refused untouched.
  if (!IsDivisible(count, ratio)) return;
  ClearLineLogs();
  if (elements.empty()) return;

  const float weightSum = (ratio + 1.0f) * static_cast<float>(count) * 0.5f;
  std::vector<LineElement*> divided;
  std::vector<LineElement*> made;
  std::unordered_set<const LineElement*> seen;

  for (LineElement* e : elements) {
    if (!e || !seen.insert(e).second || !DividesWhole(e, count, ratio)) continue;
    Node* nodeI = e->GetNodeI();
    Node* nodeJ = e->GetNodeJ();

    std::vector<Node*> ends;
    ends.reserve(static_cast<std::size_t>(count) + 1);
    ends.push_back(nodeI);
    float px = nodeI->X(), py = nodeI->Y(), pz = nodeI->Z();
    const float dx = nodeJ->X() - nodeI->X();
    const float dy = nodeJ->Y() - nodeI->Y();
    const float dz = nodeJ->Z() - nodeI->Z();
    for (int k = 1; k <= count; ++k) {
      const float w =
          static_cast<float>(k - 1) / static_cast<float>(count - 1) * (ratio - 1.0f) + 1.0f;
      const float f = w / weightSum;
      const float qx = px + f * dx;
      const float qy = py + f * dy;
      const float qz = pz + f * dz;
      // The last piece ends on the element's own node j, not on a node found
      // near the float sum of the pieces. A new node lies where the project
      // file puts it (six significant digits), so that the pieces and their
      // loads are the same after a save and a reading.
      auto kept = [](float v) { return static_cast<float>(FileRounded(v)); };
      ends.push_back(k == count ? nodeJ : nodeDB->FindOrAddNodeAt(kept(qx), kept(qy), kept(qz)));
      px = qx;
      py = qy;
      pz = qz;
    }

    std::vector<LineElement*> pieces;
    for (int k = 0; k < count; ++k) {
      Node* a = ends[static_cast<std::size_t>(k)];
      Node* b = ends[static_cast<std::size_t>(k) + 1];
      // An unrelated node within the tolerance of two division points would
      // make a piece of no length: no such piece is made.
      if (a == b) continue;
      auto* piece = new LineElement(e->Kind(), a, b);
      CopyDividedSettings(e, piece);
      AddLineElement(piece);
      pieces.push_back(piece);
    }
    CarryLoadsToPieces(e, pieces);
    made.insert(made.end(), pieces.begin(), pieces.end());
    divided.push_back(e);
  }

  // The divided elements keep their loads, so that an undo gives them back.
  RemoveLineElements(divided, true);
  LogAdded(made);
}

void ElementDB::CarryLoadsToPieces(const LineElement* e, const std::vector<LineElement*>& pieces) {
  if (!e->HasElementLoads() || pieces.empty()) return;
  std::vector<LoadCarryOver::Frame> frames;
  frames.reserve(pieces.size());
  for (const LineElement* piece : pieces) frames.push_back(LoadCarryOver::FrameOf(*piece));
  const std::vector<LoadCarryOver::Loads> carried = LoadCarryOver::Divide(
      LoadCarryOver::LoadsOf(*e, nullptr), LoadCarryOver::FrameOf(*e), PiecesKeepAxes(e), frames, nullptr);
  const ElementLoad* shown = e->GetDisplayedLoad();
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    LoadCarryOver::Give(*pieces[k], carried[k]);
    if (shown) pieces[k]->SelectDisplayedLoad(shown->LoadCaseName());
  }
}

void ElementDB::LogAdded(const std::vector<LineElement*>& made) {
  for (LineElement* e : made) {
    if (columns.Contains(e))
      changeLog.addedColumns.push_back(e);
    else if (beams.Contains(e))
      changeLog.addedBeams.push_back(e);
    else if (braces.Contains(e))
      changeLog.addedBraces.push_back(e);
  }
}

// ---------------------------------------------------------------------------
// Merging

namespace {

// The merge of a whole selection, for line elements and for drafts of them
// alike: the first pending entry is merged with the first pending entry that
// continues it, else with the first element this merge made that does, and
// the result goes to the front of the pending list; an entry that nothing
// continues leaves the list. Only entries that share an end node can merge,
// so each search visits those alone, in list order. `mergeTwo` gives the
// merged entry (and files it among the made ones) or null; `gone` tells a
// made entry that was merged on again.
template <class T, class MergeTwo, class Gone>
void RunMergeLoop(MergeWorkList<T>& pending, MergeWorkList<T>& made, MergeTwo mergeTwo, Gone gone) {
  while (!pending.empty()) {
    T* first = pending.Front();
    // Merges `first` with the first entry of `list` that continues it (of
    // the made ones, one not merged on yet); true when one did.
    const auto mergeWithOneOf = [&](MergeWorkList<T>& list, bool skipGone) {
      for (T* other : list.SharingNodeWith(first)) {
        if (skipGone && gone(other)) continue;
        T* merged = mergeTwo(first, other);
        if (!merged) continue;
        list.Remove(other);
        pending.Remove(first);
        pending.PushFront(merged);
        return true;
      }
      return false;
    };
    if (!mergeWithOneOf(pending, false) && !mergeWithOneOf(made, true)) pending.Remove(first);
  }
}

// What a merge would make of line elements, made without touching the
// model: its end nodes and the loads it would carry (which know the names
// of the selected elements they come from).
struct MergeDraft {
  Node* nodeI = nullptr;
  Node* nodeJ = nullptr;
  double length = 0;
  LoadCarryOver::Frame frame;
  LoadCarryOver::Loads loads;
  // A selected element's losses, which count once it is merged.
  LoadCarryOver::Losses ownLosses;
  Node* GetNodeI() const { return nodeI; }
  Node* GetNodeJ() const { return nodeJ; }
};

}  // namespace

double ElementDB::EndDistance(const Node* i, const Node* j) {
  // As LineElement::GetLength measures it.
  const double dx = j->X() - i->X();
  const double dy = j->Y() - i->Y();
  const double dz = j->Z() - i->Z();
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

LoadCarryOver::Losses ElementDB::UncarriedLoadsOfMerge(const std::vector<LineElement*>& elements) {
  LoadCarryOver::Losses losses;
  std::deque<MergeDraft> drafts;
  MergeWorkList<MergeDraft> pending;
  MergeWorkList<MergeDraft> made;
  std::unordered_set<const MergeDraft*> gone;
  std::unordered_set<const LineElement*> seen;
  for (LineElement* e : elements) {
    // MergeLineElements lists each element once.
    if (!e || !IsListed(e) || !e->HasBothNodes() || !seen.insert(e).second) continue;
    MergeDraft& d = drafts.emplace_back();
    d.nodeI = e->GetNodeI();
    d.nodeJ = e->GetNodeJ();
    d.length = e->GetLength();
    d.frame = LoadCarryOver::FrameOf(*e);
    d.loads = LoadCarryOver::LoadsOf(*e, &d.ownLosses);
    pending.PushBack(&d);
  }

  auto mergeTwo = [&](MergeDraft* a, MergeDraft* b) -> MergeDraft* {
    if (a == b) return nullptr;
    const int c = MergeableCase(a->nodeI, a->nodeJ, a->length, b->nodeI, b->nodeJ, b->length);
    if (c == 0) return nullptr;
    MergeDraft& m = drafts.emplace_back();
    m.nodeI = c <= 2 ? a->nodeI : a->nodeJ;
    m.nodeJ = (c == 1 || c == 3) ? b->nodeJ : b->nodeI;
    m.length = EndDistance(m.nodeI, m.nodeJ);
    // A merged element takes the default local-axis angle.
    m.frame = LoadCarryOver::FrameOf(m.nodeI, m.nodeJ, 0.0f);
    for (MergeDraft* part : {a, b}) {
      losses.insert(losses.end(), part->ownLosses.begin(), part->ownLosses.end());
      part->ownLosses.clear();
    }
    m.loads = LoadCarryOver::Merge(std::move(a->loads), a->frame, std::move(b->loads), b->frame, m.frame, &losses);
    made.PushBack(&m);
    gone.insert(a);
    gone.insert(b);
    return &m;
  };
  RunMergeLoop(pending, made, mergeTwo, [&gone](const MergeDraft* d) { return gone.count(d) != 0; });
  return losses;
}

void ElementDB::CarryLoadsToMerged(const LineElement* a, const LineElement* b, LineElement* merged) {
  if (!a->HasElementLoads() && !b->HasElementLoads()) return;
  LoadCarryOver::Give(*merged, LoadCarryOver::Merge(LoadCarryOver::LoadsOf(*a, nullptr), LoadCarryOver::FrameOf(*a),
                                                    LoadCarryOver::LoadsOf(*b, nullptr), LoadCarryOver::FrameOf(*b),
                                                    LoadCarryOver::FrameOf(*merged), nullptr));
  for (const LineElement* part : {a, b})
    if (const ElementLoad* shown = part->GetDisplayedLoad()) {
      merged->SelectDisplayedLoad(shown->LoadCaseName());
      break;
    }
}

int ElementDB::SharedEndCase(const Node* ai, const Node* aj, const Node* bi, const Node* bj) {
  if (!ai || !aj || !bi || !bj) return 0;
  if (aj->Name() == bi->Name()) return 1;
  if (aj->Name() == bj->Name()) return 2;
  if (ai->Name() == bi->Name()) return 3;
  if (ai->Name() == bj->Name()) return 4;
  return 0;
}

int ElementDB::SharedEndCase(const LineElement* a, const LineElement* b) {
  if (!a || !b) return 0;
  return SharedEndCase(a->GetNodeI(), a->GetNodeJ(), b->GetNodeI(), b->GetNodeJ());
}

int ElementDB::MergeableCase(const Node* ai, const Node* aj, double la, const Node* bi, const Node* bj,
                             double lb) {
  const int c = SharedEndCase(ai, aj, bi, bj);
  if (c == 0) return 0;
  // An element of no length has no direction.
  if (!(la > 0.0) || !(lb > 0.0)) return 0;

  const Node* aShared = c <= 2 ? aj : ai;
  const Node* aFar = c <= 2 ? ai : aj;
  const Node* bShared = (c == 1 || c == 3) ? bi : bj;
  const Node* bFar = (c == 1 || c == 3) ? bj : bi;
  const double da[3] = {(static_cast<double>(aShared->X()) - aFar->X()) / la,
                        (static_cast<double>(aShared->Y()) - aFar->Y()) / la,
                        (static_cast<double>(aShared->Z()) - aFar->Z()) / la};
  const double db[3] = {(static_cast<double>(bFar->X()) - bShared->X()) / lb,
                        (static_cast<double>(bFar->Y()) - bShared->Y()) / lb,
                        (static_cast<double>(bFar->Z()) - bShared->Z()) / lb};
  for (int k = 0; k < 3; ++k)
    if (da[k] * db[k] < 0.0) return 0;
  for (int k = 0; k < 3; ++k)
    if (!(std::fabs(da[k] - db[k]) < 0.01)) return 0;
  return c;
}

bool ElementDB::IsMergeable(LineElement* a, LineElement* b) {
  if (a == b || !a || !b || !a->HasBothNodes() || !b->HasBothNodes()) return false;
  return MergeableCase(a->GetNodeI(), a->GetNodeJ(), a->GetLength(), b->GetNodeI(), b->GetNodeJ(),
                       b->GetLength()) != 0;
}

REZ* ElementDB::MergedZone(REZ* za, REZ* zb, int c, const LineElement* merged) {
  // A zone that stands for a tag naming nothing has no offsets to merge:
  // the merged element keeps the tag when both parts had it.
  const bool aNamesNothing = za && za->NamesNothing();
  const bool bNamesNothing = zb && zb->NamesNothing();
  if (aNamesNothing || bNamesNothing) {
    if (za == zb) return za;
    if (aNamesNothing) za = nullptr;
    if (bNamesNothing) zb = nullptr;
  }
  if (!za) return zb;
  // Offsets read from the zones as they were before the merge: end i from
  // a's far end, end j from b's far end (or a's own j offsets without b's
  // zone).
  std::array<float, 3> iEnd = c >= 3 ? za->jEnd : za->iEnd;
  std::array<float, 3> jEnd = za->jEnd;
  if (zb) jEnd = (c == 1 || c == 3) ? zb->jEnd : zb->iEnd;
  if (iEnd == za->iEnd && jEnd == za->jEnd) return za;
  if (!za->IsInUse()) {
    // The merged parts were its only users: the definition changes in place.
    za->iEnd = iEnd;
    za->jEnd = jEnd;
    return za;
  }
  // Other elements still use the zone: they keep it unchanged and the
  // merged element gets a zone of its own.
  REZFactory* zones = REZFactory::Instance();
  const std::string base = merged->Name() + "_REZ";
  std::string tag = base;
  for (int k = 1; zones->GetREZ(tag); ++k) tag = base + "_" + std::to_string(k);
  auto* zone = new REZ(tag, iEnd, jEnd);
  if (!zones->AddREZ(zone)) {
    delete zone;
    return za;
  }
  return zone;
}

bool ElementDB::MergeTwo(LineElement* a, LineElement* b) {
  if (!IsMergeable(a, b)) return false;
  const int c = SharedEndCase(a, b);
  Node* from = c <= 2 ? a->GetNodeI() : a->GetNodeJ();
  Node* to = (c == 1 || c == 3) ? b->GetNodeJ() : b->GetNodeI();

  REZ* za = a->GetREZ();
  REZ* zb = b->GetREZ();
  a->ReleaseREZ();
  b->ReleaseREZ();

  auto* merged = new LineElement(a->Kind(), from, to);
  CarryLoadsToMerged(a, b, merged);
  if (REZ* zone = MergedZone(za, zb, c, merged)) {
    zone->UpdateLengths();
    merged->SetREZ(zone);
  }
  if (SectionFlyweight* s = a->GetSection() ? a->GetSection() : b->GetSection())
    merged->SetSection(s);

  AddLineElement(merged);
  createdMerges.PushBack(merged);
  madeByMerge.push_back(merged);
  lastMerged = merged;

  // The merged elements keep their loads, so that an undo gives them back.
  a->ReleaseAllButLoads();
  b->ReleaseAllButLoads();
  consumedMerges.push_back(a);
  consumedMerges.push_back(b);
  consumedSet.insert(a);
  consumedSet.insert(b);
  return true;
}

void ElementDB::MergeLineElements(const std::vector<LineElement*>& elements) {
  ClearLineLogs();
  pendingMerges.Clear();
  createdMerges.Clear();
  consumedMerges.clear();
  consumedSet.clear();
  madeByMerge.clear();
  lastMerged = nullptr;
  if (elements.empty()) return;

  for (LineElement* e : elements)
    if (e && IsListed(e) && e->HasBothNodes()) pendingMerges.PushBack(e);

  RunMergeLoop(pendingMerges, createdMerges,
               [this](LineElement* a, LineElement* b) { return MergeTwo(a, b) ? lastMerged : nullptr; },
               [this](const LineElement* e) { return consumedSet.count(e) != 0; });

  RemoveLineElements(consumedMerges, true);
  // Elements made and merged away within this merge were never seen
  // outside it: the logs keep the original elements as removed and the
  // final merged elements as added.
  const std::unordered_set<const LineElement*> made(madeByMerge.begin(), madeByMerge.end());
  auto dropMade = [&made](std::vector<LineElement*>& log) {
    std::erase_if(log, [&made](const LineElement* e) { return made.count(e) != 0; });
  };
  dropMade(changeLog.removedColumns);
  dropMade(changeLog.removedBeams);
  dropMade(changeLog.removedBraces);
  LogAdded(madeByMerge);

  pendingMerges.Clear();
  createdMerges.Clear();
  consumedMerges.clear();
  consumedSet.clear();
  madeByMerge.clear();
}

// ---------------------------------------------------------------------------
// Shape curves

void ElementDB::ComputeDeformedShapes() {
  nodeDB->ResetDisplacements(0);
  ComputeCurves();
}

void ElementDB::ComputeCurves() {
  // Every core: a playback step rebuilds every curve.
  ComputeCurvesOnThreads(*this, UsableCores());
}

ElementDB::LineElementCounts ElementDB::CountLineElementsByKind() const {
  auto count = [](const List<LineElement>& list) {
    KindCounts c;
    for (const LineElement* e : list) {
      if (e->Kind() == kBeamColumn) ++c.beamColumns;
      else if (e->Kind() == kTruss) ++c.trusses;
      else if (e->Kind() == kDamper) ++c.dampers;
    }
    return c;
  };
  return {count(beams), count(columns), count(braces)};
}

void ElementDB::UpdateElementCounts() {
  elementCounters = {LineElement::totalCount,  LineElement::trussCount,
                     LineElement::beamColumnCount, LineElement::damperCount,
                     PanelElement::panelCount, JointElement::jointCount};
}

void ElementDB::ComputeCurve(LineElement* e) {
  e->curve.clear();
  if (!e->HasBothNodes()) return;
  const Node* ni = e->GetNodeI();
  const Node* nj = e->GetNodeJ();
  Load6 di{}, dj{};
  for (int k = 0; k < 6; ++k) {
    di[k] = ni->displacements[k];
    dj[k] = nj->displacements[k];
  }
  const double dx = static_cast<double>(nj->X()) - ni->X();
  const double dy = static_cast<double>(nj->Y()) - ni->Y();
  const double dz = static_cast<double>(nj->Z()) - ni->Z();
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A zero length gives zero axes, so every point sits on node i.
  const LocalAxes axes = LineElement::ComputeLocalAxes(e->localAxisAngle, length, dx, dy, dz);
  const Load6 ui = LineElement::GlobalToLocal(di, axes);
  const Load6 uj = LineElement::GlobalToLocal(dj, axes);
  const double deformed = length + uj[0] - ui[0];

  double v[11], w[11];
  for (int k = 0; k <= 10; ++k) {
    // With no deformed length the position along the element is still
    // k / 10 of it; the terms that divide by the length vanish.
    const double x = deformed != 0.0 ? k * 0.1 * deformed : 0.0;
    const double s = deformed != 0.0 ? x / deformed : k * 0.1;
    const double n1 = 1.0 - 3.0 * s * s + 2.0 * s * s * s;
    const double n3 = 3.0 * s * s - 2.0 * s * s * s;
    const double tail = x * (1.0 - s) * (1.0 - s);
    const double far =
        deformed != 0.0 ? x * x / deformed - x * x * x / (deformed * deformed) : 0.0;
    w[k] = n1 * ui[2] - tail * ui[4] + n3 * uj[2] + far * uj[4];
    v[k] = n1 * ui[1] + tail * ui[5] + n3 * uj[1] - far * uj[5];
  }
  const double w0 = w[0], v0 = v[0];
  for (int k = 0; k <= 10; ++k) {
    w[k] -= w0;
    v[k] -= v0;
  }
  e->curve.reserve(11);
  for (int k = 0; k <= 10; ++k) {
    const double along = k * 0.1 * deformed;
    Point3f p;
    const double origin[3] = {ni->X() + di[0], ni->Y() + di[1], ni->Z() + di[2]};
    for (int c = 0; c < 3; ++c)
      p[c] = static_cast<float>(origin[c] + axes.x[c] * along + axes.y[c] * v[k] +
                                axes.z[c] * w[k]);
    e->curve.push_back(p);
  }
}

// ---------------------------------------------------------------------------
// Parent sections

void ElementDB::RestoreParentSection(LineElement* e, std::initializer_list<const char*> kinds) {
  SectionFlyweight* derived = e->GetSection();
  if (!derived) return;
  const std::string& type = derived->GetType();
  if (std::none_of(kinds.begin(), kinds.end(), [&type](const char* k) { return type == k; }))
    return;
  if (derived->ParentSection == kNoParentSection) return;
  SectionFlyweight* parent = sectionFactory->GetSection(derived->ParentSection);
  if (!parent || parent == derived) return;

  e->ReleaseSection();
  e->SetSection(parent);
  // Only a section that really goes lets go of its materials: a section
  // still used elsewhere keeps them, and none is left behind unused.
  if (!sectionFactory->IsRegistered(derived)) return;
  if (!derived->IsInUse()) derived->ReleaseMaterials();
  sectionFactory->RemoveSection(derived);
}

void ElementDB::RestoreParentSections() {
  for (LineElement* e : columns) {
    if (e->Kind() != kBeamColumn) continue;
    RestoreParentSection(e, {"RC_RECTANGULAR_SECTION", "RC_TEE_SECTION", "RC_SW_SECTION",
                             "RC_CIRCLE_SECTION"});
    RestoreParentSection(e, {"RC_SHEARWALL_SECTION"});
  }
  for (LineElement* e : beams) {
    if (e->Kind() != kBeamColumn) continue;
    RestoreParentSection(e, {"RC_RECTANGULAR_SECTION", "RC_TEE_SECTION", "RC_SW_SECTION",
                             "RC_CIRCLE_SECTION"});
  }
  for (LineElement* e : braces) {
    if (e->Kind() != kTruss) continue;
    RestoreParentSection(e, {"RC_BRICKWALL_SECTION"});
  }
}
