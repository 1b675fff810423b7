/*
 * Keeps a structural node's position, attached elements and areas, loads by case name, support
 * symbols and plane projections. Elements enter and leave through the attach and detach calls,
 * while load cases and constraints are linked from both sides, so the node also calls them when it
 * joins or leaves. Renames and moves are reported to the store when there is one. Changes of
 * position, support, mass or displayed load raise the model revision, on which cached views
 * depend.
 */
#include "model/Node.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/Constraint.h"
#include "model/LineElement.h"
#include "model/ModelRevision.h"
#include "model/NodeDB.h"
#include "properties/LoadCase.h"
#include "util/SlabPool.h"
#include "util/UserPort.h"

namespace {

// Support kind from three codes: 1 fixed, 2 pinned, 3 roller, 0 none.
int PlaneSupportKind(int a, int b, int c) {
  // The first two codes are translations in the plane, the third is the rotation. A roller needs
  // its restraint on the second code: free, restrained, free gives 3, but restrained, free, free
  // gives 0.
  if (a == kRestrainedDof && b == kRestrainedDof && c == kRestrainedDof) return 1;
  if (a == kRestrainedDof && b == kRestrainedDof && c == kFreeDof) return 2;
  if (a == kFreeDof && b == kRestrainedDof && c == kFreeDof) return 3;
  return 0;
}

bool Is(int a, int b, int c, int ea, int eb, int ec) { return a == ea && b == eb && c == ec; }

SlabPool& NodePool() {
  // Never destroyed: nodes may still be deleted while statics go away.
  static SlabPool* pool = new SlabPool(sizeof(Node), alignof(Node));
  return *pool;
}

}  // namespace

// Node is final, so every single new of it asks for sizeof(Node).
void* Node::operator new(std::size_t) { return NodePool().Allocate(); }

void Node::operator delete(void* node) noexcept { NodePool().Free(node); }

Node::Node(int number, float x, float y, float z)
    : number(number), x(x), y(y), z(z), name("N" + std::to_string(number)) {
  deformedX = x;
  deformedY = y;
  deformedZ = z;
  UpdateSupportSymbol();
  NoteModelChange();
}

// Makes the seldom used parts on the first write. Code that only reads or detaches tests `rare`
// instead, so that it allocates nothing.
Node::RareParts& Node::Rare() {
  if (!rare) rare = std::make_unique<RareParts>();
  return *rare;
}

Node::~Node() {
  NoteModelChange();
  // A load case outlives the nodes loaded in it; it must not list a dead one.
  for (LoadCase* lc : LoadCases()) lc->RemoveNode(this);
}

// ---------------------------------------------------------------------------

void Node::SetName(const std::string& newName) {
  if (newName == name) return;
  std::string oldName = name;
  name = newName;
  if (store) store->OnRenamed(this, oldName);
}

void Node::SetPosition(float nx, float ny, float nz) {
  // Read before y is overwritten: the store gets the old value beside a node that already holds
  // the new one.
  float oldY = y;
  x = nx;
  y = ny;
  z = nz;
  NoteModelChange();
  if (store) store->OnMoved(this, oldY);
}

// ---------------------------------------------------------------------------

void Node::AttachLineElement(LineElement* e) { lineElements.push_back(e); }
void Node::DetachLineElement(LineElement* e) { std::erase(lineElements, e); }
void Node::AttachJointElement(JointElement* e) { Rare().jointElements.push_back(e); }
void Node::DetachJointElement(JointElement* e) {
  if (rare) std::erase(rare->jointElements, e);
}
void Node::AttachPanelElement(PanelElement* e) { Rare().panelElements.push_back(e); }
void Node::DetachPanelElement(PanelElement* e) {
  if (rare) std::erase(rare->panelElements, e);
}
void Node::AttachArea(AREA* a) { areas.push_back(a); }
void Node::DetachArea(AREA* a) { std::erase(areas, a); }

void Node::ShowObservers() const {
  std::string text =
      "Total LineElement Observers : " + std::to_string(lineElements.size()) + " ----> ";
  for (std::size_t k = 0; k < lineElements.size(); ++k) {
    if (k > 0) text += " ; ";
    text += lineElements[k]->Name();
  }
  text += " . ";
  UserPort::Current().Notify(text);
}

void Node::SetConstraint(Constraint* c) {
  if (!c) return;
  // Constraint names are unique, so a constraint of the same name is the one
  // the node is in already.
  if (GetConstraint() && GetConstraint()->Name() == c->Name()) return;
  // The old constraint has to let go of the node before the pointer is overwritten, since it could
  // not be reached from here afterwards.
  if (GetConstraint()) GetConstraint()->RemoveNode(this);
  Rare().constraint = c;
  c->AddNode(this);
}

