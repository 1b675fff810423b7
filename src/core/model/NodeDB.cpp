/*
 * Owns the building model's nodes, keeps the lists of prime and secondary nodes, and finds nodes
 * by name, level, position or place in the working plane. SetView picks the plane and rebuilds the
 * plane tables, on which AddNode, snapping and the corner search run. A new node is adopted first,
 * then listed, then indexed, because the name index orders namesakes by list slot. Removal only
 * takes a node off its list and indexes; the store owns it until Clear, so change records can hold
 * plain pointers and SetMemento can list it again. Renames and moves must reach OnRenamed and
 * OnMoved, or the indexes keep old keys.
 */
#include "model/NodeDB.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/GridDB.h"
#include "model/ModelRevision.h"
#include "model/Tolerances.h"
#include "util/NumberText.h"
#include "util/Prefetch.h"
#include "util/UserPort.h"

namespace {

void EraseOne(std::vector<Node*>& v, Node* node) {
  auto it = std::find(v.begin(), v.end(), node);
  if (it != v.end()) v.erase(it);
}

// Drops a key together with its last node. IsNewNodeName tests secondaryByName by key alone, so an
// emptied entry left behind would make a free name count as taken. The key must equal the one the
// node was entered under, which is why renames and moves pass the old value.
template <class Map, class Key>
void EraseFromIndex(Map& index, const Key& key, Node* node) {
  auto it = index.find(key);
  if (it == index.end()) return;
  EraseOne(it->second, node);
  if (it->second.empty()) index.erase(it);
}

// The listed node of `candidates` that comes first in list order.
Node* FirstInList(const std::vector<Node*>& candidates) {
  Node* best = nullptr;
  for (Node* n : candidates)
    if (!best || n->ListSlot() < best->ListSlot()) best = n;
  return best;
}

void SortByListOrder(std::vector<Node*>& nodes) {
  std::sort(nodes.begin(), nodes.end(),
            [](const Node* a, const Node* b) { return a->ListSlot() < b->ListSlot(); });
}

// In-plane (horizontal, vertical) coordinates of a node in a grid plane.
bool PlaneCoordinates(int viewType, const Node* n, float& h, float& v) {
  switch (viewType) {
    case kPlaneX: h = n->Z(); v = n->Y(); return true;
    case kPlaneStory: h = n->X(); v = n->Z(); return true;
    case kPlaneZ: h = n->X(); v = n->Y(); return true;
    default: return false;
  }
}

}  // namespace

// The store is made on first use and is not deleted at program exit, so its destructor and those
// of its nodes do not run then.
NodeDB* NodeDB::Instance() {
  static NodeDB* instance = new NodeDB();
  return instance;
}

// Tolerances are pixel counts times the scale read at this moment, so they are lengths in model
// units: 10 pixels at a scale of 0.02 would give 0.2. The inclined tolerance is only a starting
// value; BuildInclinedPlaneMaps replaces it with half the layer tolerance.
NodeDB::NodeDB() : gridDB(GridDB::Instance()) {
  const double s = gridDB->scale;
  layerTolerance = static_cast<float>(Tolerances::kLayerPixels * s);
  duplicateTolerance = static_cast<float>(Tolerances::kDuplicatePixels * s);
  pointTolerance = static_cast<float>(Tolerances::kPointPixels * s);
  inclinedTolerance = 1e-5f;
}

// ---------------------------------------------------------------------------
// Working plane

void NodeDB::SetView(int type, int index) {
  ClearPlaneMaps();
  viewType = type;
  planeIndex = index;
  if (viewType == kPlaneInclined)
    BuildInclinedPlaneMaps();
  else
    BuildPlaneMaps();
}

void NodeDB::ClearPlaneMaps() {
  NoteModelChange();
  primeFirstMap.clear();
  primeSecondMap.clear();
  secondaryFirstMap.clear();
  secondarySecondMap.clear();
}

void NodeDB::EnterInMap(PlaneMap& map, float key, Node* node) {
  map[key].push_back(node);
  NoteModelChange();
}

