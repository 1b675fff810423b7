/*
 * Implements a two-node member (truss, beam-column or damper): its links, numbering, local axes
 * and drawn figures. Constructors find or take the end nodes, register with them and then draw
 * numbers from shared static counters. Links to properties and groups are two-sided, so their
 * setters release the old partner before joining the new one. Geometry is computed from the end
 * nodes on request, and the figures change only when a build method is called. BuildHingeSymbols
 * must run before ProjectToInclinedPlane, which reads its figures and the deformed curve.
 */
#include "model/LineElement.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/ModelRevision.h"
#include "model/NodeDB.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGroup.h"
#include "properties/ElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/REZ.h"
#include "properties/SectionFlyweight.h"
#include "properties/VelocityDepProperties.h"

std::int32_t LineElement::totalCount = 0;
std::int32_t LineElement::trussCount = 0;
std::int32_t LineElement::beamColumnCount = 0;
std::int32_t LineElement::damperCount = 0;
std::int32_t LineElement::serialCounter = 0;
float LineElement::circleScale = 1000.0f;
float LineElement::squareScale = 1000.0f;
float LineElement::axialScale = 1000.0f;
float LineElement::labelFraction = 0.1f;
// Requested while the program starts, before anything else asks for the
// node store (which in turn brings up the grid store).
NodeDB* const LineElement::nodeStore = NodeDB::Instance();