void Node::ReleaseConstraint() {
  if (GetConstraint()) GetConstraint()->RemoveNode(this);
}

// Free means that nothing is built on the node. Loads, masses and support codes do not count, so a
// loaded node can be free.
bool Node::IsFree() const {
  return lineElements.empty() && JointElements().empty() && PanelElements().empty() &&
         areas.empty() && GetConstraint() == nullptr;
}

// ---------------------------------------------------------------------------

void Node::AttachLoadCase(LoadCase* lc) {
  // The node's own list is not searched for an entry already there, so the load setters attach a
  // case only when its name is new to the node's loads.
  if (!lc) return;
  lc->AddNode(this);
  Rare().loadCases.push_back(lc);
}

void Node::DetachLoadCase(LoadCase* lc) {
  if (!lc) return;
  lc->RemoveNode(this);
  if (rare) std::erase(rare->loadCases, lc);
}

// The first load in a case also attaches the case. Later ones are summed by component, so 5
// followed by 3 gives 8, where SetNodalLoad would leave 3.
void Node::AddNodalLoad(LoadCase* lc, const Load6& values) {
  if (!lc) return;
  auto& loads = nodalLoads.edit();
  auto it = loads.find(lc->Name());
  if (it == loads.end()) {
    AttachLoadCase(lc);
    loads.emplace(lc->Name(), values);
    return;
  }
  for (int i = 0; i < 6; ++i) it->second[i] += values[i];
}

void Node::SetNodalLoad(LoadCase* lc, const Load6& values) {
  if (!lc) return;
  auto& loads = nodalLoads.edit();
  auto it = loads.find(lc->Name());
  if (it == loads.end()) {
    AttachLoadCase(lc);
    loads.emplace(lc->Name(), values);
    return;
  }
  it->second = values;
}

// The load is keyed by the case's name but the link by its pointer, so both are taken out; the
// detach runs even if no load was stored.
void Node::RemoveNodalLoad(LoadCase* lc) {
  if (!lc) return;
  nodalLoads.erase(lc->Name());
  DetachLoadCase(lc);
}

// Touches the load table alone: no load case is attached, unlike in AddNodalLoad.
void Node::AddLoadByName(const std::string& key, const Load6& values) {
  auto [it, inserted] = nodalLoads.try_emplace(key, values);
  if (inserted) return;
  for (int i = 0; i < 6; ++i) it->second[i] += values[i];
}

void Node::RemoveLoadByName(const std::string& key) {
  if (!nodalLoads.empty()) nodalLoads.erase(key);
}

bool Node::HasLoadCaseIn(const std::set<std::string>& names) const {
  for (const auto& [key, load] : nodalLoads)
    if (names.count(key)) return true;
  return false;
}

bool Node::HasDofCodes() const {
  return std::any_of(dofCodes.begin(), dofCodes.end(), [](int code) { return code != kFreeDof; });
}

bool Node::HasNoLinkedDof() const {
  return std::none_of(dofCodes.begin(), dofCodes.end(), [](int code) { return code == kLinkedDof; });
}

void Node::ResetMass() {
  mass.assign(6, 0.0);
  NoteModelChange();
}

// An empty list stands for no mass. Six zeros, or a list of another length, are cleared, while 0,
// 0, 5, 0, 0, 0 stays whole.
void Node::CompactMass() {
  if (mass.size() != 6 || std::all_of(mass.begin(), mass.end(), [](double m) { return m == 0.0; }))
    mass.clear();
  NoteModelChange();
}

void Node::SelectDisplayedLoad(const std::string& key) {
  auto it = nodalLoads.find(key);
  if (it == nodalLoads.end())
    displayedLoad.clear();
  else
    displayedLoad.assign(it->second.begin(), it->second.end());
  NoteModelChange();
}

// The largest component by absolute value, not the length of the vector: 3, -4, 0 gives 4. With no
// load selected it is 0.
double Node::GetDisplayedForceMax() const {
  if (displayedLoad.size() < 3) return 0;
  return std::max({std::fabs(displayedLoad[0]), std::fabs(displayedLoad[1]),
                   std::fabs(displayedLoad[2])});
}

double Node::GetDisplayedMomentMax() const {
  if (displayedLoad.size() < 6) return 0;
  return std::max({std::fabs(displayedLoad[3]), std::fabs(displayedLoad[4]),
                   std::fabs(displayedLoad[5])});
}

// ---------------------------------------------------------------------------