// The first key is the one AddNode looks up and the second the coordinate it compares, so the two
// methods must agree on the axes: a node at (1, 2, 3) gets 2 and 3 in an X plane, 1 and 3 in a
// story plane, 2 and 1 in a Z plane. In an inclined plane the keys are the stored projection, so
// ProjectToPlane has to run first.
bool NodeDB::Keys(const Node* n, float& first, float& second) const {
  switch (viewType) {
    case kPlaneX: first = n->Y(); second = n->Z(); return true;
    case kPlaneStory: first = n->X(); second = n->Z(); return true;
    case kPlaneZ: first = n->Y(); second = n->X(); return true;
    case kPlaneInclined: first = n->planeV; second = n->planeU; return true;
    default: return false;
  }
}

void NodeDB::BuildPlaneMaps() {
  ClearPlaneMaps();
  // Sets the coordinate that inPlane below and, later, EnterInViewTables measure against; it has
  // to be known before any node is tested.
  viewCoordinate = gridDB->SelectGridPlane(viewType, planeIndex);
  if (viewType != kPlaneX && viewType != kPlaneStory && viewType != kPlaneZ) return;

  auto inPlane = [&](const Node* n) {
    float normal = viewType == kPlaneX ? n->X() : viewType == kPlaneStory ? n->Y() : n->Z();
    return std::fabs(normal - viewCoordinate) < layerTolerance;
  };

  std::vector<Node*> members;
  if (viewType == kPlaneStory) {
    // Story planes are the common case on big buildings: take the candidates
    // from the level index (a window a little wider than the tolerance; the
    // exact test decides) and put them back into list order.
    const double c = viewCoordinate;
    // With a level of 3 and a tolerance of 0.1 the window runs from about 2.8 to 3.2, while
    // inPlane keeps only nodes strictly between 2.9 and 3.1. The term that grows with the level
    // leaves room for float rounding of the bounds on high levels.
    const double w = 2.0 * std::fabs(static_cast<double>(layerTolerance)) + 1e-6 * std::fabs(c) + 1e-30;
    auto lo = primeByLevel.lower_bound(static_cast<float>(c - w));
    auto hi = primeByLevel.upper_bound(static_cast<float>(c + w));
    for (auto it = lo; it != hi; ++it)
      for (Node* n : it->second)
        if (inPlane(n)) members.push_back(n);
    SortByListOrder(members);
  } else {
    for (Node* n : primeNodes)
      if (inPlane(n)) members.push_back(n);
  }

  for (Node* n : members) {
    float first = 0, second = 0;
    Keys(n, first, second);
    // Each node goes into both tables, so it can be reached by either in-plane coordinate.
    EnterInMap(primeFirstMap, first, n);
    EnterInMap(primeSecondMap, second, n);
  }
}

void NodeDB::BuildInclinedPlaneMaps() {
  inclinedTolerance = layerTolerance * 0.5f;
  ClearPlaneMaps();
  const InclinedPlane* plane = gridDB->currentInclinedPlane;
  // Without a built plane the tables stay empty, since they were cleared just above.
  if (!plane || !plane->IsBuilt()) return;

  for (Node* n : primeNodes) {
    if (!plane->Contains(n->X(), n->Y(), n->Z(), inclinedTolerance)) continue;
    // Projection writes planeU and planeV on the node, which serve as the keys right after; the
    // origin and axes must be those of the current plane.
    n->ProjectToPlane(plane->origin, plane->verticalAxis, plane->horizontalAxis);
    EnterInMap(primeFirstMap, n->planeV, n);
    EnterInMap(primeSecondMap, n->planeU, n);
  }

  const float normal[3] = {plane->a, plane->b, plane->c};
  for (Node* n : secondaryNodes) {
    if (!plane->Contains(n->X(), n->Y(), n->Z(), inclinedTolerance)) continue;
    n->ProjectToPlane(plane->origin, plane->verticalAxis, plane->horizontalAxis);
    // Listed only when its rotations about the axes the normal really points
    // along are free.
    bool listed = true;
    // For a normal of (0, 1, 0) only i = 1 matters, so the node is listed when its RY code,
    // dofCodes[4], is free, whatever RX and RZ hold. A tilted normal such as (0, 0.6, 0.8) needs
    // both RY and RZ free.
    for (int i = 0; i < 3; ++i)
      if (!(std::fabs(normal[i]) < inclinedTolerance || n->dofCodes[3 + i] == kFreeDof)) listed = false;
    if (!listed) continue;
    EnterInMap(secondaryFirstMap, n->planeV, n);
    EnterInMap(secondarySecondMap, n->planeU, n);
  }
}

