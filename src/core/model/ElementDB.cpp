/*
 * Holds the model's line elements, panels, joints and areas in lists, with name indexes, a source
 * tag index and maps of the working plane beside them. The OnListed and OnUnlisted hooks keep
 * ownership and the name indexes in step with the lists. Deletions fill changeLog, CreateMemento
 * moves it out, and SetMemento uses it to list removed elements again and withdraw added ones. The
 * maps are filled by SetView and can lag behind the lists, so the view getters check entries
 * against the lists. Elements off the lists stay owned until Clear destroys them.
 */
#include "model/ElementDB.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "model/AREA.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/ModelRevision.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/LoadCase.h"
#include "properties/SectionFlyweightFactory.h"

namespace {

// The name indexes file each object under its name as an entry of its own
// (no list per name to allocate): an object is found among the entries of
// its name.
template <class T>
void EraseFromIndex(NameIndex<T>& index, const std::string& name, const T* item) {
  index.erase(name, item);
}

// Moves a listed object of a name index from its old name to its new one.
template <class T>
void Refile(NameIndex<T>& index, const std::string& oldName,
            const std::string& newName, T* item) {
  EraseFromIndex(index, oldName, item);
  index.emplace(newName, item);
}

// Coordinate of a node normal to a grid plane of `type`.
float NormalCoordinate(int type, const Node* n) {
  // BuildPlaneMaps has already returned for types other than X, story and Z, so the default case
  // stands for a plane of constant Z.
  switch (type) {
    case kPlaneX: return n->X();
    case kPlaneStory: return n->Y();
    default: return n->Z();
  }
}

}  // namespace

ElementDB* ElementDB::Instance() {
  // A static pointer has no destructor run at exit, unlike a static object, so the store is still
  // there for other statics being destroyed.
  static ElementDB* instance = new ElementDB();
  return instance;
}

ElementDB::ElementDB()
    : braces(this),
      beams(this),
      columns(this),
      panels(this),
      areas(this),
      joints(this),
      gridDB(GridDB::Instance()),
      nodeDB(NodeDB::Instance()),
      sectionFactory(SectionFlyweightFactory::Instance()) {}

// ---------------------------------------------------------------------------
// Ownership and indexes kept by the lists

void ElementDB::Adopt(AbsElement* e) {
  // The flag stays set when an element leaves its list, so an undo that lists it again does not
  // enter it in ownedElements a second time.
  if (e->storeOwned) return;
  e->storeOwned = true;
  ownedElements.push_back(e);
}

void ElementDB::Adopt(AREA* a) {
  if (a->storeOwned) return;
  a->storeOwned = true;
  ownedAreas.push_back(a);
}

// Counts how many of the three role lists hold e, from 0 to 3. The hooks below compare it with 1
// and 0 to tell the first listing and the last removal.
int ElementDB::LineListings(const LineElement* e) const {
  return static_cast<int>(columns.Contains(e)) + static_cast<int>(beams.Contains(e)) +
         static_cast<int>(braces.Contains(e));
}

bool ElementDB::IsInAnyList(const LineElement* e) const { return IsListed(e); }
bool ElementDB::IsInAnyList(const PanelElement* e) const { return panels.Contains(e); }
bool ElementDB::IsInAnyList(const JointElement* e) const { return joints.Contains(e); }
bool ElementDB::IsInAnyList(const AREA* a) const { return areas.Contains(a); }

bool ElementDB::IsListed(const LineElement* e) const { return e && LineListings(e) > 0; }

// Makes positions comparable across the three lists. A column at position 5 ranks 5, a beam at
// position 2 ranks 2^60 + 2 and a brace at position 0 ranks 2^61, so a column wins over a beam and
// a beam over a brace. An element of no list gets SIZE_MAX.
std::size_t ElementDB::LineRank(const LineElement* e) const {
  // Columns, then beams, then braces; within a list by position. Positions
  // stay far below 2^60.
  constexpr std::size_t kBlock = std::size_t{1} << 60;
  if (columns.Contains(e)) return columns.Position(e);
  if (beams.Contains(e)) return kBlock + beams.Position(e);
  if (braces.Contains(e)) return 2 * kBlock + braces.Position(e);
  return SIZE_MAX;
}

void ElementDB::OnListed(LineElement* e) {
  NoteModelChange();
  Adopt(e);
  // The list must already hold e when this runs: a count of 1 then means no other role list had
  // it, and the name is filed once even if e is listed twice.
  if (LineListings(e) == 1) lineByName.emplace(e->Name(), e);
  // The source tag index depends on which elements are listed and in what order, so a change of
  // the lists makes the next tag lookup rebuild it.
  sourceTagIndexValid = false;
}

