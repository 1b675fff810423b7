#include "model/AREA.h"

#include <cmath>
#include <utility>

#include "model/Node.h"
#include "properties/LoadCase.h"
#include "util/LineText.h"
#include "util/NumberText.h"

std::int32_t AREA::nameCounter = 0;

namespace {

// Half the absolute cross product in plan (X-Z) of b - a and c - a, worked
// out in double and handed back in single precision.
float PlanTriangleArea(const Node* a, const Node* b, const Node* c) {
  const double abx = static_cast<double>(b->X()) - a->X();
  const double abz = static_cast<double>(b->Z()) - a->Z();
  const double acx = static_cast<double>(c->X()) - a->X();
  const double acz = static_cast<double>(c->Z()) - a->Z();
  return static_cast<float>(std::fabs(abx * acz - abz * acx) * 0.5);
}

// from + f * (to - from), per coordinate in single precision.
Vec3f Toward(const Node* from, const Node* to, float f) {
  return {from->X() + f * (to->X() - from->X()), from->Y() + f * (to->Y() - from->Y()),
          from->Z() + f * (to->Z() - from->Z())};
}

bool AreaHasAllCorners(const AREA& a) { return a.node1 && a.node2 && a.node3 && a.node4; }

}  // namespace

AREA::AREA(std::string areaName, Node* n1, Node* n2, Node* n3, Node* n4)
    : name(std::move(areaName)), node1(n1), node2(n2), node3(n3), node4(n4) {
  // A new area is attached to no node yet: nothing to detach first.
  for (Node* n : {node1, node2, node3, node4})
    if (n) n->AttachArea(this);
  corners = {node1, node2, node3, node4};
  ComputeCentroid();
  labelText.clear();
  ComputeArea();
  ComputeInsetCorners();
}

AREA::AREA(Node* n1, Node* n2, Node* n3, Node* n4)
    : AREA("A_" + std::to_string(++nameCounter), n1, n2, n3, n4) {}

AREA::~AREA() = default;

void AREA::AppendCorner(Node* node) { corners.push_back(node); }

void AREA::AttachToNodes() {
  DetachFromNodes();
  for (Node* n : {node1, node2, node3, node4})
    if (n) n->AttachArea(this);
}

void AREA::DetachFromNodes() {
  for (Node* n : {node1, node2, node3, node4})
    if (n) n->DetachArea(this);
}

void AREA::ReleaseLoadCases() {
  for (auto& [caseName, loadCase] : loadCaseLinks) loadCase->RemoveArea(this);
  loadCaseLinks.clear();
}

void AREA::ReleaseAll() {
  DetachFromNodes();
  ReleaseLoadCases();
}

void AREA::ComputeCentroid() {
  // An area read from a file may miss a corner; its geometry then stays zero.
  if (!AreaHasAllCorners(*this)) {
    centroid = {0.0f, 0.0f, 0.0f};
    return;
  }
  centroid = {(node1->X() + node2->X() + node3->X() + node4->X()) * 0.25f,
              (node1->Y() + node2->Y() + node3->Y() + node4->Y()) * 0.25f,
              (node1->Z() + node2->Z() + node3->Z() + node4->Z()) * 0.25f};
}

void AREA::ComputeArea() {
  if (!AreaHasAllCorners(*this)) {
    area = 0.0f;
    return;
  }
  area = PlanTriangleArea(node1, node2, node3) + PlanTriangleArea(node1, node3, node4);
}

void AREA::Recompute() {
  quarterShares = {0.0f, 0.0f, 0.0f, 0.0f};
  ComputeCentroid();
  ComputeArea();
  quarterShares.fill(area * 0.25f);
}

void AREA::ComputeInsetCorners() {
  if (!AreaHasAllCorners(*this)) {
    insetCorners = {};
    return;
  }
  constexpr float f = 0.1f;
  insetCorners[0] = Toward(node1, node3, f);
  insetCorners[1] = Toward(node2, node4, f);
  insetCorners[2] = Toward(node1, node3, 1.0f - f);
  insetCorners[3] = Toward(node2, node4, 1.0f - f);
}