// ---------------------------------------------------------------------------
// Creation

int NodeDB::NextNodeNumber() {
  // Skip names that any node still alive carries: a removed node can come
  // back by undo and must not meet a namesake.
  for (;;) {
    ++nodeCounter;
    // Owner counts cover every adopted node, listed or not. If the counter stands at 4 and a
    // removed node still carries N5, the loop passes over 5 and returns 6, provided N6 is unused.
    const NodeNameEntry* e = names.Find("N" + std::to_string(nodeCounter));
    if (!e || e->owners <= 0) return nodeCounter;
  }
}

// Takes ownership once: a second call for the same node does nothing, which keeps it from being
// held and deleted twice and its name from being counted twice.
void NodeDB::Adopt(Node* node) {
  if (node->store == this) return;
  owned.emplace_back(node);
  node->store = this;
  AddOwnerName(node->name);
}

void NodeDB::AddOwnerName(const std::string& name) { ++names.Get(name).owners; }

// Releasing comes after the count is lowered, so that the name table judges the entry by its new
// state. RemovePrimeName follows the same order.
void NodeDB::RemoveOwnerName(const std::string& name) {
  NodeNameEntry* e = names.Find(name);
  if (!e) return;
  --e->owners;
  names.Release(name);
}

// The entry's `prime` is the one of its nodes that comes first in list
// order, so that finding a node by a name many nodes share takes no walk
// over them. A node is indexed once it is listed, nearly always at the end
// of the list.
void NodeDB::AddPrimeName(const std::string& name, Node* node) {
  // The node must already be in the list, because the comparison below reads its slot; callers
  // therefore push it back before they index it.
  NodeNameEntry& e = names.Get(name);
  if (!e.prime) {
    e.prime = node;
  } else if (node->ListSlot() < e.prime->ListSlot()) {
    e.morePrimes.push_back(e.prime);
    e.prime = node;
  } else {
    e.morePrimes.push_back(node);
  }
}

void NodeDB::RemovePrimeName(const std::string& name, Node* node) {
  NodeNameEntry* entry = names.Find(name);
  if (!entry) return;
  NodeNameEntry& e = *entry;
  if (e.prime == node) {
    e.prime = nullptr;
    if (!e.morePrimes.empty()) {
      // The next in list order takes its place.
      auto first = std::min_element(e.morePrimes.begin(), e.morePrimes.end(),
                                    [](const Node* a, const Node* b) { return a->ListSlot() < b->ListSlot(); });
      // Swapping the chosen node to the end lets it be popped without shifting the others. The
      // order within morePrimes carries no meaning, as the next minimum is searched anew.
      std::iter_swap(first, e.morePrimes.end() - 1);
      e.prime = e.morePrimes.back();
      e.morePrimes.pop_back();
    }
  } else {
    EraseOne(e.morePrimes, node);
  }
  names.Release(name);
}

void NodeDB::IndexPrime(Node* node) {
  NoteModelChange();
  AddPrimeName(node->name, node);
  primeByLevel[node->y].push_back(node);
  primeByPosition.Insert(node);
}

// Looks the node up under its present name and height, so both must still be what the indexes
// hold; SetMemento and RemoveNode call this only after the node has left the list.
void NodeDB::UnindexPrime(Node* node) {
  NoteModelChange();
  RemovePrimeName(node->name, node);
  EraseFromIndex(primeByLevel, node->y, node);
  primeByPosition.Erase(node);
}

void NodeDB::IndexSecondary(Node* node) {
  NoteModelChange();
  secondaryByName[node->name].push_back(node);
}

void NodeDB::UnindexSecondary(Node* node) {
  NoteModelChange();
  EraseFromIndex(secondaryByName, node->name, node);
}