void ElementDB::OnUnlisted(LineElement* e) {
  NoteModelChange();
  // Here the list must already have let go of e. While another role list still holds it, the name
  // entry stays.
  if (LineListings(e) == 0) EraseFromIndex(lineByName, e->Name(), e);
  sourceTagIndexValid = false;
}

void ElementDB::OnListed(PanelElement* e) {
  NoteModelChange();
  Adopt(e);
  panelByName.emplace(e->Name(), e);
}

void ElementDB::OnUnlisted(PanelElement* e) {
  NoteModelChange();
  EraseFromIndex(panelByName, e->Name(), e);
}

void ElementDB::OnListed(JointElement* e) {
  NoteModelChange();
  Adopt(e);
  jointByName.emplace(e->Name(), e);
}

void ElementDB::OnUnlisted(JointElement* e) {
  NoteModelChange();
  EraseFromIndex(jointByName, e->Name(), e);
}

void ElementDB::OnListed(AREA* a) {
  NoteModelChange();
  Adopt(a);
  areaByName.emplace(a->name, a);
}

void ElementDB::OnUnlisted(AREA* a) {
  NoteModelChange();
  EraseFromIndex(areaByName, a->name, a);
}

void ElementDB::RenameElement(AbsElement* element, const std::string& newName) {
  if (!element || element->Name() == newName) return;
  // The old name has to be copied before SetName, as it is the key under which Refile finds the
  // entry. An unlisted element has no entry to move; OnListed files it under its current name when
  // it comes back.
  const std::string oldName = element->Name();
  element->SetName(newName);
  RaiseNameCounter(newName);
  switch (element->Kind()) {
    case kTruss:
    case kBeamColumn:
    case kDamper: {
      auto* e = static_cast<LineElement*>(element);
      if (IsListed(e)) Refile(lineByName, oldName, newName, e);
      break;
    }
    case kPanel: {
      auto* e = static_cast<PanelElement*>(element);
      if (panels.Contains(e)) Refile(panelByName, oldName, newName, e);
      break;
    }
    case kJoint: {
      auto* e = static_cast<JointElement*>(element);
      if (joints.Contains(e)) Refile(jointByName, oldName, newName, e);
      break;
    }
    default:
      break;
  }
}

void ElementDB::RenameArea(AREA* area, const std::string& newName) {
  if (!area || area->name == newName) return;
  // The exchange stores the new name and returns the old one, which is still needed as the key of
  // the entry to erase.
  const std::string oldName = std::exchange(area->name, newName);
  if (areas.Contains(area)) Refile(areaByName, oldName, newName, area);
}

// ---------------------------------------------------------------------------
// Working plane

void ElementDB::SetView(int type, int index) {
  nodeDB->SetView(type, index);
  // The Build functions append to the maps, so without this clear the entries of the previous
  // plane would stay among the new ones. They also read viewType and planeIndex, which therefore
  // have to be set before them.
  ClearViewMaps();
  viewType = type;
  planeIndex = index;
  if (viewType == kPlaneInclined)
    BuildInclinedPlaneMaps();
  else
    BuildPlaneMaps();
}

float ElementDB::GetViewCoordinate() const {
  const std::vector<float>& lines = gridDB->Lines(viewType);
  // planeIndex counts from 1: index 3 reads lines[2]. Index 0, a negative index or one past the
  // last line gives coordinate 0.
  if (planeIndex < 1 || static_cast<std::size_t>(planeIndex) > lines.size()) return 0.0f;
  return lines[static_cast<std::size_t>(planeIndex - 1)];
}

void ElementDB::ClearViewMaps() {
  NoteModelChange();
  viewBraces.clear();
  viewBeams.clear();
  viewColumns.clear();
  viewPanels.clear();
  viewAreas.clear();
  viewJoints.clear();
  InvalidateBraceIndex();
}

