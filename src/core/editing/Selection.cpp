#include "editing/Selection.h"

#include "model/ElementDB.h"
#include "model/LineElement.h"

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

template <class T, class Test>
void Filter(const std::vector<T*>& from, std::vector<T*>& to, Test inView) {
  to.clear();
  for (T* item : from)
    if (inView(item)) to.push_back(item);
}

}  // namespace

void Selection::UpdatePlaneSelection() {
  const ElementDB* db = ElementDB::Instance();
  Filter(whole.lineElements, inPlane.lineElements, [db](const LineElement* e) { return db->IsLineElementInView(e); });
  Filter(whole.jointElements, inPlane.jointElements, [db](const JointElement* e) { return db->IsJointElementInView(e); });
  Filter(whole.panelElements, inPlane.panelElements, [db](const PanelElement* e) { return db->IsPanelElementInView(e); });
  Filter(whole.areas, inPlane.areas, [db](const AREA* a) { return db->IsAreaInView(a); });
  Filter(whole.nodes, inPlane.nodes, [db](const Node* n) { return db->IsNodeInView(n); });
  Filter(whole.secondaryNodes, inPlane.secondaryNodes, [db](const Node* n) { return db->IsNodeInView(n); });
}

std::string Selection::Summary() const {
  std::size_t beamColumns = 0, trusses = 0, dampers = 0;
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
  for (const Part& p : parts) {
    if (p.count == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(p.count);
    text += p.count == 1 ? p.singular : p.plural;
  }
  if (!text.empty()) text += " selected";
  return text;
}