// Called when the node already carries its new name. The owner count follows for unlisted nodes
// too, since NextNodeNumber must also avoid the names of removed nodes; the lookup indexes change
// only for listed ones.
void NodeDB::OnRenamed(Node* node, const std::string& oldName) {
  // Add before removing so that an entry shared by both names is not dropped.
  AddOwnerName(node->name);
  if (primeNodes.Contains(node)) {
    AddPrimeName(node->name, node);
    RemovePrimeName(oldName, node);
  } else if (secondaryNodes.Contains(node)) {
    EraseFromIndex(secondaryByName, oldName, node);
    secondaryByName[node->name].push_back(node);
  }
  RemoveOwnerName(oldName);
}

// Called when the node already has its new position, hence the old height as an argument.
// Secondary and unlisted nodes are skipped because the level and position indexes hold prime nodes
// only.
void NodeDB::OnMoved(Node* node, float oldY) {
  if (!primeNodes.Contains(node)) return;
  EraseFromIndex(primeByLevel, oldY, node);
  primeByLevel[node->y].push_back(node);
  primeByPosition.Move(node);
}

// Returns a node already at this place in the working plane, or makes one. Only the grid views are
// served; in any other view the result is null. foundFlag tells the caller afterwards whether
// lastNode was found or made.
Node* NodeDB::AddNode(float x, float y, float z) {
  foundFlag = false;
  lastNode = nullptr;

  float key = 0, compared = 0;
  int axis = 0;  // 0 compare x, 2 compare z
  switch (viewType) {
    case kPlaneX: key = y; compared = z; axis = 2; break;
    case kPlaneStory: key = x; compared = z; axis = 2; break;
    case kPlaneZ: key = y; compared = x; axis = 0; break;
    default: return nullptr;
  }

  // The first coordinate must match a key exactly, and only the second has a tolerance. In an X
  // plane, a request for y = 3, z = 5 meets a node at y = 3, z = 5.001 if the tolerance is 0.01,
  // but not one at y = 3.001. If several nodes match, the last one wins.
  auto it = primeFirstMap.find(key);
  if (it != primeFirstMap.end()) {
    for (Node* n : it->second) {
      // Entries of nodes that an edit took out of the list stay in the table
      // until the next rebuild; they must never be handed out again.
      if (!primeNodes.Contains(n)) continue;
      float c = axis == 2 ? n->Z() : n->X();
      if (std::fabs(c - compared) < duplicateTolerance) {
        lastNode = n;
        foundFlag = true;
      }
    }
  }
  if (foundFlag) return lastNode;

  Node* node = new Node(NextNodeNumber(), x, y, z);
  Adopt(node);
  float first = 0, second = 0;
  Keys(node, first, second);
  EnterInMap(primeFirstMap, first, node);
  EnterInMap(primeSecondMap, second, node);
  primeNodes.PushBack(node);
  IndexPrime(node);
  // Recorded so that SetMemento can take the node out of the list again.
  changeLog.addedPrimeNodes.push_back(node);
  lastNode = node;
  return node;
}