void ElementDB::BuildPlaneMaps() {
  NoteModelChange();
  InvalidateBraceIndex();
  const int t = viewType;
  if (t != kPlaneX && t != kPlaneStory && t != kPlaneZ) return;
  // The coordinate is kept in the member because IsPointInView and IsViewPlaneBetween read it
  // later. It is refreshed here, so after a change of the grid lines they follow the next SetView.
  viewCoordinate = GetViewCoordinate();
  const float c = viewCoordinate;
  // The test is strict and works on both sides of the plane: with c = 4.0 and a tolerance of 0.01,
  // 3.995 and 4.005 pass and 4.02 does not. A line element needs both of its end nodes to pass,
  // and a missing node fails.
  auto passes = [&](float normal) { return std::fabs(normal - c) < layerTolerance; };
  auto nodePasses = [&](const Node* n) { return n && passes(NormalCoordinate(t, n)); };
  auto linePasses = [&](const LineElement* e) {
    return nodePasses(e->GetNodeI()) && nodePasses(e->GetNodeJ());
  };

  for (LineElement* e : beams) {
    if (!linePasses(e)) continue;
    const Node* i = e->GetNodeI();
    viewBeams[t == kPlaneStory ? i->Z() : i->Y()].push_back(e);
  }
  // The story plan lists no columns or braces, so their maps stay empty there.
  if (t != kPlaneStory) {
    for (LineElement* e : columns) {
      if (!linePasses(e)) continue;
      const Node* i = e->GetNodeI();
      viewColumns[t == kPlaneX ? i->Z() : i->X()].push_back(e);
    }
    for (LineElement* e : braces) {
      if (!linePasses(e)) continue;
      viewBraces[e->GetNodeI()->X()].push_back(e);
    }
  }
  for (JointElement* j : joints) {
    const Node* i = j->GetNodeI();
    if (!nodePasses(i)) continue;
    viewJoints[t == kPlaneX ? i->Z() : i->X()].push_back(j);
  }
  for (PanelElement* p : panels) {
    // The kind of plane has to match before the centre is tested, because a panel standing across
    // the working plane can have its centre on it too.
    if (p->planeKind != t) continue;
    const Vec3f& ctr = p->centre;
    const float normal = t == kPlaneX ? ctr[0] : t == kPlaneStory ? ctr[1] : ctr[2];
    if (!passes(normal)) continue;
    viewPanels[t == kPlaneX ? ctr[2] : ctr[0]].push_back(p);
  }
  // Areas are entered in the story plan alone, where their centroid's y is compared with the story
  // height and its x is the key.
  if (t == kPlaneStory) {
    for (AREA* a : areas) {
      if (!passes(a->centroid[1])) continue;
      viewAreas[a->centroid[0]].push_back(a);
    }
  }
}

void ElementDB::BuildInclinedPlaneMaps() {
  NoteModelChange();
  // Nodes must lie within half the layer tolerance here. The value is kept in a member because
  // IsPointInView uses it for inclined planes as well.
  inclinedTolerance = 0.5f * layerTolerance;
  InvalidateBraceIndex();
  const InclinedPlane* plane = gridDB->currentInclinedPlane;
  // SetView has already emptied the maps, so without a built plane the view simply shows nothing.
  if (!plane || !plane->IsBuilt()) return;

  auto onPlane = [&](const Node* n) {
    return n && plane->Contains(n->X(), n->Y(), n->Z(), inclinedTolerance);
  };
  auto linePasses = [&](const LineElement* e) {
    return onPlane(e->GetNodeI()) && onPlane(e->GetNodeJ());
  };

  // The keys are coordinates in the plane's own axes, planeV for beams and planeU for columns and
  // braces, in place of the global ones used by BuildPlaneMaps.
  for (LineElement* e : beams)
    if (linePasses(e)) viewBeams[e->GetNodeI()->planeV].push_back(e);
  for (LineElement* e : columns)
    if (linePasses(e)) viewColumns[e->GetNodeI()->planeU].push_back(e);
  for (LineElement* e : braces)
    if (linePasses(e)) viewBraces[e->GetNodeI()->planeU].push_back(e);

  for (JointElement* j : joints) {
    const Node* i = j->GetNodeI();
    if (!i) continue;
    const float residual = plane->a * i->X() + plane->b * i->Y() + plane->c * i->Z() + plane->d;
    // The negated less-than also skips a joint whose residual is not a number, which a plain
    // greater-or-equal test would let through.
    if (!(std::fabs(residual) < layerTolerance)) continue;
    const Vec3f& axis = j->axisPoint;
    if (!(std::fabs((axis[0] - i->X()) - plane->a) < inclinedTolerance)) continue;
    if (!(std::fabs((axis[1] - i->Y()) - plane->b) < inclinedTolerance)) continue;
    if (!(std::fabs((axis[2] - i->Z()) - plane->c) < inclinedTolerance)) continue;
    viewJoints[i->planeU].push_back(j);
  }

  for (PanelElement* p : panels) {
    bool inside = true;
    for (int k = 0; k < 4 && inside; ++k) inside = onPlane(p->GetCorner(k));
    if (!inside) continue;
    // The centre in plane coordinates is refreshed first because its first component is the key on
    // the next line.
    p->UpdateCentreInPlane();
    viewPanels[p->centreInPlane[0]].push_back(p);
  }
}