namespace {

Vec3d Cross(const Vec3d& a, const Vec3d& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// v divided by max(|v|, 1e-12): a zero vector stays zero.
Vec3d Normalised(const Vec3d& v) {
  double n = std::max(std::sqrt(Dot(v, v)), 1e-12);
  return {v[0] / n, v[1] / n, v[2] / n};
}

Point3f Position(const Node* n) { return {n->X(), n->Y(), n->Z()}; }
Point3f DeformedPosition(const Node* n) { return {n->deformedX, n->deformedY, n->deformedZ}; }

Point3f ToFloat(const Vec3d& v) {
  return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

// Pi + t·(Pj − Pi) in single precision.
Point3f Along(const Point3f& pi, const Point3f& pj, float t) {
  return {pi[0] + t * (pj[0] - pi[0]), pi[1] + t * (pj[1] - pi[1]), pi[2] + t * (pj[2] - pi[2])};
}

// Appends p moved by f times v; the truss figure passes a zero v and f = 0 to append p itself.
void AppendPoint(std::vector<float>& out, const Point3f& p, const Point3f& v, float f) {
  out.push_back(p[0] + f * v[0]);
  out.push_back(p[1] + f * v[1]);
  out.push_back(p[2] + f * v[2]);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

LineElement::LineElement(ElementType kind, const std::string& name, const std::string& nodeIName,
                         const std::string& nodeJName)
    : AbsElement(kind, name) {
  // Through Instance rather than nodeStore: safe even for an element made
  // while the program is still starting.
  NodeDB* store = NodeDB::Instance();
  endI = store->FindNode(nodeIName);
  endJ = store->FindNode(nodeJName);
  // Registration needs both names to be found; with one missing, the node that was found is not
  // told of the element.
  if (endI && endJ) RegisterWithNodes();
  TakeNumbers();
}

LineElement::LineElement(ElementType kind, const std::string& name, Node* nodeI, Node* nodeJ)
    : AbsElement(kind, name), endI(nodeI), endJ(nodeJ) {
  if (endI && endJ) RegisterWithNodes();
  TakeNumbers();
}

LineElement::LineElement(ElementType kind, Node* nodeI, Node* nodeJ)
    : AbsElement(kind, std::string()), endI(nodeI), endJ(nodeJ) {
  RegisterWithNodes();
  TakeNumbers();
  // The name needs the serial, so it can be set only after TakeNumbers; the first element after
  // ResetCounters becomes "E1".
  SetName("E" + std::to_string(serial));
}

LineElement::LineElement(ElementType kind, float x1, float y1, float z1, float x2, float y2,
                         float z2)
    : AbsElement(kind, std::string()) {
  NodeDB* store = NodeDB::Instance();
  endI = store->AddNode(x1, y1, z1);
  endJ = store->AddNode(x2, y2, z2);
  RegisterWithNodes();
  TakeNumbers();
  SetName("E" + std::to_string(serial));
}

// Needs the end nodes already set, because it finishes by placing the labels. After a reset, two
// beam-columns followed by a truss give the truss serial 3 but kindNumber and solverNumber 1.
void LineElement::TakeNumbers() {
  NoteModelChange();
  ++totalCount;
  serial = ++serialCounter;
  if (std::int32_t* counter = KindCounter(Kind())) {
    kindNumber = ++*counter;
    solverNumber = kindNumber;
  }
  UpdateLabelPoints();
}

// ReleaseAll calls into the nodes and the listed load cases even if they were released earlier,
// since those pointers are kept. They must therefore outlive the element.
LineElement::~LineElement() {
  NoteModelChange();
  ReleaseAll();
}

// Null means that the kind has no count of its own; TakeNumbers then leaves kindNumber and
// solverNumber untouched.
std::int32_t* LineElement::KindCounter(ElementType kind) {
  switch (kind) {
    case kTruss: return &trussCount;
    case kBeamColumn: return &beamColumnCount;
    case kDamper: return &damperCount;
    default: return nullptr;
  }
}

// Leaves serialCounter alone, so elements created after a write still get new serials and not ones
// handed out before.
void LineElement::ResetWriteCounters() {
  totalCount = 0;
  trussCount = 0;
  beamColumnCount = 0;
  damperCount = 0;
}

void LineElement::ResetCounters() {
  ResetWriteCounters();
  serialCounter = 0;
}

// ---------------------------------------------------------------------------
// End nodes

void LineElement::AttachToNodes() {
  // Dropping any earlier registration first keeps the element from being listed twice at a node.
  DetachFromNodes();
  if (endI) endI->AttachLineElement(this);
  if (endJ) endJ->AttachLineElement(this);
}

// Skips the detaching done by AttachToNodes, because a constructor calls it for an element that no
// node knows yet.
void LineElement::RegisterWithNodes() {
  if (endI) endI->AttachLineElement(this);
  if (endJ) endJ->AttachLineElement(this);
}

void LineElement::DetachFromNodes() {
  if (endI) endI->DetachLineElement(this);
  if (endJ) endJ->DetachLineElement(this);
}

// Puts `node` in place of the end at exactly the same coordinates, trying node i first. Nothing
// happens when the element already has an end of that name or when neither end matches. The
// position stays the same, so the label points remain valid.
void LineElement::ReplaceNode(Node* node) {
  if (!node) return;
  if ((endI && node->Name() == endI->Name()) || (endJ && node->Name() == endJ->Name())) return;
  auto samePlace = [node](const Node* end) {
    return end && node->X() == end->X() && node->Y() == end->Y() && node->Z() == end->Z();
  };
  Node** end = samePlace(endI) ? &endI : samePlace(endJ) ? &endJ : nullptr;
  if (!end) return;
  (*end)->DetachLineElement(this);
  *end = node;
  node->AttachLineElement(this);
  NoteModelChange();
}

// Columns run upwards from node i; other members run towards larger X, or larger Z when the X
// difference is below 0.01. Ends at X 5.0 and 5.005 with Z 3 and 1 are thus out of order, because
// Z decides. Equal coordinates count as ordered.
bool LineElement::EndNodesInDefaultOrder() const {
  if (!HasBothNodes()) return true;
  if (GetGeometricType() == "COLUMN") return !(endI->Y() > endJ->Y());
  float dx = endI->X() - endJ->X();
  return !(std::fabs(dx) < 0.01 ? endI->Z() > endJ->Z() : endI->X() > endJ->X());
}

void LineElement::OrderEndNodes() {
  if (EndNodesInDefaultOrder()) return;
  // Both nodes already list the element, so no registration changes, but the local x axis, which
  // runs from i to j, reverses.
  std::swap(endI, endJ);
  NoteModelChange();
}

// ---------------------------------------------------------------------------
// Links

void LineElement::SetSection(SectionFlyweight* s) {
  // Releasing first also covers setting the same section again, which ends with a fresh
  // registration instead of a second one.
  ReleaseSection();
  NoteModelChange();
  section = s;
  if (section) section->AttachLineElement(this);
}

void LineElement::ReleaseSection() {
  if (section) section->DetachLineElement(this);
  section = nullptr;
  NoteModelChange();
}

void LineElement::SetREZ(REZ* rez) {
  ReleaseREZ();
  rigidEndZone = rez;
  if (rigidEndZone) rigidEndZone->AttachElement(this);
}

void LineElement::ReleaseREZ() {
  if (rigidEndZone) rigidEndZone->DetachElement(this);
  rigidEndZone = nullptr;
}

void LineElement::SetForceGroup(ForceGroup* group) {
  ReleaseForceGroup();
  forceGroup = group;
  if (forceGroup) forceGroup->AddLineElement(this);
}

void LineElement::ReleaseForceGroup() {
  if (forceGroup) forceGroup->RemoveLineElement(this);
  forceGroup = nullptr;
}

void LineElement::SetEnergyGroup(EnergyGroup* group) {
  ReleaseEnergyGroup();
  energyGroup = group;
  if (energyGroup) energyGroup->AddLineElement(this);
}

void LineElement::ReleaseEnergyGroup() {
  if (energyGroup) energyGroup->RemoveLineElement(this);
  energyGroup = nullptr;
}

void LineElement::SetVelocityDepProperties(VelocityDepProperties* properties) {
  ReleaseVelocityDepProperties();
  NoteModelChange();
  damperProperties = properties;
  if (damperProperties) damperProperties->AttachElement(this);
}

void LineElement::ReleaseVelocityDepProperties() {
  if (damperProperties) damperProperties->DetachElement(this);
  damperProperties = nullptr;
  NoteModelChange();
}

// Duplicates are not filtered: each call adds one registration and one list entry, and
// RejoinLoadCases relies on that one-to-one match.
void LineElement::AttachLoadCase(LoadCase* lc) {
  if (!lc) return;
  lc->AddLineElement(this);
  loadCases.push_back(lc);
}

void LineElement::DetachLoadCase(LoadCase* lc) {
  if (!lc) return;
  lc->RemoveLineElement(this);
  std::erase(loadCases, lc);
}

void LineElement::DestroyElementLoads() {
  NoteModelChange();
  // Cleared before the loads are deleted, so that it cannot be left pointing at one of them. The
  // element owns its loads.
  displayedLoad = nullptr;
  for (ElementLoad* load : elementLoads) delete load;
  elementLoads.clear();
}

void LineElement::ReleaseAll() {
  ReleaseAllButLoads();
  DestroyElementLoads();
}

// Keeps the end node pointers, the load case list and the element loads, but empties the other
// links. Whoever restores the element must have saved the section, groups, end zone and damper
// properties beforehand.
void LineElement::ReleaseAllButLoads() {
  DetachFromNodes();
  ReleaseSection();
  ReleaseEnergyGroup();
  ReleaseForceGroup();
  ReleaseREZ();
  ReleaseVelocityDepProperties();
  // The list keeps its entries: an undone deletion finds them again.
  LeaveLoadCases();
}

void LineElement::RejoinLoadCases() {
  // Each entry stands for one registration, as AttachLoadCase made it.
  for (LoadCase* lc : loadCases)
    if (lc) lc->AddLineElement(this);
}

void LineElement::LeaveLoadCases() {
  for (LoadCase* lc : loadCases)
    if (lc) lc->RemoveLineElement(this);
}

// ---------------------------------------------------------------------------
// Kind

bool LineElement::ChangeKind(ElementType newKind) {
  // Moves the element between the kind counts: 3 trusses and 2 beam-columns become 2 and 3 when a
  // truss turns into a beam-column. newKind must have a counter, as the three ChangeTo methods
  // ensure. kindNumber and solverNumber keep their old values here.
  if (Kind() == newKind) return false;
  if (std::int32_t* counter = KindCounter(Kind())) --*counter;
  ++*KindCounter(newKind);
  SetKind(newKind);
  NoteModelChange();
  return true;
}

bool LineElement::ChangeToTruss() { return ChangeKind(kTruss); }

bool LineElement::ChangeToBeamColumn() { return ChangeKind(kBeamColumn); }

bool LineElement::ChangeToDamper() {
  // The damping values are reset only on a real change of kind, so calling this on a damper keeps
  // its coefficient and exponent.
  if (!ChangeKind(kDamper)) return false;
  dampingCoefficient = 0.0f;
  dampingExponent = 1.0f;
  return true;
}

std::string LineElement::GetGeometricType() const {
  // Without both ends no direction is known; such an element is never filed
  // by the store, so any answer of the three is safe.
  if (!HasBothNodes()) return "BRACE";
  float dx = endI->X() - endJ->X();
  float dy = endI->Y() - endJ->Y();
  float dz = endI->Z() - endJ->Z();
  // The level test comes first, so an element with all three differences below 0.01 is a beam.
  // Differences (0, 3, 0) give a column and (4, 3, 0) a brace.
  if (std::fabs(dy) < 0.01) return "BEAM";  // Y is vertical
  if (std::fabs(dx) < 0.01 && std::fabs(dz) < 0.01) return "COLUMN";
  return "BRACE";
}

// ---------------------------------------------------------------------------
// Geometry

double LineElement::GetLength() {
  if (!HasBothNodes()) {
    length = 0.0;
    return length;
  }
  double dx = endJ->X() - endI->X();
  double dy = endJ->Y() - endI->Y();
  double dz = endJ->Z() - endI->Z();
  length = std::sqrt(dx * dx + dy * dy + dz * dz);
  return length;
}

void LineElement::UpdateLabelPoints() {
  if (!HasBothNodes()) return;
  Point3f pi = Position(endI);
  Point3f pj = Position(endJ);
  for (int k = 0; k < 3; ++k) {
    // With labelFraction 0.1, ends at 0 and 10 put the labels at 1 and 9.
    labelPointI[k] = pi[k] + (pj[k] - pi[k]) * labelFraction;
    labelPointJ[k] = pi[k] + (pj[k] - pi[k]) * (1.0f - labelFraction);
  }
}

LocalAxes LineElement::ComputeLocalAxes(double angle, double length, double dx, double dy,
                                        double dz) {
  // Degrees to radians: atan(1) is a quarter of pi, so 90 gives about 1.5708.
  const double radians = angle * std::atan(1.0) / 45.0;
  LocalAxes axes;
  // A zero-length member has no direction: its x stays zero (and so do y and
  // z below) instead of becoming undefined.
  if (length != 0.0) axes.x = {dx / length, dy / length, dz / length};

  const Vec3d& x = axes.x;
  Vec3d y0, z0;
  // The reference vector r is x tilted slightly towards Y, or towards Z for a vertical member,
  // where a tilt along Y would be parallel to x and make the cross products vanish. For x = (1, 0,
  // 0) this leads to y = (0, 1, 0) and z = (0, 0, 1); for x = (0, 1, 0), to y = (-1, 0, 0) and z =
  // (0, 0, 1).
  if (std::fabs(dx) <= 1e-12 && std::fabs(dz) <= 1e-12) {
    Vec3d r{x[0], x[1], x[2] + 0.1};
    y0 = Cross(r, x);
    z0 = Cross(x, y0);
  } else {
    Vec3d r{x[0], x[1] + 0.1, x[2]};
    z0 = Cross(x, r);
    y0 = Cross(z0, x);
  }

  // Turns y and z about the member axis; at 90 degrees y becomes z0 and z becomes -y0. Both start
  // with equal length, so rotating before normalising does not distort the angle.
  if (std::fabs(radians) > 1e-12) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    for (int k = 0; k < 3; ++k) {
      axes.y[k] = c * y0[k] + s * z0[k];
      axes.z[k] = -s * y0[k] + c * z0[k];
    }
  } else {
    axes.y = y0;
    axes.z = z0;
  }
  axes.y = Normalised(axes.y);
  axes.z = Normalised(axes.z);
  return axes;
}

LocalAxes LineElement::ComputeLocalAxes() const {
  if (!HasBothNodes()) return LocalAxes{};
  double dx = endJ->X() - endI->X();
  double dy = endJ->Y() - endI->Y();
  double dz = endJ->Z() - endI->Z();
  double l = std::sqrt(dx * dx + dy * dy + dz * dz);
  return ComputeLocalAxes(localAxisAngle, l, dx, dy, dz);
}

Vec3d LineElement::LocalVectorToGlobal(const Vec3d& v, const LocalAxes& axes) {
  Vec3d g;
  for (int k = 0; k < 3; ++k) g[k] = v[0] * axes.x[k] + v[1] * axes.y[k] + v[2] * axes.z[k];
  return g;
}

// Projects components 0 to 2 and 3 to 5 as two separate vectors. With unit, mutually perpendicular
// axes this is the inverse of LocalVectorToGlobal.
Load6 LineElement::GlobalToLocal(const Load6& globalValues, const LocalAxes& axes) {
  Vec3d f{globalValues[0], globalValues[1], globalValues[2]};
  Vec3d m{globalValues[3], globalValues[4], globalValues[5]};
  return {Dot(f, axes.x), Dot(f, axes.y), Dot(f, axes.z),
          Dot(m, axes.x), Dot(m, axes.y), Dot(m, axes.z)};
}

// Only rotates: the result is an offset in global directions, without the position of either node.
Point3f LineElement::LocalToGlobal(float lx, float ly, float lz) const {
  return ToFloat(LocalVectorToGlobal({lx, ly, lz}, ComputeLocalAxes()));
}

// ---------------------------------------------------------------------------
// Symbols

void LineElement::BuildSymbolBetween(const Point3f& pi, const Point3f& pj) {
  // A beam-column has no figure: its (usually never made) vector stays as
  // it is, empty.
  symbol.clear();
  // A truss is one line from 5% to 95% of the span, which leaves a gap at each node.
  if (Kind() == kTruss) {
    std::vector<float>& out = symbol.Writable();
    AppendPoint(out, Along(pi, pj, 0.05f), {}, 0.0f);
    AppendPoint(out, Along(pi, pj, 0.95f), {}, 0.0f);
  } else if (Kind() == kDamper) {
    // Size and direction come from the undeformed member, even when pi and pj are deformed
    // positions. A length of 100 gives a = 2, and the points follow in pairs on opposite sides of
    // the member at 50%, 48% and 46% of the span.
    const float a = static_cast<float>(0.02 * GetLength());
    const Point3f v = LocalToGlobal(0.0f, a, a);
    const Point3f mid = {(pi[0] + pj[0]) / 2, (pi[1] + pj[1]) / 2, (pi[2] + pj[2]) / 2};
    const Point3f p48 = Along(pi, pj, 0.48f);
    const Point3f p46 = Along(pi, pj, 0.46f);
    std::vector<float>& out = symbol.Writable();
    AppendPoint(out, mid, v, 1.0f);
    AppendPoint(out, mid, v, -1.0f);
    AppendPoint(out, p48, v, 0.95f);
    AppendPoint(out, p48, v, -0.95f);
    AppendPoint(out, p46, v, 1.0f);
    AppendPoint(out, p46, v, -1.0f);
  }
}

void LineElement::BuildSymbol() {
  if (!HasBothNodes()) {
    symbol.clear();
    return;
  }
  BuildSymbolBetween(Position(endI), Position(endJ));
}

void LineElement::BuildDeformedSymbol() {
  if (!HasBothNodes()) {
    symbol.clear();
    return;
  }
  // Fills the same `symbol` as BuildSymbol, so the figure shown is the one built last.
  BuildSymbolBetween(DeformedPosition(endI), DeformedPosition(endJ));
}

// All zero again: the values take no room until a result is read in.
void LineElement::ClearHingeResults() { hingeResults = HingeValues(); }

namespace {

// cos and sin of the angles of a hinge circle: from -3.14159 in steps of
// 0.314 while not past 3.14159, in single precision. Computed once; a
// hinge display builds circles for every yielding hinge of the building.
const std::vector<std::pair<float, float>>& CirclePoints() {
  static const std::vector<std::pair<float, float>> points = [] {
    std::vector<std::pair<float, float>> p;
    // Yields 21 points, the last at about 3.138, just short of a full turn from the first.
    for (float phi = -3.14159f; phi <= 3.14159f; phi += 0.314f) p.emplace_back(std::cos(phi), std::sin(phi));
    return p;
  }();
  return points;
}

}  // namespace

void LineElement::BuildHingeSymbols() {
  if (hingeSymbols.made())
    for (auto& polyline : hingeSymbols) polyline.clear();
  if (!HasBothNodes()) return;
  const HingeValues& hingeResults = this->hingeResults;

  if (Kind() == kBeamColumn) {
    // Most hinges of a building stay elastic; those need no axes.
    bool anyHinge = false;
    // Indices 1 to 8 belong to beam-columns; index 0 holds the single axial value of a truss or
    // damper.
    for (int index = 1; index <= 8; ++index) anyHinge = anyHinge || hingeResults[index] != 0.0;
    if (!anyHinge) return;
    const LocalAxes axes = ComputeLocalAxes();
    for (int index = 1; index <= 8; ++index) {
      const double h = hingeResults[index];
      if (h == 0.0) continue;
      std::vector<Point3f>& polyline = hingeSymbols[index];
      // Indices 1, 2, 5, 6 lie in the local x-y plane, 3, 4, 7, 8 in x-z.
      const bool inXY = index == 1 || index == 2 || index == 5 || index == 6;
      auto offset = [inXY](double a, double b) -> Vec3d {
        return inXY ? Vec3d{a, b, 0.0} : Vec3d{a, 0.0, b};
      };
      if (index <= 4) {
        // The radius is half the scaled value: h = 0.002 with circleScale 1000 gives 1. The points
        // are offsets around zero, and ProjectToInclinedPlane adds the place on the member.
        const double rho = h * 0.5 * circleScale;
        for (const auto& [c, s] : CirclePoints()) {
          Vec3d local = offset(c * rho, s * rho);
          polyline.push_back(ToFloat(LocalVectorToGlobal(local, axes)));
        }
      } else {
        // Half the side of the square, so h = 0.002 with squareScale 1000 gives a side of 2.
        const double s = h * squareScale * 0.5;
        const double corners[4][2] = {{s, s}, {-s, s}, {-s, -s}, {s, -s}};
        for (const auto& c : corners)
          polyline.push_back(ToFloat(LocalVectorToGlobal(offset(c[0], c[1]), axes)));
      }
    }
  } else if (Kind() == kTruss || Kind() == kDamper) {
    const double h = hingeResults[0];
    if (h == 0.0) return;
    const Point3f pi = DeformedPosition(endI);
    const Point3f pj = DeformedPosition(endJ);
    Vec3d d{static_cast<double>(pj[0]) - pi[0], static_cast<double>(pj[1]) - pi[1],
            static_cast<double>(pj[2]) - pi[2]};
    // Overwrites the stored length with the deformed one; it stays so until GetLength computes it
    // again.
    length = std::sqrt(Dot(d, d));
    // A bar along the deformed axis; with no length left it has no
    // direction, and both ends sit on the midpoint.
    const double f = length > 0.0 ? h * 0.5 * axialScale / length : 0.0;
    for (double sign : {1.0, -1.0}) {
      Point3f p;
      for (int k = 0; k < 3; ++k)
        p[k] = static_cast<float>(pi[k] + 0.5 * d[k] + sign * d[k] * f);
      // The two points lie h * axialScale apart, centred on the deformed midpoint: h = 0.002 with
      // scale 1000 gives 1 to each side. Unlike the beam-column figures, these are full positions.
      hingeSymbols[0].push_back(p);
    }
  }
}

// Subtracts the plane's origin and takes the components along u and v, which gives true in-plane
// distances only if both are unit vectors.
void LineElement::ProjectToInclinedPlane(const Vec3f& origin, const Vec3f& u, const Vec3f& v) {
  auto project = [&](float px, float py, float pz) -> Point2f {
    const float rx = px - origin[0], ry = py - origin[1], rz = pz - origin[2];
    return {rx * u[0] + ry * u[1] + rz * u[2], rx * v[0] + ry * v[1] + rz * v[2]};
  };
  // An element without hinge values keeps its figures unmade.
  if (!hingeSymbolsInPlane.made() && !hingeResults.made()) return;
  for (int index = 0; index < 9; ++index) {
    std::vector<Point2f>& out = hingeSymbolsInPlane[index];
    // Cleared before the zero test, so a hinge that no longer has a value loses its old figure.
    out.clear();
    if (std::as_const(hingeResults)[index] == 0.0) continue;
    if (index == 0) {
      // The axial bar already holds full positions, so it needs no anchor point.
      for (const Point3f& p : std::as_const(hingeSymbols)[0]) out.push_back(project(p[0], p[1], p[2]));
      continue;
    }
    // Beam-column hinges sit one tenth along the deformed axis from their end.
    const std::size_t anchor = index % 2 == 1 ? 1 : 9;
    // Odd indices need at least 2 curve points and even ones at least 10; with a shorter curve the
    // figure stays empty.
    if (curve.size() <= anchor) continue;
    const Point3f& c = curve[anchor];
    for (const Point3f& p : std::as_const(hingeSymbols)[index])
      out.push_back(project(c[0] + p[0], c[1] + p[1], c[2] + p[2]));
  }
}