// Makes for each given prime node a secondary node at the same position, linked to it by name, or
// picks the one already there. The result is the last node found or made, or null when there was
// none.
Node* NodeDB::AddSecondaryNodes(std::vector<Node*> primes) {
  lastNode = nullptr;
  const InclinedPlane* plane = gridDB->currentInclinedPlane;

  for (Node* p : primes) {
    foundFlag = false;
    float first = 0, second = 0;
    if (viewType == kPlaneX || viewType == kPlaneStory || viewType == kPlaneZ) {
      Keys(p, first, second);
    } else if (viewType == kPlaneInclined && plane && plane->IsBuilt()) {
      p->ProjectToPlane(plane->origin, plane->verticalAxis, plane->horizontalAxis);
      first = p->planeV;
      second = p->planeU;
    } else {
      continue;
    }

    auto it = secondaryFirstMap.find(first);
    if (it != secondaryFirstMap.end()) {
      for (Node* n : it->second) {
        if (!secondaryNodes.Contains(n)) continue;
        float nf = 0, ns = 0;
        Keys(n, nf, ns);
        // An exact comparison works here because a secondary node is made at its prime node's
        // position and gets its keys by the same calculation.
        if (ns == second) {
          lastNode = n;
          foundFlag = true;
        }
      }
    }
    if (foundFlag) continue;

    Node* node = new Node(NextNodeNumber(), p->X(), p->Y(), p->Z());
    node->prime = false;
    // Translations always follow the prime node; the rotation about the
    // working plane's normal stays free.
    bool linked[6] = {true, true, true, true, true, true};
    switch (viewType) {
      case kPlaneX: linked[3] = false; break;
      case kPlaneStory: linked[4] = false; break;
      case kPlaneZ: linked[5] = false; break;
      case kPlaneInclined: {
        const float normal[3] = {plane->a, plane->b, plane->c};
        // The plane is set and built here, as other inclined cases were skipped above. A normal of
        // (0, 0.6, 0.8) links RX and leaves RY and RZ free.
        for (int i = 0; i < 3; ++i) linked[3 + i] = std::fabs(normal[i]) <= 1e-5f;
        break;
      }
    }
    for (int dof = 0; dof < 6; ++dof) {
      if (linked[dof]) {
        node->SetLinkName(dof, p->Name());
        node->dofCodes[dof] = kLinkedDof;
      } else {
        node->SetLinkName(dof, "");
        node->dofCodes[dof] = kFreeDof;
      }
    }
    // Has to follow the loop over the codes, because the support symbol is computed from them.
    node->UpdateSupportSymbol();
    if (viewType == kPlaneInclined)
      node->ProjectToPlane(plane->origin, plane->verticalAxis, plane->horizontalAxis);

    Adopt(node);
    EnterInMap(secondaryFirstMap, first, node);
    EnterInMap(secondarySecondMap, second, node);
    secondaryNodes.PushBack(node);
    IndexSecondary(node);
    changeLog.addedSecondaryNodes.push_back(node);
    lastNode = node;
  }
  return lastNode;
}

// Lists an existing node without recording it, so a change record will not withdraw it, and
// without entering it in the plane tables, where it appears at the next rebuild. A node already in
// either list is left where it is.
void NodeDB::AppendPrimeNode(Node* node) {
  if (!node) return;
  Adopt(node);
  if (primeNodes.Contains(node) || secondaryNodes.Contains(node)) return;
  primeNodes.PushBack(node);
  IndexPrime(node);
}

void NodeDB::AppendSecondaryNode(Node* node) {
  if (!node) return;
  Adopt(node);
  if (primeNodes.Contains(node) || secondaryNodes.Contains(node)) return;
  secondaryNodes.PushBack(node);
  IndexSecondary(node);
}

// ---------------------------------------------------------------------------
// Lookup

Node* NodeDB::FindNode(const std::string& name) const {
  const NodeNameEntry* entry = names.Find(name);
  if (!entry) return nullptr;
  // An entry can exist only because a removed node still carries the name; its prime is then null,
  // and the name counts as not found.
  return entry->prime;
}

Node* NodeDB::FindSecondaryNode(const std::string& name) const {
  auto it = secondaryByName.find(name);
  return it == secondaryByName.end() ? nullptr : FirstInList(it->second);
}

// Empty and unknown names are left out, so the result can be shorter than the map and its
// positions need not match the picks; the order is that of the map's keys.
std::vector<Node*> NodeDB::FindNodes(const std::map<int, std::string>& names) const {
  std::vector<Node*> out;
  for (const auto& [pick, name] : names) {
    if (name.empty()) continue;
    if (Node* n = FindNode(name)) out.push_back(n);
  }
  return out;
}

bool NodeDB::IsNewNodeName(const std::string& name) const {
  if (name.empty() || name == "Undefined!") {
    UserPort::Current().Notify("Invalid Tag!");
    return false;
  }
  const NodeNameEntry* e = names.Find(name);
  // Only listed nodes block a name, so one carried solely by a removed node is accepted here,
  // although NextNodeNumber would pass over it.
  if (e && e->prime) return false;
  return secondaryByName.count(name) == 0;
}

std::string NodeDB::FirstNodeName() const {
  Node* first = primeNodes.Front();
  return first ? first->Name() : std::string("GUI_EMPTY_NODE");
}