// ---------------------------------------------------------------------------
// Lookup

namespace {

// The object of that name with the smallest rank among those filed under the
// name in `byName` (which may still hold objects renamed since or no longer
// listed: those have another name or rank SIZE_MAX and are passed over).
const std::string& NameOf(const AbsElement* e) { return e->Name(); }
const std::string& NameOf(const AREA* a) { return a->name; }

template <class T, class RankOf>
T* FirstByRank(const NameIndex<T>& byName, const std::string& name, RankOf rankOf) {
  T* best = nullptr;
  std::size_t bestRank = SIZE_MAX;
  byName.ForEach(name, [&](T* e) {
    if (NameOf(e) != name) return;
    const std::size_t rank = rankOf(e);
    // Starting from SIZE_MAX with a strict comparison means an object of that rank cannot win, so
    // the result stays null if nothing listed bears the name. Of two columns of one name at
    // positions 4 and 9, the one at 4 is returned whatever order the index visits them in.
    if (rank < bestRank) {
      bestRank = rank;
      best = e;
    }
  });
  return best;
}

}  // namespace

LineElement* ElementDB::FindLineElement(const std::string& name) const {
  return FirstByRank(lineByName, name, [this](const LineElement* e) { return LineRank(e); });
}

LineElement* ElementDB::FindLineElementBySourceTag(const std::string& tag) const {
  // Two things make the index stale: a change of the lists, which clears the flag, and a change of
  // a tag, which this store is not told of and notices by comparing the shared change counter with
  // the value saved at the last build.
  if (!sourceTagIndexValid || sourceTagIndexChanges != SourceTag::changes) {
    firstBySourceTag.clear();
    // The lists are walked in the order of LineRank, and emplace leaves an entry already filed in
    // place, so a column is preferred to a beam or brace of the same tag.
    for (const List<LineElement>* list : {&columns, &beams, &braces})
      for (LineElement* e : *list) firstBySourceTag.emplace(e->sourceTag.str(), e);
    sourceTagIndexValid = true;
    sourceTagIndexChanges = SourceTag::changes;
  }
  auto it = firstBySourceTag.find(tag);
  return it == firstBySourceTag.end() ? nullptr : it->second;
}

PanelElement* ElementDB::FindPanelElement(const std::string& name) const {
  return FirstByRank(panelByName, name, [this](const PanelElement* e) { return panels.Position(e); });
}

JointElement* ElementDB::FindJointElement(const std::string& name) const {
  return FirstByRank(jointByName, name, [this](const JointElement* e) { return joints.Position(e); });
}

AREA* ElementDB::FindArea(const std::string& name) const {
  return FirstByRank(areaByName, name, [this](const AREA* a) { return areas.Position(a); });
}

namespace {

// Results come in ascending order of the map's keys. Empty and unknown names are dropped, so the
// result can be shorter than the input and its positions do not match the keys; a name given twice
// returns its object twice.
template <class T, class Finder>
std::vector<T*> FindAll(const std::map<int, std::string>& names, Finder find) {
  std::vector<T*> out;
  for (const auto& [pick, name] : names) {
    if (name.empty()) continue;
    if (T* found = find(name)) out.push_back(found);
  }
  return out;
}

}  // namespace

std::vector<LineElement*> ElementDB::GetLineElementsByNames(
    const std::map<int, std::string>& names) const {
  return FindAll<LineElement>(names, [this](const std::string& n) { return FindLineElement(n); });
}

std::vector<PanelElement*> ElementDB::GetPanelElementsByNames(
    const std::map<int, std::string>& names) const {
  return FindAll<PanelElement>(names, [this](const std::string& n) { return FindPanelElement(n); });
}

std::vector<JointElement*> ElementDB::GetJointElementsByNames(
    const std::map<int, std::string>& names) const {
  return FindAll<JointElement>(names, [this](const std::string& n) { return FindJointElement(n); });
}

std::vector<AREA*> ElementDB::GetAreasByNames(const std::map<int, std::string>& names) const {
  return FindAll<AREA>(names, [this](const std::string& n) { return FindArea(n); });
}

void ElementDB::FileNamesNow() const {
  lineByName.FileNow();
  panelByName.FileNow();
  jointByName.FileNow();
  areaByName.FileNow();
}

// ---------------------------------------------------------------------------
// Working-plane membership

