/*
 * Links a panel to its corner nodes, property set and groups, derives its drawing geometry and
 * writes its records. Links are kept on both sides, so each change has to go through the attach,
 * set and release methods, and ReleaseAll must run before deletion because the destructor leaves
 * registrations in place. Geometry is cached and does not follow the nodes: after a move, the
 * label points and edge directions have to be computed again, and the centre before its in-plane
 * projection.
 */
#include "model/ModelRevision.h"
#include "model/PanelElement.h"

#include <cmath>
#include <string>

#include "model/GridDB.h"
#include "model/Node.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGroup.h"
#include "properties/MaterialFlyweight.h"
#include "properties/PanelElementProperties.h"

std::int32_t PanelElement::panelCount = 0;
// Kept apart from panelCount because names come from it: writing a file moves panelCount but
// leaves the next panel name unaffected.
std::int32_t PanelElement::serialCounter = 0;
float PanelElement::labelFraction = 0.1f;
float PanelElement::markerScale = 1000.0f;

namespace {

Vec3f Position(const Node* n) { return {n->X(), n->Y(), n->Z()}; }

// from + (to - from) * t, per coordinate in single precision.
Vec3f Along(const Node* from, const Node* to, float t) {
  return {from->X() + (to->X() - from->X()) * t, from->Y() + (to->Y() - from->Y()) * t,
          from->Z() + (to->Z() - from->Z()) * t};
}

// ((p - origin) . u, (p - origin) . v).
std::array<float, 2> InPlane(const Vec3f& p, const Vec3f& origin, const Vec3f& u,
                             const Vec3f& v) {
  const float dx = p[0] - origin[0], dy = p[1] - origin[1], dz = p[2] - origin[2];
  return {dx * u[0] + dy * u[1] + dz * u[2], dx * v[0] + dy * v[1] + dz * v[2]};
}

// The vector divided by its length; a zero vector stays zero.
Vec3f Unit(const Vec3f& d) {
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Written as a negated test so that a NaN length also gives the zero vector; zero occurs when an
  // edge midpoint coincides with the centre.
  if (!(length > 0.0f)) return {0.0f, 0.0f, 0.0f};
  return {d[0] / length, d[1] / length, d[2] / length};
}

Vec3f Sum(const Vec3f& a, const Vec3f& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

}  // namespace

PanelElement::PanelElement(ViewPlaneType kindOfPlane, Node* c1, Node* c2, Node* c3, Node* c4)
    : AbsElement(kPanel, std::string()) {
  planeKind = kindOfPlane;
  corner1 = c1;
  corner2 = c2;
  corner3 = c3;
  corner4 = c4;
  // Works on the corner members, so it has to follow their assignment.
  AttachToNodes();
  outputResponse = false;
  ++panelCount;
  serial = ++serialCounter;
  // A provisional number; Write replaces it with the panel's place among the written solver lines.
  solverNumber = serial;
  NoteModelChange();
  SetName("P" + std::to_string(serial));
  UpdateLabelPoints();
}

PanelElement::~PanelElement() = default;

Node* PanelElement::GetCorner(int index) const {
  switch (index) {
    case 0: return corner1;
    case 1: return corner2;
    case 2: return corner3;
    case 3: return corner4;
    default: return nullptr;
  }
}

void PanelElement::AttachToNodes() {
  // Dropping first lets this be called again without piling up registrations. It reaches only the
  // present corners, so a caller that changes a corner must detach the old node beforehand.
  DetachFromNodes();
  for (Node* n : {corner1, corner2, corner3, corner4})
    if (n) n->AttachPanelElement(this);
}

void PanelElement::DetachFromNodes() {
  for (Node* n : {corner1, corner2, corner3, corner4})
    if (n) n->DetachPanelElement(this);
}

void PanelElement::SetProperties(PanelElementProperties* set) {
  // The set it replaces keeps its registration: callers release it first.
  properties = set;
  if (properties) properties->AttachPanel(this);
}

void PanelElement::ReleaseProperties() {
  if (properties) properties->DetachPanel(this);
  properties = nullptr;
}

void PanelElement::SetForceGroup(ForceGroup* group) {
  // Leaving comes before the null test, so null means no group. Passing the current group makes
  // the panel leave and join again.
  ReleaseForceGroup();
  if (!group) return;
  forceGroup = group;
  forceGroup->AddPanel(this);
}

void PanelElement::ReleaseForceGroup() {
  if (forceGroup) forceGroup->RemovePanel(this);
  forceGroup = nullptr;
}

void PanelElement::SetEnergyGroup(EnergyGroup* group) {
  ReleaseEnergyGroup();
  if (!group) return;
  energyGroup = group;
  energyGroup->AddPanel(this);
}

void PanelElement::ReleaseEnergyGroup() {
  if (energyGroup) energyGroup->RemovePanel(this);
  energyGroup = nullptr;
}

void PanelElement::ReleaseAll() {
  DetachFromNodes();
  ReleaseProperties();
  ReleaseForceGroup();
  ReleaseEnergyGroup();
}

void PanelElement::ReplaceNode(Node* node) {
  if (!node) return;
  Node** slots[] = {&corner1, &corner2, &corner3, &corner4};
  // All four names are checked before any corner is changed, so a node that is already a corner
  // cannot also take over a second one at the same position.
  for (Node** slot : slots)
    if (*slot && (*slot)->Name() == node->Name()) return;
  for (Node** slot : slots) {
    Node* old = *slot;
    if (!old) continue;
    // Exact comparison without a tolerance: a node off by the last float digit replaces nothing.
    if (old->X() == node->X() && old->Y() == node->Y() && old->Z() == node->Z()) {
      old->DetachPanelElement(this);
      *slot = node;
      // Stopping at the first match leaves any other corner at the same position with its old
      // node.
      node->AttachPanelElement(this);
      return;
    }
  }
}

float PanelElement::GetHeight() const {
  if (!corner1 || !corner2 || !corner3 || !corner4) return 0.0f;
  const float y1 = corner1->Y(), y2 = corner2->Y(), y3 = corner3->Y(), y4 = corner4->Y();
  // With Y values 0, 0, 3, 3 the first pairing gives 3. With 0, 3, 3, 0 both means are 1.5, so the
  // second pairing is needed to find 3. A level floor panel gives 0 by both.
  float h = std::fabs((y1 + y2) / 2.0f - (y3 + y4) / 2.0f);
  if (h < 1e-6f) h = std::fabs((y2 + y3) / 2.0f - (y4 + y1) / 2.0f);
  return h;
}

void PanelElement::AdjustResultMarker(float threshold) {
  // A positive threshold changes nothing, and zero only flattens a non-zero marker to 0.01. With
  // -0.02, a marker of 0.015 is cleared, while -0.03 becomes 0.01: size and sign are lost, so a
  // repeated call works on the flattened value.
  if (threshold > 0.0f) return;
  if (threshold < 0.0f && std::fabs(threshold) > std::fabs(hingeMarker)) hingeMarker = 0.0f;
  if (hingeMarker != 0.0f) hingeMarker = 0.01f;
}

void PanelElement::UpdateLabelPoints() {
  // A panel read with a missing corner has no label points to draw.
  if (!corner1 || !corner2 || !corner3 || !corner4) return;
  const float t = labelFraction;
  labelPoints[0] = Along(corner1, corner3, t);
  labelPoints[1] = Along(corner2, corner4, t);
  // 1 - t along the same diagonal lies near the far corner: with t = 0.1 this point is 90 % of the
  // way from corner 1 to corner 3.
  labelPoints[2] = Along(corner1, corner3, 1.0f - t);
  labelPoints[3] = Along(corner2, corner4, 1.0f - t);
}

std::array<Vec3f, 4> PanelElement::InsetCorners() const {
  if (!corner1 || !corner2 || !corner3 || !corner4) return {};
  // Fixed here, so changing labelFraction moves the label points but not this outline.
  constexpr float f = 0.1f;
  return {Along(corner1, corner3, f), Along(corner2, corner4, f), Along(corner1, corner3, 1.0f - f),
          Along(corner2, corner4, 1.0f - f)};
}

void PanelElement::UpdateCentreInPlane() {
  const InclinedPlane* plane = GridDB::Instance()->currentInclinedPlane;
  if (!plane) return;
  // Uses the stored centre, which is only as recent as the creator's value or the last
  // ComputeEdgeDirections.
  centreInPlane = InPlane(centre, plane->origin, plane->horizontalAxis, plane->verticalAxis);
}

void PanelElement::ProjectDeformedToPlane(const Vec3f& origin, const Vec3f& u, const Vec3f& v) {
  Node* corners[] = {corner1, corner2, corner3, corner4};
  for (int k = 0; k < 4; ++k) {
    const Node* n = corners[k];
    // A missing corner keeps its previous projected value; the other corners are still updated.
    if (!n) continue;
    deformedCornersInPlane[k] = InPlane({n->deformedX, n->deformedY, n->deformedZ}, origin, u, v);
  }
}

void PanelElement::ComputeEdgeDirections() {
  if (!corner1 || !corner2 || !corner3 || !corner4) return;
  const Vec3f p[4] = {Position(corner1), Position(corner2), Position(corner3), Position(corner4)};
  for (int c = 0; c < 3; ++c) centre[c] = (p[0][c] + p[1][c] + p[2][c] + p[3][c]) * 0.25f;
  // Edges 1-2, 2-3, 3-4, 4-1.
  for (int e = 0; e < 4; ++e) {
    const Vec3f& a = p[e];
    // The remainder closes the loop: for e = 3 the edge runs from corner 4 back to corner 1.
    const Vec3f& b = p[(e + 1) % 4];
    const Vec3f toMid = {(a[0] + b[0]) * 0.5f - centre[0], (a[1] + b[1]) * 0.5f - centre[1],
                         (a[2] + b[2]) * 0.5f - centre[2]};
    edgeDirections[e] = Unit(toMid);
  }
  // Each corner adds the two edges that meet there; corner 1 joins edges 4-1 and 1-2, hence
  // indices 3 and 0. When those directions are perpendicular the sum has length about 1.41.
  edgeDirections[4] = Sum(edgeDirections[0], edgeDirections[3]);
  edgeDirections[5] = Sum(edgeDirections[0], edgeDirections[1]);
  edgeDirections[6] = Sum(edgeDirections[1], edgeDirections[2]);
  edgeDirections[7] = Sum(edgeDirections[3], edgeDirections[2]);
}

// ---------------------------------------------------------------------------
// Records

// A material tag the file named that no material has counts as a material:
// the line is written as the file had it.
bool PanelElement::HasSolverLine() const { return properties && properties->NamesMaterial(); }

void PanelElement::Write(std::ostream& os) {
  // The solver reads no panel without a material and a thickness.
  const bool solverLine = HasSolverLine();
  // Numbers run without gaps over panels that have a solver line: after ResetWriteCounters, a
  // panel with one, a panel without and another with one get 1, 0 and 2.
  solverNumber = solverLine ? ++panelCount : 0;
  NoteModelChange();
  static const std::string none;
  const Node* corners[4] = {corner1, corner2, corner3, corner4};
  auto writeStart = [&](const char* keyword) {
    os << keyword << Name() << ' ';
    for (const Node* c : corners) os << (c ? c->Name() : none) << ' ';
  };
  auto writeEnd = [&]() {
    os << (outputResponse ? '1' : '0') << ' ' << (energyGroup ? energyGroup->Name() : "0")
       << "  " << (forceGroup ? forceGroup->Name() : "0") << "  \n";
  };

  if (solverLine) {
    writeStart("Element  Panel  ");
    os << properties->MaterialWord() << ' ' << properties->thickness << "  ";
    writeEnd();
  }

  writeStart("GUI_Element  Panel  ");
  os << (properties ? properties->GetTag() : "!PEP") << "  ";
  writeEnd();
}