void AREA::LinkLoadCase(LoadCase* loadCase) {
  loadCase->AddArea(this);
  loadCaseLinks[loadCase->Name()] = loadCase;
}

float* AREA::StoredLoadOrLink(LoadCase* loadCase, float value) {
  auto [it, inserted] = loads.try_emplace(loadCase->Name(), value);
  if (!inserted) return &it->second;
  LinkLoadCase(loadCase);
  return nullptr;
}

void AREA::AddLoad(LoadCase* loadCase, float value) {
  if (!loadCase) return;
  if (float* stored = StoredLoadOrLink(loadCase, value)) *stored += value;
}

void AREA::SetLoad(LoadCase* loadCase, float value) {
  if (!loadCase) return;
  if (float* stored = StoredLoadOrLink(loadCase, value)) *stored = value;
}

void AREA::RemoveLoad(LoadCase* loadCase) {
  if (!loadCase) return;
  loads.erase(loadCase->Name());
  loadCase->RemoveArea(this);
  auto link = loadCaseLinks.find(loadCase->Name());
  if (link != loadCaseLinks.end() && link->second == loadCase) loadCaseLinks.erase(link);
}

void AREA::SelectLabel(const std::string& caseName) {
  labelText.clear();
  labelValue = 0.0f;
  auto it = loads.find(caseName);
  if (it == loads.end()) return;
  labelText = caseName + ": ";
  labelValue = it->second;
}

bool AREA::ContainsNode(const Node* node) const {
  if (!node) return false;
  for (const Node* c : corners) {
    if (!c) continue;
    if (c == node || c->Name() == node->Name()) return true;
    const float dx = c->X() - node->X();
    const float dy = c->Y() - node->Y();
    const float dz = c->Z() - node->Z();
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < 0.0001f) return true;
  }
  return IsOnEdge(node1, node, node2) || IsOnEdge(node2, node, node3) ||
         IsOnEdge(node3, node, node4) || IsOnEdge(node4, node, node1);
}

bool AREA::IsOnEdge(const Node* a, const Node* p, const Node* b) {
  if (!a || !p || !b) return false;
  const float ax = a->X(), az = a->Z();
  const float bx = b->X(), bz = b->Z();
  const float px = p->X(), pz = p->Z();
  const float X = (px - ax) * (bx - px);
  const float Z = (pz - az) * (bz - pz);
  // Outside the plan box of the edge.
  if (X < 0.0f || Z < 0.0f) return false;
  // An edge that changes both x and z passes through an end's x or z only at
  // that end, so the two tests below hold only for an edge along x or z.
  const bool slanted = ax != bx && az != bz;
  if (X > 0.0f && Z == 0.0f) return !slanted;
  if (Z > 0.0f && X == 0.0f) return !slanted;
  if (X > 0.0f && Z > 0.0f) {
    const float r = (bx - px) / (px - ax);
    const float s = (bz - pz) / (pz - az);
    if (r * s < 0.0f) return false;
    return std::fabs(r - s) < 0.0001f;
  }
  // Both products zero: p shares its x with one end and its z with one end;
  // it is on the edge only when it is an end in plan.
  return (px == ax && pz == az) || (px == bx && pz == bz);
}

// ---------------------------------------------------------------------------
// Records

void AREA::Write(std::ostream& os) const {
  static const std::string none;
  // The records are gathered and written at once.
  thread_local LineText line;
  line.Clear();
  line << "GUI_AREA  " << name << "  " << FileNumber(area) << "  ";
  for (const Node* corner : {node1, node2, node3, node4})
    line << (corner ? corner->Name() : none) << "  ";
  line << '\n';
  for (const auto& [caseName, value] : loads)
    line << "GUI_AREA_LOAD  " << name << "  " << caseName << "  " << FileNumber(value) << "  \n";
  line.WriteTo(os);
}