bool ElementDB::IsPointInView(float x, float y, float z) const {
  // Relies on viewCoordinate or inclinedTolerance as the last map build left them, so a view must
  // have been set before the answer means anything.
  switch (viewType) {
    case kPlaneX: return std::fabs(x - viewCoordinate) < layerTolerance;
    case kPlaneStory: return std::fabs(y - viewCoordinate) < layerTolerance;
    case kPlaneZ: return std::fabs(z - viewCoordinate) < layerTolerance;
    case kPlaneInclined: {
      const InclinedPlane* plane = gridDB->currentInclinedPlane;
      return plane && plane->Contains(x, y, z, inclinedTolerance);
    }
    default: return false;
  }
}

bool ElementDB::IsNodeInView(const Node* node) const {
  return node && IsPointInView(node->X(), node->Y(), node->Z());
}

bool ElementDB::IsLineElementInView(const LineElement* e) const {
  return e && IsNodeInView(e->GetNodeI()) && IsNodeInView(e->GetNodeJ());
}

bool ElementDB::IsJointElementInView(const JointElement* joint) const {
  // For an inclined plane the answer is false; the maps decide on joints there with the axis test
  // of BuildInclinedPlaneMaps.
  if (!joint || viewType == kPlaneInclined) return false;
  return IsNodeInView(joint->GetNodeI());
}

bool ElementDB::IsPanelElementInView(const PanelElement* panel) const {
  if (!panel) return false;
  for (int k = 0; k < 4; ++k)
    if (!IsNodeInView(panel->GetCorner(k))) return false;
  return true;
}

bool ElementDB::IsAreaInView(const AREA* area) const {
  if (!area) return false;
  for (const Node* n : {area->node1, area->node2, area->node3, area->node4})
    if (!IsNodeInView(n)) return false;
  return true;
}

bool ElementDB::IsViewPlaneBetween(float a, float b) const {
  const double p = viewCoordinate;
  // The two signed distances have opposite signs when the plane lies between a and b, which makes
  // the product negative. For a = 2 and b = 5, a plane at 3 gives -1 * 2 = -2 and is between, a
  // plane at 1 gives 1 * 4 = 4 and is not. The 0.01 is a slack on the product, so a plane just
  // outside, at 1.999, still counts with about 0.003.
  return (static_cast<double>(a) - p) * (static_cast<double>(b) - p) <= 0.01;
}

// ---------------------------------------------------------------------------
// Lists

std::vector<LineElement*> ElementDB::GetViewLineElements() const {
  std::vector<LineElement*> out;
  // The maps can still hold elements that were withdrawn or deleted since the last rebuild, hence
  // the check against the lists. The order is beams, columns, braces, each by ascending key.
  for (const LineMap* map : {&viewBeams, &viewColumns, &viewBraces})
    for (const auto& [key, bucket] : *map)
      for (LineElement* e : bucket)
        if (IsListed(e)) out.push_back(e);
  return out;
}

namespace {

// The entries of a per-view map in key order that are still in `list`.
template <class T>
std::vector<T*> ListedViewEntries(const std::map<float, std::vector<T*>>& map,
                                  const ElementDB::List<T>& list) {
  std::vector<T*> out;
  for (const auto& [key, bucket] : map)
    for (T* e : bucket)
      if (list.Contains(e)) out.push_back(e);
  return out;
}

// The names of the entries of `list`, in list order.
template <class T>
std::vector<std::string> NamesInList(const ElementDB::List<T>& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const T* e : list) out.push_back(e->Name());
  return out;
}

}  // namespace

std::vector<JointElement*> ElementDB::GetViewJointElements() const {
  return ListedViewEntries(viewJoints, joints);
}

std::vector<PanelElement*> ElementDB::GetViewPanelElements() const {
  return ListedViewEntries(viewPanels, panels);
}

std::vector<LineElement*> ElementDB::GetLineElements() const {
  std::vector<LineElement*> out;
  out.reserve(beams.size() + braces.size() + columns.size());
  // Braces come before columns here, whereas GetElementNames puts columns first, so the two
  // results must not be matched by index.
  for (const List<LineElement>* list : {&beams, &braces, &columns})
    for (LineElement* e : *list) out.push_back(e);
  return out;
}

std::vector<std::string> ElementDB::GetElementNames() const {
  std::vector<std::string> out;
  out.reserve(beams.size() + columns.size() + braces.size() + panels.size() + joints.size());
  for (const List<LineElement>* list : {&beams, &columns, &braces})
    for (const LineElement* e : *list) out.push_back(e->Name());
  for (const PanelElement* p : panels) out.push_back(p->Name());
  for (const JointElement* j : joints) out.push_back(j->Name());
  return out;
}

std::vector<std::string> ElementDB::GetJointElementNames() const { return NamesInList(joints); }

std::vector<std::string> ElementDB::GetPanelElementNames() const { return NamesInList(panels); }

