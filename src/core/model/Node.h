#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "model/CreationSerial.h"
#include "model/InclinedPlane.h"
#include "model/SupportSymbolVector.h"
#include "util/LazyBox.h"
#include "util/LazyVector.h"

class LineElement;
class JointElement;
class PanelElement;
class AREA;
class LoadCase;
class Constraint;
class NodeDB;

// Degree-of-freedom codes. Degrees of freedom are ordered UX, UY, UZ, RX,
// RY, RZ everywhere; Y is vertical.
inline constexpr int kFreeDof = 0;
inline constexpr int kRestrainedDof = -1;
// The degree of freedom follows the same degree of freedom of the node named
// in the link name of the same index.
inline constexpr int kLinkedDof = 66300880;

using Vec3d = std::array<double, 3>;
using Load6 = std::array<double, 6>;

// A point of the building model with its degrees of freedom, mass, springs,
// nodal loads, attached elements and areas, constraint and shown results.
class Node final {
 public:
  // What a result pass reads and writes of every node lies together in the
  // object's first cache line, so that a pass over a big building touches
  // one line a node.
  alignas(64) int number = 0;
  float deformedX = 0, deformedY = 0, deformedZ = 0;
  std::array<float, 6> displacements{};

 private:
  float x = 0, y = 0, z = 0;

 public:
  // The support symbol of the 3D view and the support kinds, set by
  // UpdateSupportSymbol; kept small, they fill the rest of the first cache
  // line.
  SupportSymbolVector symbolAxis1 = SupportSymbolVector::Axis(2);
  SupportSymbolVector symbolAxis2 = SupportSymbolVector::Axis(0);
  SupportSymbolVector symbolNormal = SupportSymbolVector::Normal(2, 0);
  std::int8_t symbolCode1 = 0;
  std::int8_t symbolCode2 = 0;
  std::int8_t supportFlag = 0;
  // Support kinds per plane: 0 none, 1 fixed, 2 pinned, 3 roller.
  std::int8_t supportX = 0;
  std::int8_t supportStory = 0;
  std::int8_t supportZ = 0;
  bool prime = true;

  Node(int number, float x, float y, float z);
  ~Node();
  // Nodes are made from one pool of large pages: a pass over every node of
  // a big building then meets few pages (see SlabPool).
  static void* operator new(std::size_t size);
  static void operator delete(void* node) noexcept;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- name and position -------------------------------------------------
  const std::string& Name() const { return name; }
  // Renames the node; the node store's name index follows.
  void SetName(const std::string& newName);
  float X() const { return x; }
  float Y() const { return y; }
  float Z() const { return z; }
  // Moves the node; the node store's level index follows. The deformed
  // position is left as it is.
  void SetPosition(float nx, float ny, float nz);

  // --- attachments (no duplicate check; detaching removes every equal entry)
  void AttachLineElement(LineElement* e);
  void DetachLineElement(LineElement* e);
  void AttachJointElement(JointElement* e);
  void DetachJointElement(JointElement* e);
  void AttachPanelElement(PanelElement* e);
  void DetachPanelElement(PanelElement* e);
  void AttachArea(AREA* a);
  void DetachArea(AREA* a);
  const std::vector<LineElement*>& LineElements() const { return lineElements; }
  const std::vector<JointElement*>& JointElements() const {
    return rare ? rare->jointElements : NoneOf<JointElement*>();
  }
  const std::vector<PanelElement*>& PanelElements() const {
    return rare ? rare->panelElements : NoneOf<PanelElement*>();
  }
  const std::vector<AREA*>& Areas() const { return areas; }
  // Shows in a plain message box how many line elements are attached and
  // their names.
  void ShowObservers() const;

  void SetConstraint(Constraint* c);
  void ReleaseConstraint();
  Constraint* GetConstraint() const { return rare ? rare->constraint : nullptr; }
  // True when no line, joint or panel element and no load area uses the node
  // and it belongs to no constraint.
  bool IsFree() const;