void Node::UpdateSupportSymbol() {
  // Codes 0 to 2 are the translations along x, y and z, codes 3 to 5 the rotations. The results
  // are stored, so this has to run again whenever the codes change.
  const auto& d = dofCodes;
  const int R = kRestrainedDof, F = kFreeDof;

  // 3D symbol: two symbol codes and two axis choices, first rule that applies.
  const bool tAll = Is(d[0], d[1], d[2], R, R, R);
  // The rotations pick the branch and the translations then pick the codes inside it. No later
  // branch is tried, so a combination without a rule keeps both codes 0.
  int code1 = 0, code2 = 0;
  int axis1 = 2, axis2 = 0;  // +Z, +X
  if (tAll && Is(d[3], d[4], d[5], R, R, R)) {
    code1 = code2 = 1;
  } else if (Is(d[3], d[4], d[5], F, F, F)) {
    if (tAll) code1 = code2 = 2;
  } else if (Is(d[3], d[4], d[5], F, R, F)) {
    if (tAll) {
      code1 = 2, code2 = 2;
    } else if (Is(d[0], d[1], d[2], R, R, F)) {
      code1 = 2, code2 = 3;
    } else if (Is(d[0], d[1], d[2], F, R, R)) {
      code1 = 3, code2 = 2;
    } else if (Is(d[0], d[1], d[2], F, R, F)) {
      code1 = 3, code2 = 3;
    }
  } else if (Is(d[3], d[4], d[5], R, R, F)) {
    // From here on only the first code is set, and the axes turn with it: +X and +Z here, +Y and
    // +Z in the next branch.
    if (tAll) {
      code1 = 2, axis1 = 0, axis2 = 2;
    } else if (Is(d[0], d[1], d[2], R, F, R)) {
      code1 = 3, axis1 = 0, axis2 = 2;
    }
  } else if (Is(d[3], d[4], d[5], F, R, R)) {
    if (tAll) {
      code1 = 2, axis1 = 1, axis2 = 2;
    } else if (Is(d[0], d[1], d[2], R, F, R)) {
      code1 = 3, axis1 = 1, axis2 = 2;
    }
  }
  symbolCode1 = code1;
  symbolCode2 = code2;
  symbolAxis1 = SupportSymbolVector::Axis(axis1);
  symbolAxis2 = SupportSymbolVector::Axis(axis2);
  symbolNormal = SupportSymbolVector::Normal(axis1, axis2);

  // Support kinds drawn in the three kinds of grid plane.
  supportZ = PlaneSupportKind(d[0], d[1], d[5]);
  supportX = PlaneSupportKind(d[2], d[1], d[3]);
  // The story plane's own codes are read only when neither other plane shows a support. Otherwise
  // it shows a support only if both are fixed: restrained translations with free rotations give 2
  // and 2, hence 0 here.
  if (supportX != 0 || supportZ != 0)
    supportStory = (supportX == 1 && supportZ == 1) ? 1 : 0;
  else
    supportStory = PlaneSupportKind(d[0], d[2], d[4]);
  NoteModelChange();
  supportFlag = (supportX != 0 || supportStory != 0 || supportZ != 0) ? 1 : 0;
}

const std::string& Node::LinkName(int dof) const {
  static const std::string kNone;
  if (!rare || !rare->linkNames || dof < 0 || dof >= 6) return kNone;
  return (*rare->linkNames)[dof];
}

void Node::SetLinkName(int dof, const std::string& link) {
  if (dof < 0 || dof >= 6) return;
  if (!rare || !rare->linkNames) {
    // Clearing a name that was never stored must not allocate the six strings.
    if (link.empty()) return;
    Rare().linkNames = std::make_unique<std::array<std::string, 6>>();
  }
  (*rare->linkNames)[dof] = link;
}

// ---------------------------------------------------------------------------

void Node::ProjectToPlane(const Vec3f& origin, const Vec3f& vertical, const Vec3f& horizontal) {
  // Each coordinate is the dot product of the offset from the origin with a plane direction, so it
  // is a true distance only for unit vectors. Offset (3, 4, 0) with horizontal (1, 0, 0) and
  // vertical (0, 1, 0) gives u 3 and v 4.
  const float dx = x - origin[0], dy = y - origin[1], dz = z - origin[2];
  planeU = dx * horizontal[0] + dy * horizontal[1] + dz * horizontal[2];
  planeV = dx * vertical[0] + dy * vertical[1] + dz * vertical[2];
}

void Node::ProjectDeformedToPlane(const Vec3f& origin, const Vec3f& vertical,
                                  const Vec3f& horizontal) {
  // Same projection, stored apart so that the undeformed plane coordinates survive.
  const float dx = deformedX - origin[0], dy = deformedY - origin[1], dz = deformedZ - origin[2];
  deformedPlaneU = dx * horizontal[0] + dy * horizontal[1] + dz * horizontal[2];
  deformedPlaneV = dx * vertical[0] + dy * vertical[1] + dz * vertical[2];
}