namespace {

std::vector<std::string> NamesOfKind(ElementType kind,
                                     std::initializer_list<const ElementDB::List<LineElement>*> lists) {
  std::vector<std::string> out;
  for (const auto* list : lists)
    for (const LineElement* e : *list)
      if (e->Kind() == kind) out.push_back(e->Name());
  return out;
}

}  // namespace

std::vector<std::string> ElementDB::GetBeamColumnNames() const {
  return NamesOfKind(kBeamColumn, {&beams, &columns, &braces});
}

std::vector<std::string> ElementDB::GetTrussNames() const {
  return NamesOfKind(kTruss, {&beams, &columns, &braces});
}

std::vector<std::string> ElementDB::GetDamperNames() const {
  return NamesOfKind(kDamper, {&beams, &columns, &braces});
}

int ElementDB::GetElementCount() const {
  // Covers the same five lists as GetElementNames and so equals its length; areas are not counted.
  return static_cast<int>(beams.size() + columns.size() + braces.size() + panels.size() +
                          joints.size());
}

// ---------------------------------------------------------------------------
// Change records

void ElementDB::ClearLineLogs() {
  changeLog.addedColumns.clear();
  changeLog.removedColumns.clear();
  changeLog.addedBeams.clear();
  changeLog.removedBeams.clear();
  changeLog.addedBraces.clear();
  changeLog.removedBraces.clear();
}

ElementDBMemento* ElementDB::CreateMemento() {
  // The exchange moves the log out and leaves an empty one, so the next edit starts without these
  // entries. The caller owns the returned memento.
  return new ElementDBMemento(std::exchange(changeLog, {}));
}

void ElementDB::RestoreMementoRemovals(ElementDBMemento* m) {
  if (!m) return;
  // Restored elements get their nodes back and go to the end of their lists;
  // the links their deletion released stay released.
  auto restore = [](const auto& removed, auto& list) {
    for (auto* e : removed) {
      if (!e) continue;
      // This undoes the DetachFromNodes of the deletion, which works because the element object
      // itself was kept.
      e->AttachToNodes();
      list.push_back(e);
    }
  };
  restore(m->removedColumns, columns);
  restore(m->removedBeams, beams);
  restore(m->removedBraces, braces);
  // An element that kept its loads (a divided or merged one) is listed by
  // their cases again.
  for (const auto* removed : {&m->removedColumns, &m->removedBeams, &m->removedBraces})
    for (LineElement* e : *removed)
      if (e && e->HasElementLoads()) e->RejoinLoadCases();
  restore(m->removedPanels, panels);
  restore(m->removedJoints, joints);
}

void ElementDB::SetMemento(ElementDBMemento* m) {
  if (!m) return;
  // Removed elements come back before added ones are withdrawn: undoing a division lists the
  // original again first and then takes out its pieces.
  RestoreMementoRemovals(m);

  // Withdraw what the edit added, whatever the plane it was made in. The
  // per-view maps are left to the next rebuild.
  auto withdraw = [](const auto& added, auto& list) {
    for (auto* e : added) {
      if (!e || list.empty()) continue;
      e->DetachFromNodes();
      // The element leaves the list but is not deleted. It stays in ownedElements until Clear, so
      // the memento's pointer to it remains good.
      list.Remove(e);
    }
  };
  // A withdrawn line element keeps its loads, but their cases no longer
  // list it.
  for (const auto* added : {&m->addedColumns, &m->addedBeams, &m->addedBraces})
    for (LineElement* e : *added)
      if (e && e->HasElementLoads()) e->LeaveLoadCases();
  withdraw(m->addedColumns, columns);
  withdraw(m->addedBeams, beams);
  withdraw(m->addedBraces, braces);
  withdraw(m->addedPanels, panels);
  withdraw(m->addedJoints, joints);
}

void ElementDB::RemoveNodeIfFree(Node* node) {
  if (!node) return;
  // Which store call applies depends on the prime flag. Whether the node is really free is left to
  // the node store to judge.
  if (node->prime)
    nodeDB->RemoveNode(node);
  else
    nodeDB->RemoveSecondaryNode(node);
}

void ElementDB::DeleteLineElements(const std::vector<LineElement*>& doomed) { RemoveLineElements(doomed, false); }