// Moves each coordinate to a nearby node's on its own, so h and v may come from two different
// nodes. Either may already have changed when the result is false; a caller that needs the
// original point must keep a copy.
bool NodeDB::SnapToNode(float& h, float& v) const {
  bool hSnapped = false, vSnapped = false;
  switch (viewType) {
    case kPlaneX:
    case kPlaneZ:
      for (const auto& [key, nodes] : primeFirstMap) {
        if (std::fabs(key - v) < pointTolerance) {
          v = key;
          vSnapped = true;
        }
        for (const Node* n : nodes) {
          float c = viewType == kPlaneX ? n->Z() : n->X();
          if (std::fabs(c - h) < pointTolerance) {
            h = c;
            hSnapped = true;
          }
        }
      }
      break;
    case kPlaneStory:
      for (const auto& [key, nodes] : primeFirstMap) {
        for (const Node* n : nodes) {
          if (std::fabs(n->X() - h) < pointTolerance) {
            h = n->X();
            hSnapped = true;
          }
          if (std::fabs(n->Z() - v) < pointTolerance) {
            v = n->Z();
            vSnapped = true;
          }
        }
      }
      break;
    default:
      break;
  }
  return hSnapped && vSnapped;
}

std::vector<Node*> NodeDB::FindSurroundingNodes(float h, float v) const {
  if (viewType != kPlaneX && viewType != kPlaneStory && viewType != kPlaneZ) return {};
  // Lower-left, upper-left, upper-right, lower-right. A node on a line
  // through the point counts on its right or upper side, so that a point on
  // a grid line still finds the corners of one cell beside the line, not
  // those of the cells around it one bay further out.
  Node* best[4] = {nullptr, nullptr, nullptr, nullptr};
  double bestDistance[4] = {1e20, 1e20, 1e20, 1e20};
  for (const auto& [key, nodes] : primeFirstMap) {
    for (Node* n : nodes) {
      float nh = 0, nv = 0;
      PlaneCoordinates(viewType, n, nh, nv);
      // Quadrants are numbered clockwise from the lower left. With columns at 0, 3 and 6 and rows
      // at 0 and 4, the point (3, 2) takes column 0 as its left side and column 3 as its right,
      // giving the corners (0, 0), (0, 4), (3, 4) and (3, 0).
      const int q = nh < h ? (nv < v ? 0 : 1) : (nv < v ? 3 : 2);
      double dh = static_cast<double>(nh) - h, dv = static_cast<double>(nv) - v;
      double distance = std::sqrt(dh * dh + dv * dv);
      if (distance < bestDistance[q]) {
        bestDistance[q] = distance;
        best[q] = n;
      }
    }
  }
  // The result is either four corners or empty, so callers can index it once they know it is not
  // empty.
  for (Node* n : best)
    if (!n) return {};
  return {best[0], best[1], best[2], best[3]};
}

std::vector<Node*> NodeDB::GetPrimaryNodesInView() const {
  std::vector<Node*> out;
  for (const auto& [key, nodes] : primeFirstMap) out.insert(out.end(), nodes.begin(), nodes.end());
  return out;
}

std::vector<Node*> NodeDB::GetSecondaryNodesInView() const {
  std::vector<Node*> out;
  for (const auto& [key, nodes] : secondaryFirstMap) out.insert(out.end(), nodes.begin(), nodes.end());
  return out;
}

std::vector<Node*> NodeDB::GetNodesAtLevel(float level) const {
  std::vector<Node*> out;
  const double c = level;
  // The same widened window as in BuildPlaneMaps; the strict test in the loop decides.
  const double w = 2.0 * std::fabs(static_cast<double>(layerTolerance)) + 1e-6 * std::fabs(c) + 1e-30;
  auto lo = primeByLevel.lower_bound(static_cast<float>(c - w));
  auto hi = primeByLevel.upper_bound(static_cast<float>(c + w));
  for (auto it = lo; it != hi; ++it)
    for (Node* n : it->second)
      if (std::fabs(n->Y() - level) < layerTolerance) out.push_back(n);
  SortByListOrder(out);
  return out;
}

double NodeDB::GetModelHeight() const {
  // The start values lie outside any ordinary height, so the first node replaces both. At least
  // one node must be listed for the result to mean anything.
  double smallest = 1e10, largest = -1e10;
  auto visit = [&](const Node* n) {
    smallest = std::min<double>(smallest, n->Y());
    largest = std::max<double>(largest, n->Y());
  };
  for (const Node* n : primeNodes) visit(n);
  for (const Node* n : secondaryNodes) visit(n);
  return largest - smallest;
}

