// Creation side of the element store: the nine line-element adders with
// their duplicate rules, filing existing line elements, the element-name
// check, panels, joints and load areas.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/ModelRevision.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "util/UserPort.h"

namespace {

constexpr const char* kDuplicateBeam = " Duplication Beam ";
constexpr const char* kDuplicateColumn = " Duplication Column ";
constexpr const char* kDuplicateBrace = " Duplication Brace ";

bool IsGridPlane(int t) { return t == kPlaneX || t == kPlaneStory || t == kPlaneZ; }

// +0 for -0, so that equal coordinates hash alike.
float Canonical(float v) { return v == 0.0f ? 0.0f : v; }

std::uint32_t Bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

}  // namespace

// ---------------------------------------------------------------------------
// Overlap test

bool ElementDB::IsOverlapping(float a1, float a2, float b1, float b2) {
  // Products in double: a float product of two small differences can
  // underflow to 0 and turn a "beyond" into an "on the end".
  const double da1 = a1, da2 = a2, db1 = b1, db2 = b2;
  if (a1 == b1 || a1 == b2) return (db1 - da2) * (db2 - da2) <= 0.0;
  if (a2 == b1 || a2 == b2) return (db1 - da1) * (db2 - da1) <= 0.0;
  if ((db1 - da1) * (db2 - da1) > 0.0 || (db1 - da2) * (db2 - da2) > 0.0) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Brace index

std::size_t ElementDB::BraceKeyHash::operator()(const BraceKey& k) const {
  std::uint64_t h = 1469598103934665603ull;
  for (float v : {k.h1, k.v1, k.h2, k.v2}) {
    h ^= Bits(v);
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h ^ (h >> 29));
}

bool ElementDB::MakeBraceKey(int type, float x1, float y1, float z1, float x2, float y2, float z2,
                             BraceKey& key) {
  float h1, v1, h2, v2;
  switch (type) {
    case kPlaneX: h1 = z1; v1 = y1; h2 = z2; v2 = y2; break;
    case kPlaneStory: h1 = z1; v1 = x1; h2 = z2; v2 = x2; break;
    case kPlaneZ: h1 = x1; v1 = y1; h2 = x2; v2 = y2; break;
    default: return false;
  }
  h1 = Canonical(h1);
  v1 = Canonical(v1);
  h2 = Canonical(h2);
  v2 = Canonical(v2);
  // The same two points in either order give one key.
  if (h2 < h1 || (h2 == h1 && v2 < v1)) {
    std::swap(h1, h2);
    std::swap(v1, v2);
  }
  key = BraceKey{h1, v1, h2, v2};
  return true;
}

void ElementDB::InvalidateBraceIndex() {
  braceIndex.clear();
  braceIndexType = -1;
}

void ElementDB::EnsureBraceIndex(int type) {
  if (braceIndexType == type) return;
  braceIndex.clear();
  braceIndexType = -1;
  if (!IsGridPlane(type)) return;
  for (const auto& [k, bucket] : viewBraces) {
    for (LineElement* e : bucket) {
      const Node* i = e->GetNodeI();
      const Node* j = e->GetNodeJ();
      BraceKey key;
      if (i && j && MakeBraceKey(type, i->X(), i->Y(), i->Z(), j->X(), j->Y(), j->Z(), key))
        braceIndex[key].push_back(e);
    }
  }
  braceIndexType = type;
}

void ElementDB::FileBrace(float key, LineElement* e) {
  viewBraces[key].push_back(e);
  NoteModelChange();
  if (braceIndexType < 0) return;
  const Node* i = e->GetNodeI();
  const Node* j = e->GetNodeJ();
  BraceKey bk;
  if (MakeBraceKey(braceIndexType, i->X(), i->Y(), i->Z(), j->X(), j->Y(), j->Z(), bk))
    braceIndex[bk].push_back(e);
}

// ---------------------------------------------------------------------------
// Line-element adders

void ElementDB::AddBeamColumnBeam(int t, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddLine(kBeamColumn, kBeamRole, t, x1, y1, z1, x2, y2, z2);
}
void ElementDB::AddBeamColumnColumn(int t, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddLine(kBeamColumn, kColumnRole, t, x1, y1, z1, x2, y2, z2);
}
void ElementDB::AddBeamColumnBrace(int t, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddLine(kBeamColumn, kBraceRole, t, x1, y1, z1, x2, y2, z2);
}
void ElementDB::AddTrussBeam(int t, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddLine(kTruss, kBeamRole, t, x1, y1, z1, x2, y2, z2);
}
void ElementDB::AddTrussColumn(int t, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddLine(kTruss, kColumnRole, t, x1, y1, z1, x2, y2, z2);
}
void ElementDB::AddTrussBrace(int t, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddLine(kTruss, kBraceRole, t, x1, y1, z1, x2, y2, z2);
}
void ElementDB::AddDamperBeam(int t, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddLine(kDamper, kBeamRole, t, x1, y1, z1, x2, y2, z2);
}
void ElementDB::AddDamperColumn(int t, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddLine(kDamper, kColumnRole, t, x1, y1, z1, x2, y2, z2);
}
void ElementDB::AddDamperBrace(int t, float x1, float y1, float z1, float x2, float y2, float z2) {
  AddLine(kDamper, kBraceRole, t, x1, y1, z1, x2, y2, z2);
}

int ElementDB::CountDuplicates(Role role, ElementType kind, int t, float x1, float y1, float z1,
                               float x2, float y2, float z2, bool firstOnly) {
  int count = 0;
  // Visits the live elements of one bucket with both ends; false once the
  // count is complete.
  auto scan = [&](const LineMap& map, float key, auto&& isDuplicate) {
    auto it = map.find(key);
    if (it == map.end()) return true;
    for (LineElement* e : it->second) {
      // An element an edit took out since the last rebuild duplicates nothing.
      if (!IsListed(e)) continue;
      const Node* i = e->GetNodeI();
      const Node* j = e->GetNodeJ();
      if (!i || !j || !isDuplicate(i, j)) continue;
      ++count;
      if (firstOnly) return false;
    }
    return true;
  };
  // The same two end points in the plan, in either order.
  auto samePlanEnds = [&](const Node* i, const Node* j) {
    return (i->X() == x1 && i->Z() == z1 && j->X() == x2 && j->Z() == z2) ||
           (i->X() == x2 && i->Z() == z2 && j->X() == x1 && j->Z() == z1);
  };

  switch (role) {
    case kBeamRole:
      if (t == kPlaneX) {
        scan(viewBeams, y1, [&](const Node* i, const Node* j) {
          return IsOverlapping(i->Z(), j->Z(), z1, z2);
        });
      } else if (t == kPlaneZ) {
        scan(viewBeams, y1, [&](const Node* i, const Node* j) {
          return IsOverlapping(i->X(), j->X(), x1, x2);
        });
      } else if (t == kPlaneStory) {
        // Story-plane beams are filed under the z of end i. A truss or damper
        // beam along X is compared along X with the beams that lie at its
        // own z; any other beam by its two end points, looked up under both
        // ends so that a beam drawn the other way round is found too.
        if (kind != kBeamColumn && z1 == z2) {
          scan(viewBeams, z1, [&](const Node* i, const Node* j) {
            return i->Z() == z1 && j->Z() == z1 && IsOverlapping(i->X(), j->X(), x1, x2);
          });
        } else if (scan(viewBeams, z1, samePlanEnds) && z2 != z1) {
          scan(viewBeams, z2, samePlanEnds);
        }
      }
      break;
    case kColumnRole:
      if (t == kPlaneX || t == kPlaneZ) {
        scan(viewColumns, t == kPlaneX ? z1 : x1, [&](const Node* i, const Node* j) {
          return IsOverlapping(i->Y(), j->Y(), y1, y2);
        });
      }
      break;
    case kBraceRole: {
      // Every brace of the map with the same two in-plane end points, found
      // through the brace index instead of walking all buckets.
      BraceKey key;
      if (!MakeBraceKey(t, x1, y1, z1, x2, y2, z2, key)) break;
      EnsureBraceIndex(t);
      auto it = braceIndex.find(key);
      if (it == braceIndex.end()) break;
      for (LineElement* e : it->second) {
        if (!IsListed(e)) continue;
        ++count;
        if (firstOnly) break;
      }
      break;
    }
  }
  return count;
}

void ElementDB::AddLine(ElementType kind, Role role, int t, float x1, float y1, float z1,
                        float x2, float y2, float z2) {
  viewType = t;
  ClearLineLogs();

  // View types each adder handles: the story plane never has columns, and
  // only beam-columns can be drawn in the inclined plane.
  bool handled = IsGridPlane(t) || (t == kPlaneInclined && kind == kBeamColumn);
  if (role == kColumnRole && t == kPlaneStory) handled = false;
  if (!handled) return;

  if (t != kPlaneInclined) {
    const int duplicates = CountDuplicates(role, kind, t, x1, y1, z1, x2, y2, z2, kind == kTruss);
    if (duplicates > 0) {
      const char* text = role == kBeamRole     ? kDuplicateBeam
                         : role == kColumnRole ? kDuplicateColumn
                                               : kDuplicateBrace;
      for (int k = 0; k < duplicates; ++k) UserPort::Current().Notify(text);
      return;
    }
  }

  // No element without both end nodes: where the node store gives none (no
  // grid plane current there), nothing is built.
  Node* nodeI = nodeDB->AddNode(x1, y1, z1);
  Node* nodeJ = nodeDB->AddNode(x2, y2, z2);
  if (!nodeI || !nodeJ) return;

  auto* e = new LineElement(kind, nodeI, nodeJ);
  switch (role) {
    case kBeamRole: {
      // In the story plane the beam goes under the key the rebuild gives it
      // (z of end i), so that later duplicate tests find it there.
      const float key = t == kPlaneStory ? z1 : t == kPlaneInclined ? z2 : y2;
      viewBeams[key].push_back(e);
      NoteModelChange();
      beams.push_back(e);
      changeLog.addedBeams.push_back(e);
      break;
    }
    case kColumnRole:
      viewColumns[t == kPlaneX ? z2 : x2].push_back(e);
      NoteModelChange();
      columns.push_back(e);
      changeLog.addedColumns.push_back(e);
      break;
    case kBraceRole:
      FileBrace(z2, e);
      braces.push_back(e);
      changeLog.addedBraces.push_back(e);
      break;
  }
}

void ElementDB::AddLineElement(LineElement* element) {
  ClearLineLogs();
  // An element without both end nodes is never filed, and one already filed
  // stays where it is and is not logged again (undo would withdraw it).
  if (!element || !element->HasBothNodes() || IsListed(element)) return;
  List<LineElement>& list = RoleListOf(*element);
  list.push_back(element);
  if (&list == &columns)
    changeLog.addedColumns.push_back(element);
  else if (&list == &beams)
    changeLog.addedBeams.push_back(element);
  else
    changeLog.addedBraces.push_back(element);
}

ElementDB::List<LineElement>& ElementDB::RoleListOf(const LineElement& element) {
  const std::string type = element.GetGeometricType();
  if (type == "COLUMN") return columns;
  if (type == "BEAM") return beams;
  return braces;
}

std::size_t ElementDB::RefileByRole(const std::vector<LineElement*>& elements) {
  // The elements whose list no longer fits their geometry, in the order the
  // file has them (beams, columns, braces; each list in its order), so that
  // the new lists do not depend on the order they were handed in.
  struct Misfiled {
    int block;
    std::size_t position;
    LineElement* element;
    List<LineElement>* from;
    List<LineElement>* to;
  };
  std::vector<Misfiled> misfiled;
  List<LineElement>* const blocks[3] = {&beams, &columns, &braces};
  for (LineElement* e : elements) {
    if (!e || !e->HasBothNodes()) continue;
    List<LineElement>& to = RoleListOf(*e);
    if (to.Contains(e)) continue;
    for (int b = 0; b < 3; ++b)
      if (blocks[b]->Contains(e)) misfiled.push_back({b, blocks[b]->Position(e), e, blocks[b], &to});
  }
  if (misfiled.empty()) return 0;
  std::sort(misfiled.begin(), misfiled.end(), [](const Misfiled& a, const Misfiled& b) {
    return a.block < b.block || (a.block == b.block && a.position < b.position);
  });
  // Duplicates handed in are moved once.
  misfiled.erase(std::unique(misfiled.begin(), misfiled.end(),
                             [](const Misfiled& a, const Misfiled& b) { return a.element == b.element; }),
                 misfiled.end());
  for (const Misfiled& m : misfiled) {
    m.from->Remove(m.element);
    m.to->push_back(m.element);
  }
  InvalidateBraceIndex();
  return misfiled.size();
}

bool ElementDB::IsNewElementTag(const std::string& name) const {
  if (name.empty() || name == "Undefined!") {
    UserPort::Current().Notify("Invalid Tag!");
    return false;
  }
  if (FindLineElement(name) || FindPanelElement(name) || FindJointElement(name)) {
    UserPort::Current().Notify("Duplicate Tag!");
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Panels and joints

void ElementDB::AddPanelElement(int t, const std::vector<Node*>& nodes) {
  if (!IsGridPlane(t) || nodes.size() < 4) return;
  Node* n[4] = {nodes[0], nodes[1], nodes[2], nodes[3]};
  for (Node* node : n)
    if (!node) return;

  auto mean = [&](float (Node::*coordinate)() const) {
    return ((n[0]->*coordinate)() + (n[1]->*coordinate)() + (n[2]->*coordinate)() +
            (n[3]->*coordinate)()) *
           0.25f;
  };
  Vec3f centre{};
  switch (t) {
    case kPlaneX: centre = {n[0]->X(), mean(&Node::Y), mean(&Node::Z)}; break;
    case kPlaneStory: centre = {mean(&Node::X), n[0]->Y(), mean(&Node::Z)}; break;
    default: centre = {mean(&Node::X), mean(&Node::Y), n[0]->Z()}; break;
  }

  // In-plane axes (a, b) of the quadrants: plane of constant X (Z, Y), story
  // plane (Z, X), plane of constant Z (X, Y).
  auto axes = [&](const Node* node, float& a, float& b) {
    switch (t) {
      case kPlaneX: a = node->Z(); b = node->Y(); break;
      case kPlaneStory: a = node->Z(); b = node->X(); break;
      default: a = node->X(); b = node->Y(); break;
    }
  };
  float ca = 0, cb = 0;
  switch (t) {
    case kPlaneX: ca = centre[2]; cb = centre[1]; break;
    case kPlaneStory: ca = centre[2]; cb = centre[0]; break;
    default: ca = centre[0]; cb = centre[1]; break;
  }
  Node* corner[4] = {nullptr, nullptr, nullptr, nullptr};
  for (Node* node : n) {
    float a = 0, b = 0;
    axes(node, a, b);
    if (a < ca && b < cb) corner[0] = node;
    else if (a > ca && b < cb) corner[1] = node;
    else if (a > ca && b > cb) corner[2] = node;
    else if (a < ca && b > cb) corner[3] = node;
  }
  for (Node* c : corner) {
    if (!c) {
      UserPort::Current().Notify("Panel is lack");
      return;
    }
  }

  auto* panel = new PanelElement(static_cast<ViewPlaneType>(t), corner[0], corner[1], corner[2],
                                 corner[3]);
  panel->centre = centre;
  viewPanels[t == kPlaneX ? centre[2] : centre[0]].push_back(panel);
  NoteModelChange();
  panels.push_back(panel);
  changeLog.addedPanels.push_back(panel);
}

void ElementDB::AddJointElements(std::vector<std::pair<Node*, Node*>> pairs) {
  changeLog.addedJoints.clear();
  const bool inclined = gridDB->currentViewType == kPlaneInclined;
  const InclinedPlane* plane = gridDB->currentInclinedPlane;
  for (const auto& [nodeI, nodeJ] : pairs) {
    if (!nodeI || !nodeJ) continue;
    auto* joint = new JointElement(nodeI, nodeJ);
    if (inclined) {
      joint->releasedDof = "0";
      if (plane)
        joint->axisPoint = {nodeI->X() + plane->a, nodeI->Y() + plane->b, nodeI->Z() + plane->c};
    }
    joints.push_back(joint);
    changeLog.addedJoints.push_back(joint);
  }
  ClearViewMaps();
  if (inclined)
    BuildInclinedPlaneMaps();
  else
    BuildPlaneMaps();
}

// ---------------------------------------------------------------------------
// Load areas

void ElementDB::OrderAreaCorners(std::vector<Node*>& nodes) {
  if (nodes.size() != 4) return;
  for (const Node* n : nodes)
    if (!n) return;
  std::size_t first = 0;
  for (std::size_t k = 1; k < 4; ++k)
    if (nodes[k]->X() < nodes[first]->X()) first = k;
  const Node* origin = nodes[first];

  std::vector<std::pair<double, Node*>> others;
  for (std::size_t k = 0; k < 4; ++k) {
    if (k == first) continue;
    const float dx = nodes[k]->X() - origin->X();
    const float dz = nodes[k]->Z() - origin->Z();
    double slope;
    if (std::fabs(dx) > 1e-10f)
      slope = static_cast<double>(dz) / dx;
    else
      slope = dz > 0 ? 1e10 : dz < 0 ? -1e10 : 0.0;
    others.emplace_back(slope, nodes[k]);
  }
  std::stable_sort(others.begin(), others.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Node* head = nodes[first];
  nodes = {head, others[0].second, others[1].second, others[2].second};
}

void ElementDB::AddArea(int t, std::vector<Node*> nodes) {
  if (!IsGridPlane(t) && t != kPlaneInclined) return;
  auto lack = [] { UserPort::Current().Notify("AREA is lack"); };
  if (nodes.size() < 4) {
    lack();
    return;
  }
  if (t == kPlaneStory) OrderAreaCorners(nodes);
  Node* n[4] = {nodes[0], nodes[1], nodes[2], nodes[3]};
  for (Node* node : n) {
    if (!node) {
      lack();
      return;
    }
  }

  auto mean = [&](auto coordinate) {
    return (coordinate(n[0]) + coordinate(n[1]) + coordinate(n[2]) + coordinate(n[3])) * 0.25f;
  };
  auto X = [](const Node* p) { return p->X(); };
  auto Y = [](const Node* p) { return p->Y(); };
  auto Z = [](const Node* p) { return p->Z(); };
  auto U = [](const Node* p) { return p->planeU; };
  auto V = [](const Node* p) { return p->planeV; };

  Node* s[4] = {nullptr, nullptr, nullptr, nullptr};
  // Puts each node into the slot of its quadrant around (ca, cb).
  auto sort = [&](auto a, auto b, float ca, float cb) {
    for (Node* node : n) {
      const float na = a(node), nb = b(node);
      if (na < ca && nb < cb) s[0] = node;
      else if (na > ca && nb < cb) s[1] = node;
      else if (na > ca && nb > cb) s[2] = node;
      else if (na < ca && nb > cb) s[3] = node;
    }
  };

  float cx = 0, cy = 0, cz = 0, key = 0;
  switch (t) {
    case kPlaneX:
      cx = n[0]->X();
      cy = mean(Y);
      cz = mean(Z);
      sort(Z, Y, cz, cy);
      key = cz;
      break;
    case kPlaneStory:
      for (int k = 0; k < 4; ++k) s[k] = n[k];
      cx = mean(X);
      cy = n[0]->Y();
      cz = mean(Z);
      key = cx;
      break;
    case kPlaneZ:
      cx = mean(X);
      cy = mean(Y);
      cz = n[0]->Z();
      sort(X, Y, cx, cy);
      key = cx;
      break;
    default: {
      cx = mean(X);
      cy = mean(Y);
      cz = mean(Z);
      const float mu = mean(U);
      sort(U, V, mu, mean(V));
      // Filed under the u of its centroid, as panels are.
      const InclinedPlane* plane = gridDB->currentInclinedPlane;
      key = plane ? plane->PlaneU(cx, cy, cz) : mu;
      break;
    }
  }
  for (Node* slot : s) {
    if (!slot) {
      lack();
      return;
    }
  }

  auto* area = new AREA(s[0], s[1], s[2], s[3]);
  area->centroid = {cx, cy, cz};
  viewAreas[key].push_back(area);
  NoteModelChange();
  areas.push_back(area);
}

AREA* ElementDB::FindAreaOnCorners(const std::vector<Node*>& corners) const {
  if (corners.size() != 4) return nullptr;
  // No sorting and no allocation: Open asks this once per area it reads.
  const Node* const wanted[4] = {corners[0], corners[1], corners[2], corners[3]};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!wanted[i]) return nullptr;
    for (std::size_t j = i + 1; j < 4; ++j)
      if (wanted[i] == wanted[j]) return nullptr;
  }
  // An area on these corners is among the areas of each of them: the
  // corner that carries the fewest is asked.
  const Node* fewest = wanted[0];
  for (const Node* corner : wanted)
    if (corner->Areas().size() < fewest->Areas().size()) fewest = corner;
  for (AREA* area : fewest->Areas()) {
    if (!areas.Contains(area)) continue;
    const Node* const own[4] = {area->node1, area->node2, area->node3, area->node4};
    // The wanted corners are four different nodes: the area stands on them
    // when its own are the same four in any order.
    if (std::is_permutation(own, own + 4, wanted)) return area;
  }
  return nullptr;
}

void ElementDB::DeleteAreas(const std::vector<AREA*>& doomed) {
  if (doomed.empty()) return;
  for (AREA* a : doomed) {
    if (!a) continue;
    // Corners and load cases let go of the area; it stays alive (owned by
    // the store) until the store is cleared.
    a->ReleaseAll();
    areas.Remove(a);
  }
}