// With keepLoads the element keeps its own loads when it lets go of the rest, and
// RestoreMementoRemovals later uses them to rejoin the load cases.
void ElementDB::RemoveLineElements(const std::vector<LineElement*>& doomed, bool keepLoads) {
  // The logs are emptied even when there is nothing to delete, so that the next memento does not
  // repeat line changes of an earlier edit. Panel and joint logs are left alone.
  ClearLineLogs();
  if (doomed.empty()) return;

  struct RoleLists {
    List<LineElement>* list;
    std::vector<LineElement*>* removed;
  };
  for (RoleLists role : {RoleLists{&columns, &changeLog.removedColumns},
                         RoleLists{&beams, &changeLog.removedBeams},
                         RoleLists{&braces, &changeLog.removedBraces}}) {
    // The doomed elements of this list in list order, each as often as it
    // was given; elements of no list are ignored.
    std::vector<std::pair<std::size_t, LineElement*>> hits;
    for (LineElement* e : doomed)
      if (e && role.list->Contains(e)) hits.emplace_back(role.list->Position(e), e);
    // Positions are gathered for a whole list before its first removal, as a removal could shift
    // the ones behind it. Elements given at positions 7, 2 and 5 are logged as 2, 5, 7, and undo
    // appends them in that order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& hit : hits) role.removed->push_back(hit.second);

    for (LineElement* e : *role.removed) {
      // The element must let go of its nodes before they are tried for removal, since while
      // attached it would still count as their user. Its own pointers to them are still read
      // below.
      e->DetachFromNodes();
      if (keepLoads)
        e->ReleaseAllButLoads();
      else
        e->ReleaseAll();
      RemoveNodeIfFree(e->GetNodeI());
      RemoveNodeIfFree(e->GetNodeJ());
      role.list->Remove(e);
    }
  }
}

void ElementDB::DeleteJointElements(const std::vector<JointElement*>& doomed) {
  changeLog.addedJoints.clear();
  changeLog.removedJoints.clear();
  if (doomed.empty()) return;
  // Joints are logged in the order given, not sorted by list position as line elements are, and
  // undo appends them in that same order.
  for (JointElement* j : doomed)
    if (j && joints.Contains(j)) changeLog.removedJoints.push_back(j);
  for (JointElement* j : changeLog.removedJoints) {
    j->DetachFromNodes();
    j->ReleaseAll();
    RemoveNodeIfFree(j->GetNodeI());
    RemoveNodeIfFree(j->GetNodeJ());
    joints.Remove(j);
  }
}

void ElementDB::DeletePanelElements(const std::vector<PanelElement*>& doomed) {
  changeLog.addedPanels.clear();
  changeLog.removedPanels.clear();
  if (doomed.empty()) return;
  for (PanelElement* p : doomed)
    if (p && panels.Contains(p)) changeLog.removedPanels.push_back(p);
  // The walk goes over the log and not the argument, so null and unlisted entries have already
  // dropped out.
  for (PanelElement* p : changeLog.removedPanels) {
    p->DetachFromNodes();
    // Lets go of the property set and the groups as line and joint deletion
    // do; undo gives the panel back its corners only.
    p->ReleaseAll();
    // A corner can be tried once the panel is detached from it; one that other elements use is for
    // the node store to keep.
    for (int k = 0; k < 4; ++k) RemoveNodeIfFree(p->GetCorner(k));
    panels.Remove(p);
  }
}

// ---------------------------------------------------------------------------
// Walks

void ElementDB::ResetLocalAxes() {
  for (const List<LineElement>* list : {&beams, &columns, &braces})
    for (LineElement* e : *list) {
      // Ordering the ends compares two nodes, so an element that lacks one is left as it is.
      if (!e->HasBothNodes()) continue;
      const Node* before = e->GetNodeI();
      e->OrderEndNodes();
      // The loads keep their definitions relative to end i; their end forces
      // follow the element's new local axes, as a re-read computes them.
      if (e->GetNodeI() != before) e->UpdateElementLoadEndForces();
    }
}

std::size_t ElementDB::CountNonDefaultLocalAxes() const {
  std::size_t count = 0;
  for (const List<LineElement>* list : {&beams, &columns, &braces})
    for (const LineElement* e : *list)
      if (!e->EndNodesInDefaultOrder()) ++count;
  return count;
}

void ElementDB::ClearElementResults() {
  for (const List<LineElement>* list : {&beams, &columns, &braces})
    for (LineElement* e : *list) e->resultValues.clear();
  for (PanelElement* p : panels) p->resultValues.clear();
  for (JointElement* j : joints) j->resultValues.clear();
}