// ---------------------------------------------------------------------------
// Loads and results

bool NodeDB::PrepareLoadDisplay(const std::string& caseName) {
  maxForce = 0;
  maxMoment = 0;
  auto visit = [&](Node* n) {
    n->SelectDisplayedLoad(caseName);
    maxForce = std::max(maxForce, n->GetDisplayedForceMax());
    maxMoment = std::max(maxMoment, n->GetDisplayedMomentMax());
  };
  for (Node* n : primeNodes) visit(n);
  for (Node* n : secondaryNodes) visit(n);
  // With no load to show, the scales keep their earlier values and the false result tells the
  // caller so.
  if (maxForce == 0 && maxMoment == 0) return false;
  // The largest arrow is 50 pixels long.
  if (maxForce != 0) forceScale = static_cast<float>(gridDB->scale * 50 / maxForce);
  if (maxMoment != 0) momentScale = static_cast<float>(gridDB->scale * 50 / maxMoment);
  return true;
}

// Gives all six components the same value and then rebuilds the deformed position from the current
// one, so 0 puts the deformed shape back on the model.
void NodeDB::ResetDisplacements(int value) {
  auto reset = [value](Node* n) {
    n->displacements.fill(static_cast<float>(value));
    n->deformedX = n->X() + n->displacements[0];
    n->deformedY = n->Y() + n->displacements[1];
    n->deformedZ = n->Z() + n->displacements[2];
  };
  for (Node* n : primeNodes) reset(n);
  for (Node* n : secondaryNodes) reset(n);
}

void NodeDB::ClearNodeResults() {
  for (Node* n : primeNodes) n->stepResults.clear();
  for (Node* n : secondaryNodes) n->stepResults.clear();
}

void NodeDB::RemoveLoadByName(const std::string& caseName) {
  PrefetchAhead next(primeNodes.begin(), primeNodes.end(), 8);
  for (Node* n : primeNodes) {
    next.Step();
    n->RemoveLoadByName(caseName);
  }
}

std::string NodeDB::FormatValue(float value) const {
  return FormatNumber(value, lowerThreshold, upperThreshold, smallPattern, largePattern, fixedPattern);
}

// ---------------------------------------------------------------------------
// Change records

NodeDBMemento* NodeDB::CreateMemento() {
  // Taking the log empties it, so each record holds just the changes since the one before. The
  // store keeps only a plain pointer to it, which ForgetMemento clears.
  auto* memento = new NodeDBMemento(std::exchange(changeLog, {}));
  lastMemento = memento;
  return memento;
}

void NodeDB::SetMemento(NodeDBMemento* memento) {
  if (!memento) return;
  // For the prime and then the secondary nodes: put back what the edit
  // removed (unless the node is listed again), then withdraw what it added.
  auto undo = [this](const std::vector<Node*>& removed, const std::vector<Node*>& added,
                     SlotList<Node>& list, void (NodeDB::*index)(Node*),
                     void (NodeDB::*unindex)(Node*)) {
    // Putting back comes before withdrawing: a node both added and removed within one edit is
    // listed here and taken out again below, which leaves it absent, as before the edit. Restored
    // nodes go to the end of the list, not to their old slot.
    for (Node* n : removed) {
      if (primeNodes.Contains(n) || secondaryNodes.Contains(n)) continue;
      list.PushBack(n);
      (this->*index)(n);
    }
    if (list.empty()) return;
    for (Node* n : added)
      if (list.Remove(n)) (this->*unindex)(n);
  };
  undo(memento->removedPrimeNodes, memento->addedPrimeNodes, primeNodes, &NodeDB::IndexPrime,
       &NodeDB::UnindexPrime);
  undo(memento->removedSecondaryNodes, memento->addedSecondaryNodes, secondaryNodes,
       &NodeDB::IndexSecondary, &NodeDB::UnindexSecondary);
}

void NodeDB::RemoveNode(Node* node) {
  // Only a listed prime node that nothing uses is removed; anything else is
  // skipped silently and not recorded.
  if (!node || !primeNodes.Contains(node) || !node->IsFree()) return;
  node->ReleaseConstraint();
  // The record keeps a plain pointer, which stays valid because the node remains in the owned
  // list; its name stays counted as well, so no generated name can collide with it after an undo.
  changeLog.removedPrimeNodes.push_back(node);
  primeNodes.Remove(node);
  UnindexPrime(node);
}