  // --- nodal loads --------------------------------------------------------
  void AttachLoadCase(LoadCase* lc);
  void DetachLoadCase(LoadCase* lc);
  const std::vector<LoadCase*>& LoadCases() const {
    return rare ? rare->loadCases : NoneOf<LoadCase*>();
  }
  void AddNodalLoad(LoadCase* lc, const Load6& values);
  void SetNodalLoad(LoadCase* lc, const Load6& values);
  void RemoveNodalLoad(LoadCase* lc);
  void AddLoadByName(const std::string& key, const Load6& values);
  void RemoveLoadByName(const std::string& key);
  bool HasLoadCaseIn(const std::set<std::string>& names) const;
  bool HasNodalLoads() const { return !nodalLoads.empty(); }
  bool HasSprings() const { return !springs.empty(); }
  bool HasMass() const { return mass.size() == 6; }
  bool HasDofCodes() const;
  bool HasNoLinkedDof() const;
  void ResetMass();
  void CompactMass();
  void SelectDisplayedLoad(const std::string& key);
  double GetDisplayedForceMax() const;
  double GetDisplayedMomentMax() const;

  // --- records ---------------------------------------------------------------
  // Per nodal-load entry in key order: the solver's "LoadPattern" line when
  // an enabled analysis uses the case (a gravity, load-controlled or
  // displacement-controlled case, or "GUI_AREA_LOAD_" followed by a gravity
  // case), then always the "GUI_LoadPattern" line.
  void WriteNodalLoads(std::ostream& os) const;
  // The "Spring" line: the six direct stiffnesses (0 for an absent key), then
  // every coupling term in key order.
  void WriteSprings(std::ostream& os) const;

  // --- degrees of freedom -------------------------------------------------
  // Recomputes the support flag, the three plane kinds and the 3D symbol from
  // the codes; call after every change of the codes.
  void UpdateSupportSymbol();
  const std::string& LinkName(int dof) const;
  void SetLinkName(int dof, const std::string& link);

  // --- inclined plane -----------------------------------------------------
  void ProjectToPlane(const Vec3f& origin, const Vec3f& vertical, const Vec3f& horizontal);
  void ProjectDeformedToPlane(const Vec3f& origin, const Vec3f& vertical, const Vec3f& horizontal);

  // --- fields set directly by readers, dialogs and result readers ----------
  // (The support symbols and kinds and `prime` lie in the first cache line,
  // above.)
  float planeU = 0, planeV = 0;
  float deformedPlaneU = 0, deformedPlaneV = 0;
  std::array<int, 6> dofCodes{};
  // Loads, springs, mass and the displayed load are absent from nearly every
  // node of a big building; each takes a pointer's room until it is set.
  // Nodal loads by load-case name (or "GUI_AREA_LOAD_" + name): FX FY FZ MX MY MZ.
  LazyBox<std::map<std::string, Load6>> nodalLoads;
  // Springs: "Kux" … "Krz", and coupling terms such as "Kuxuy".
  LazyBox<std::map<std::string, float>> springs;
  LazyVector<double> displayedLoad;
  // Empty (no mass) or six components.
  LazyVector<double> mass;
  // Results of the shown step (made when results are read).
  LazyVector<double> stepResults;

  // Position in the node store's list (managed by the store).
  std::size_t& ListSlot() { return listSlot; }
  std::size_t ListSlot() const { return listSlot; }
  // Order of creation among nodes, elements and areas (see CreationSerial.h).
  const std::uint64_t creationSerial = NextCreationSerial();

 private:
  friend class NodeDB;
  friend class Constraint;

  // What few nodes of a big building have, in one block made at the first
  // of them: load cases with a load on the node, joint and panel elements,
  // the constraint and the link names.
  struct RareParts {
    std::vector<LoadCase*> loadCases;
    std::vector<JointElement*> jointElements;
    std::vector<PanelElement*> panelElements;
    Constraint* constraint = nullptr;
    std::unique_ptr<std::array<std::string, 6>> linkNames;
  };
  RareParts& Rare();
  template <class T>
  static const std::vector<T>& NoneOf() {
    static const std::vector<T> none;
    return none;
  }
  // A constraint letting the node go: the link is cleared when it is still
  // to `c` (the node may have joined another constraint meanwhile).
  void ForgetConstraint(const Constraint* c) {
    if (rare && rare->constraint == c) rare->constraint = nullptr;
  }

  std::vector<LineElement*> lineElements;
  std::vector<AREA*> areas;
  std::unique_ptr<RareParts> rare;
  std::string name;
  std::size_t listSlot = SIZE_MAX;
  // The store that owns the node, told of renames and moves.
  NodeDB* store = nullptr;
};