void ElementDB::Clear() {
  // Listed objects are destroyed in the order braces, beams, columns, panels,
  // joints, areas; then whatever only mementos still refer to. Line elements
  // let go of their nodes and definitions in their destructor; panels,
  // joints and areas are released first so that no node, property set,
  // group or load case is left pointing at them.
  const std::vector<LineElement*> listedBraces = braces.ToVector();
  const std::vector<LineElement*> listedBeams = beams.ToVector();
  const std::vector<LineElement*> listedColumns = columns.ToVector();
  const std::vector<PanelElement*> listedPanels = panels.ToVector();
  const std::vector<JointElement*> listedJoints = joints.ToVector();
  const std::vector<AREA*> listedAreas = areas.ToVector();

  // The lists, maps, indexes and logs are emptied while the objects are still alive, so none of
  // them refers to a destroyed one later. The copies taken above are what the destruction order is
  // built from.
  braces.Reset();
  beams.Reset();
  columns.Reset();
  panels.Reset();
  joints.Reset();
  areas.Reset();
  ClearViewMaps();
  lineByName.clear();
  panelByName.clear();
  jointByName.clear();
  areaByName.clear();
  firstBySourceTag.clear();
  sourceTagIndexValid = false;
  // The logs refer to elements about to be destroyed.
  changeLog = {};

  // The destruction order is fixed before anything is destroyed: listed
  // objects first, then whatever only mementos still refer to.
  std::vector<AbsElement*> order;
  order.reserve(ownedElements.size());
  // Clearing storeOwned marks an element as scheduled. The later walk over ownedElements therefore
  // adds just those the lists did not supply, and an element found in two lists is deleted once.
  auto schedule = [&order](AbsElement* e) {
    if (!e->storeOwned) return;
    e->storeOwned = false;
    order.push_back(e);
  };
  for (LineElement* e : listedBraces) schedule(e);
  for (LineElement* e : listedBeams) schedule(e);
  for (LineElement* e : listedColumns) schedule(e);
  for (PanelElement* p : listedPanels) schedule(p);
  for (JointElement* j : listedJoints) schedule(j);
  for (AbsElement* e : ownedElements) schedule(e);
  ownedElements.clear();
  // The sections let go of all their doomed elements in one pass each
  // rather than one element at a time.
  std::vector<const LineElement*> doomedLines;
  std::vector<SectionFlyweight*> sections;
  std::vector<LoadCase*> cases;
  for (AbsElement* e : order) {
    const ElementType kind = e->Kind();
    if (kind != kTruss && kind != kBeamColumn && kind != kDamper) continue;
    const auto* line = static_cast<const LineElement*>(e);
    doomedLines.push_back(line);
    if (line->GetSection()) sections.push_back(line->GetSection());
    // Comparing with the last entry cheaply drops runs of the same load case, as when many
    // neighbouring elements share one; the remaining repeats go in the unique step below.
    for (LoadCase* lc : line->LoadCases())
      if (lc && (cases.empty() || cases.back() != lc)) cases.push_back(lc);
  }
  auto unique = [](auto& v) {
    // Sorting brings equal pointers together so that std::unique can drop them: B, A, B becomes A,
    // B, B and then A, B. std::less gives a total order for unrelated pointers, which the built-in
    // comparison does not promise.
    std::sort(v.begin(), v.end(), std::less<>());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  };
  unique(doomedLines);
  unique(sections);
  unique(cases);
  // Sections and load cases have to drop the doomed elements before the deletes below, while the
  // pointers they compare are still good.
  for (SectionFlyweight* section : sections) section->DetachLineElements(doomedLines);
  for (LoadCase* lc : cases) lc->RemoveLineElements(doomedLines);
  for (AbsElement* e : order) {
    switch (e->Kind()) {
      case kPanel: static_cast<PanelElement*>(e)->ReleaseAll(); break;
      case kJoint: static_cast<JointElement*>(e)->ReleaseAll(); break;
      default: break;
    }
    // The delete goes through the base pointer and so depends on AbsElement having a virtual
    // destructor.
    delete e;
  }

  std::vector<AREA*> areaOrder;
  areaOrder.reserve(ownedAreas.size());
  // Areas follow the same scheme as elements, listed ones first and then the rest, with storeOwned
  // again guarding against a second delete. They go after the elements.
  auto scheduleArea = [&areaOrder](AREA* a) {
    if (!a->storeOwned) return;
    a->storeOwned = false;
    areaOrder.push_back(a);
  };
  for (AREA* a : listedAreas) scheduleArea(a);
  for (AREA* a : ownedAreas) scheduleArea(a);
  ownedAreas.clear();
  for (AREA* a : areaOrder) {
    a->ReleaseAll();
    delete a;
  }

  // The counters start over once the store is empty, so no object made before the reset is still
  // listed beside those made after it.
  LineElement::ResetCounters();
  PanelElement::ResetCounters();
  JointElement::ResetCounters();
  AREA::ResetCounters();
}