void NodeDB::RemoveNodes(const std::vector<Node*>& nodes) {
  for (Node* n : nodes) RemoveNode(n);
}

void NodeDB::RemoveSecondaryNodes(const std::vector<Node*>& nodes) {
  for (Node* n : nodes) {
    if (!n || !secondaryNodes.Contains(n) || !n->IsFree()) continue;
    n->ReleaseConstraint();
    changeLog.removedSecondaryNodes.push_back(n);
    secondaryNodes.Remove(n);
    UnindexSecondary(n);
  }
}

void NodeDB::RemoveSecondaryNode(Node* node) {
  if (!node || !secondaryNodes.Contains(node) || !node->IsFree()) return;
  changeLog.removedSecondaryNodes.push_back(node);
  secondaryNodes.Remove(node);
  UnindexSecondary(node);
}

// ---------------------------------------------------------------------------

void NodeDB::Clear() {
  NoteModelChange();
  nodeCounter = 0;
  foundFlag = false;
  lastNode = nullptr;
  lastMemento = nullptr;
  ClearPlaneMaps();
  primeNodes.Clear();
  secondaryNodes.Clear();
  names.Clear();
  secondaryByName.clear();
  primeByLevel.clear();
  primeByPosition.Clear();
  changeLog = {};
  absOutputNodes.clear();
  relOutputNodes.clear();
  // A constraint may outlive its nodes for a moment during a reset; leave it
  // no member that is about to be deleted.
  for (auto& n : owned) n->ReleaseConstraint();
  owned.clear();
}

// ---------------------------------------------------------------------------
// Find-or-create by full 3D position

Node* NodeDB::FindNodeAt(float x, float y, float z) {
  return primeByPosition.FindNear(x, y, z, duplicateTolerance);
}

// Unlike AddNode this works in any view and compares all three coordinates, so it suits nodes that
// may lie outside the working plane. EnterInViewTables then adds a new node to the plane tables
// only if it belongs there.
Node* NodeDB::FindOrAddNodeAt(float x, float y, float z) {
  foundFlag = false;
  lastNode = nullptr;
  if (Node* found = FindNodeAt(x, y, z)) {
    foundFlag = true;
    lastNode = found;
    return found;
  }
  Node* node = new Node(NextNodeNumber(), x, y, z);
  Adopt(node);
  primeNodes.PushBack(node);
  IndexPrime(node);
  changeLog.addedPrimeNodes.push_back(node);
  EnterInViewTables(node);
  lastNode = node;
  return node;
}

// Applies the same membership tests as the two rebuild methods, so that the tables hold the new
// node just when a rebuild would list it. It relies on the coordinate and tolerance left by the
// last SetView.
void NodeDB::EnterInViewTables(Node* node) {
  float first = 0, second = 0;
  if (viewType == kPlaneInclined) {
    const InclinedPlane* plane = gridDB->currentInclinedPlane;
    if (!plane || !plane->IsBuilt()) return;
    if (!plane->Contains(node->X(), node->Y(), node->Z(), inclinedTolerance)) return;
    // Must run before Keys, which reads the projected coordinates in an inclined view.
    node->ProjectToPlane(plane->origin, plane->verticalAxis, plane->horizontalAxis);
  } else {
    const float normal = viewType == kPlaneX       ? node->X()
                         : viewType == kPlaneStory ? node->Y()
                         : viewType == kPlaneZ     ? node->Z()
                                                   : 0.0f;
    if (viewType != kPlaneX && viewType != kPlaneStory && viewType != kPlaneZ) return;
    if (!(std::fabs(normal - viewCoordinate) < layerTolerance)) return;
  }
  if (!Keys(node, first, second)) return;
  EnterInMap(primeFirstMap, first, node);
  EnterInMap(primeSecondMap, second, node);
}

void NodeDB::ForgetMemento(const NodeDBMemento* memento) {
  // Clears the pointer only if it is still to this record, so that letting go of an older one does
  // not lose the latest.
  if (memento && lastMemento == memento) lastMemento = nullptr;
}
