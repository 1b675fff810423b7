/*
 * Keeps the selection as two sets of lists, the whole model's and the working plane's, and merges
 * view picks into them. A merge borrows the whole lists as its workspace: they are read into
 * serial-keyed sets, overwritten with the picked objects, combined with the sets and finally
 * rewritten from them. The plane lists are derived from the whole lists through the element
 * store's view tests, so a change to the whole lists needs a plane update afterwards. The summary
 * counts the whole lists only.
 */
#include "editing/Selection.h"

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"

void Selection::Lists::Clear() {
  lineElements.clear();
  nodes.clear();
  jointElements.clear();
  panelElements.clear();
  secondaryNodes.clear();
  areas.clear();
}

bool Selection::Lists::Empty() const {
  return lineElements.empty() && nodes.empty() && jointElements.empty() && panelElements.empty() &&
         secondaryNodes.empty() && areas.empty();
}

void Selection::DeselectAll() {
  nodePairs.clear();
  inPlane.Clear();
  whole.Clear();
}

void Selection::ClearLists() {
  inPlane.Clear();
  whole.Clear();
}

namespace {

// Clears the target before reading the source, so the two must be different lists; passing the
// same one would lose everything.
template <class T, class Test>
void Filter(const std::vector<T*>& from, std::vector<T*>& to, Test inView) {
  to.clear();
  for (T* item : from)
    if (inView(item)) to.push_back(item);
}

}  // namespace

void Selection::UpdatePlaneSelection() {
  UpdatePlaneElementSelection();
  UpdatePlaneNodeSelection();
}

void Selection::UpdatePlaneElementSelection() {
  const ElementDB* db = ElementDB::Instance();
  Filter(whole.lineElements, inPlane.lineElements, [db](const LineElement* e) { return db->IsLineElementInView(e); });
  Filter(whole.jointElements, inPlane.jointElements, [db](const JointElement* e) { return db->IsJointElementInView(e); });
  Filter(whole.panelElements, inPlane.panelElements, [db](const PanelElement* e) { return db->IsPanelElementInView(e); });
  Filter(whole.areas, inPlane.areas, [db](const AREA* a) { return db->IsAreaInView(a); });
}

void Selection::UpdatePlaneNodeSelection() {
  const ElementDB* db = ElementDB::Instance();
  Filter(whole.nodes, inPlane.nodes, [db](const Node* n) { return db->IsNodeInView(n); });
  Filter(whole.secondaryNodes, inPlane.secondaryNodes, [db](const Node* n) { return db->IsNodeInView(n); });
}

// Narrows the selection: whatever is selected outside the working plane is dropped, and an empty
// plane list empties its whole list.
void Selection::CommitPlaneSelection() { whole = inPlane; }

// ---------------------------------------------------------------------------
// Merging a pick

namespace {

// emplace leaves an existing key alone, so duplicates collapse. Serials must be unique within a
// kind, or a second object would be lost, and the lists must hold no null pointers.
template <class T>
void Add(const std::vector<T*>& picked, Selection::Set<T>& set) {
  for (T* item : picked) set.emplace(item->creationSerial, item);
}

template <class T>
void Load(const std::vector<T*>& from, Selection::Set<T>& set) {
  set.clear();
  Add(from, set);
}

// With serials 3 and 5 in the set, picking 5 and 7 leaves 3 and 7. An object listed twice in one
// pick is toggled twice and ends as it began.
template <class T>
void Toggle(const std::vector<T*>& picked, Selection::Set<T>& set) {
  for (T* item : picked) {
    auto [at, inserted] = set.emplace(item->creationSerial, item);
    if (!inserted) set.erase(at);
  }
}

template <class T>
void Store(const Selection::Set<T>& set, std::vector<T*>& to) {
  to.clear();
  to.reserve(set.size());
  for (const auto& [serial, item] : set) to.push_back(item);
}

}  // namespace

namespace {

// Calls fn(whole list, set) for each of the five kinds that have a set.
template <class Fn>
void EachSetKind(Selection& s, Fn fn) {
  fn(s.whole.lineElements, s.lineElementSet);
  fn(s.whole.panelElements, s.panelElementSet);
  fn(s.whole.jointElements, s.jointElementSet);
  fn(s.whole.areas, s.areaSet);
  fn(s.whole.nodes, s.nodeSet);
}

}  // namespace

void Selection::LoadSelectionSets() {
  EachSetKind(*this, [](auto& list, auto& set) { Load(list, set); });
}

void Selection::TogglePickedSelection() {
  EachSetKind(*this, [](auto& list, auto& set) { Toggle(list, set); });
}

void Selection::AddPickedSelection() {
  EachSetKind(*this, [](auto& list, auto& set) { Add(list, set); });
}

void Selection::StoreSelectionSets() {
  EachSetKind(*this, [](auto& list, auto& set) { Store(set, list); });
  // The plane lists still reflect the selection before the merge until this runs.
  UpdatePlaneSelection();
}

void Selection::TakePickedObjects(const PickedNames& picked) {
  const ElementDB* elements = ElementDB::Instance();
  whole.lineElements = elements->GetLineElementsByNames(picked.lineElements);
  whole.panelElements = elements->GetPanelElementsByNames(picked.panelElements);
  whole.jointElements = elements->GetJointElementsByNames(picked.jointElements);
  whole.areas = elements->GetAreasByNames(picked.areas);
  whole.nodes = NodeDB::Instance()->FindNodes(picked.nodes);
}

void Selection::MergePick(const PickedNames& picked, bool pointPick) {
  // Must come before the picked objects are taken, which overwrites the whole lists; in the other
  // order the previous selection would be lost.
  LoadSelectionSets();
  TakePickedObjects(picked);
  if (pointPick)
    TogglePickedSelection();
  else
    AddPickedSelection();
  StoreSelectionSets();
}

std::string Selection::Summary() const {
  std::size_t beamColumns = 0, trusses = 0, dampers = 0;
  // Line elements of another kind are not counted, so a selection of those alone gives an empty
  // text.
  for (const LineElement* e : whole.lineElements) {
    switch (e->Kind()) {
      case kBeamColumn: ++beamColumns; break;
      case kTruss: ++trusses; break;
      case kDamper: ++dampers; break;
      default: break;
    }
  }
  struct Part {
    std::size_t count;
    const char* singular;
    const char* plural;
  };
  const Part parts[] = {
      {beamColumns, " BeamColumn", " BeamColumns"},
      {trusses, " Truss", " Trusses"},
      {dampers, " Damper", " Dampers"},
      {whole.jointElements.size(), " Joint", " Joints"},
      {whole.panelElements.size(), " Panel", " Panels"},
      {whole.nodes.size(), " Node", " Nodes"},
      {whole.secondaryNodes.size(), " Secondary Node", " Secondary Nodes"},
      {whole.areas.size(), " Area", " Areas"},
  };
  std::string text;
  // Counts of 2 beam columns, 0 trusses and 1 node give "2 BeamColumns, 1 Node selected"; the
  // separator depends on the text so far, so skipped parts leave no stray comma.
  for (const Part& p : parts) {
    if (p.count == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(p.count);
    text += p.count == 1 ? p.singular : p.plural;
  }
  if (!text.empty()) text += " selected";
  return text;
}
