#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/AbsElement.h"
#include "model/Node.h"
#include "model/SourceTag.h"
#include "properties/ElementGeometry.h"
#include "util/InternedText.h"
#include "util/LazyArray.h"
#include "util/LazyVector.h"
#include "util/RareText.h"

class NodeDB;
class LoadCase;
class ElementLoad;
class REZ;
class ForceGroup;
class EnergyGroup;
class SectionFlyweight;
class VelocityDepProperties;
class LineText;

using Point3f = std::array<float, 3>;
using Point2f = std::array<float, 2>;

// Unit vectors of a line element's local axis system.
struct LocalAxes {
  Vec3d x{};
  Vec3d y{};
  Vec3d z{};
};

// The two-node truss (kind 0), beam-column (1) or damper (5) between end
// node i and end node j.
//
// Every link (end nodes, section, rigid end zone, damper properties, force
// and energy group, load cases) is a two-sided registration: a setter first
// releases the current partner, then registers with the new one; null only
// releases. The element owns its element loads.
//
// The destructor releases every link, so an element must be destroyed before
// its nodes and the definitions it links to.
class LineElement : public AbsElement {
 public:
  // From a record: the end nodes are the first prime nodes of those names.
  // The element registers with its nodes only when both exist; a missing
  // node is left empty.
  LineElement(ElementType kind, const std::string& name, const std::string& nodeIName,
              const std::string& nodeJName);
  // From two nodes, named "E" followed by the serial.
  // The same with both nodes already found (the project reader looks each
  // name up once).
  LineElement(ElementType kind, const std::string& name, Node* nodeI, Node* nodeJ);
  LineElement(ElementType kind, Node* nodeI, Node* nodeJ);
  // From two points: the end nodes are found or created by NodeDB::AddNode
  // (i first); an end the node store cannot give (no working plane) stays
  // empty. Named "E" followed by the serial.
  LineElement(ElementType kind, float x1, float y1, float z1, float x2, float y2, float z2);
  ~LineElement() override;

  // --- end nodes --------------------------------------------------------------
  Node* GetNodeI() const { return endI; }
  Node* GetNodeJ() const { return endJ; }
  // Where the end-node links are kept, so that a walk over many elements
  // can ask for them from memory ahead of use.
  const void* EndNodeLinks() const { return &endI; }
  bool HasBothNodes() const { return endI != nullptr && endJ != nullptr; }
  // Unregisters from both ends, then registers with end i and end j.
  void AttachToNodes();
  // Each end present unregisters the element.
  void DetachFromNodes();
  // Puts `node` in place of the end that lies exactly at its position (end i
  // tested first); nothing when it is null, when an end already has its
  // name or when no end lies there.
  void ReplaceNode(Node* node);
  // Columns lower end first; beams and braces by increasing X, or by
  // increasing Z when the two X differ by less than 0.01.
  void OrderEndNodes() override;
  // True when OrderEndNodes would leave the ends as they are (also for an
  // element without both ends).
  bool EndNodesInDefaultOrder() const;

  // --- links ------------------------------------------------------------------
  void SetSection(SectionFlyweight* s);
  void ReleaseSection();
  SectionFlyweight* GetSection() const { return section; }
  void SetREZ(REZ* rez);
  void ReleaseREZ();
  REZ* GetREZ() const { return rigidEndZone; }
  void SetForceGroup(ForceGroup* group);
  void ReleaseForceGroup();
  ForceGroup* GetForceGroup() const { return forceGroup; }
  void SetEnergyGroup(EnergyGroup* group);
  void ReleaseEnergyGroup();
  EnergyGroup* GetEnergyGroup() const { return energyGroup; }
  void SetVelocityDepProperties(VelocityDepProperties* properties);
  void ReleaseVelocityDepProperties();
  VelocityDepProperties* GetVelocityDepProperties() const { return damperProperties; }

  // The case registers the element, then is appended to the load cases (no
  // duplicate check).
  void AttachLoadCase(LoadCase* lc);
  // Room for `more` attachments, so that a known run of them (the area-load
  // shares) grows the list once.
  void ReserveLoadCases(std::size_t more) { loadCases.reserve(loadCases.size() + more); }
  // The case drops the element, then every entry of it leaves the list.
  void DetachLoadCase(LoadCase* lc);
  const std::vector<LoadCase*>& LoadCases() const { return loadCases; }

  const std::vector<ElementLoad*>& ElementLoads() const { return elementLoads; }
  bool HasElementLoads() const { return !elementLoads.empty(); }
  ElementLoad* GetDisplayedLoad() const { return displayedLoad; }

  // --- element loads per load case ------------------------------------------
  // Attaches `lc`, then walks the held loads of the new load's own case name
  // (a load of any other case, the companion "GUI_AREA_LOAD_" case included,
  // is left alone): a held load of another direction is marked for removal;
  // the first held load of the same direction and kind (all user-defined,
  // all point or all uniform) takes the new load in (MergeLoad) and
  // recomputes its end forces; any other is marked. Only the last mark
  // counts: that load is destroyed. A load merged into none gets its end
  // forces and is appended.
  //
  // The element owns `load` from then on: a load merged into a held one is
  // destroyed with the parts it kept. A null load or one the element holds
  // already changes nothing and gives false; otherwise true.
  bool AddElementLoad(LoadCase* lc, ElementLoad* load);
  // What AddElementLoad does with a new composite of case `caseName` (the
  // name of `lc`) holding one uniform part of `value` in `direction`, without
  // making that composite when a held load takes the value in. The end
  // forces of the load that took the value, or of the new load, are left to
  // the caller: it calls that load's UpdateFixedEndForces with Geometry()
  // once it has added all it adds (the end forces then come out as after
  // AddElementLoad). Gives that load.
  ElementLoad* AddUniformPart(LoadCase* lc, const InternedText& caseName, const InternedText& direction,
                              float value);
  // Destroys the last held load of the new load's own case name, then
  // computes the new load's end forces and appends it. The case is not
  // attached. A null load or one held already changes nothing.
  void ReplaceElementLoad(LoadCase* lc, ElementLoad* load);
  // Detaches `lc`, then destroys the last held load of its name.
  void RemoveElementLoad(LoadCase* lc);
  // Destroys the last held load of that case name; the load cases are left
  // as they are.
  void RemoveElementLoadByName(const InternedText& caseName);
  // The displayed load becomes the first held load of that case name (none
  // when there is none); its point map, load diagram or, for a load mixing
  // point and uniform parts, the union of both is built.
  void SelectDisplayedLoad(const std::string& caseName);
  // The displayed load's Magnitude; 0 without one.
  double GetDisplayedMagnitude() const;
  // The displayed load's largest end force and end moment when it is all
  // user-defined; else 0.
  double GetDisplayedForceFEF() const;
  double GetDisplayedMomentFEF() const;
  // True when some held load's case name is in `caseNames`.
  bool HasElementLoadIn(const std::set<std::string>& caseNames) const;
  // Length and local axes for the end-force computations of the loads.
  ElementGeometry Geometry() const;
  // Every held load recomputes its end forces for the element as it now
  // lies (after its end nodes or its local-axis angle changed).
  void UpdateElementLoadEndForces();

  // --- records ----------------------------------------------------------------
  // The element's records of the project file by kind (beam-column line;
  // truss line and its GUI twin; damper lines); counts the element again in
  // the total and its kind's counter and takes its kind number as solver
  // number.
  void Write(std::ostream& os);
  // The gravity-run records of a brace: a beam-column's usual line behind
  // "GUI_" (which the solver skips and the reader takes back), a truss with
  // area 0, only the GUI twin of a damper. Counts as Write does.
  void WriteWithoutBraces(std::ostream& os);
  // Whether Write gives the element a solver line: a beam-column and a
  // truss always, a damper when its damper properties have a damper law.
  bool HasSolverLine() const;
  // The damper's solver line (when it has damper properties with a damper
  // law), its stiffness material, then its GUI twin.
  void WriteDamper(std::ostream& os);
  // The "Material Elastic" line of a stiffness given as a number.
  void WriteDamperStiffnessMaterial(std::ostream& os);
  // The "GUI_ElementLoad FEF" lines of every non-zero part of every load
  // (parts that cancel one another included); for a truss or beam-column
  // with non-zero loads in analysed cases also the "ElemLoadCase" line, the
  // "ElementLoad  FEF" lines and an empty line. A load whose end forces are
  // zero throughout gets no solver record.
  void WriteElementLoads(std::ostream& os);
  // Whether WriteElementLoads writes "GUI_ElementLoad" lines of a load of
  // case `caseName`; with `solverRecord`, whether it also writes that load's
  // "ElementLoad" line (record "<name>_<case>"). Asks only the loads of
  // that case, so that a reader can ask it of many elements.
  bool WritesLoadOf(std::string_view caseName, bool solverRecord) const;
  // True when some held non-zero load's case is a gravity case of the
  // analysis queue, directly or as "GUI_AREA_LOAD_" followed by such a case.
  bool HasAnalysisElementLoad() const;

  // Unregisters from both nodes; releases the section, the energy group, the
  // force group, the rigid end zone and the damper properties; every listed
  // load case drops the element (the list keeps its entries); destroys the
  // element loads.
  void ReleaseAll();
  // ReleaseAll, except that the element keeps its element loads: a divided
  // or merged element, which an undo gives back as it was.
  void ReleaseAllButLoads();
  // Every listed load case lists the element again (an undo that gives back
  // an element that kept its loads), or drops it (an undo that withdraws an
  // element); the element keeps its list and its loads.
  void RejoinLoadCases();
  void LeaveLoadCases();

  // --- kind -------------------------------------------------------------------
  // Each gives false and changes nothing when the element has that kind
  // already; otherwise moves one count from the current kind's counter to
  // the new kind's and changes the kind. The damper change also resets the
  // damping coefficient to 0 and the exponent to 1.
  bool ChangeToTruss();
  bool ChangeToBeamColumn();
  bool ChangeToDamper();
  // "BEAM" when the ends' Y differ by less than 0.01, else "COLUMN" when
  // both X and Z do, else "BRACE" (also without both nodes).
  std::string GetGeometricType() const;

  // --- geometry ---------------------------------------------------------------
  // Distance of the end nodes; also stored in `length`. 0 without both nodes.
  double GetLength();
  // The points at labelFraction of the length from each end.
  void UpdateLabelPoints();
  // The ends of the shrunken line the views draw: 0.1 and 0.9 of the way
  // from end i to end j, from where the end nodes are now (so a moved node
  // moves them too). Both at the origin without both nodes.
  std::array<std::array<float, 3>, 2> ShrunkEndPoints() const;
  // Local axes for the angle (degrees) about x, the length and the
  // difference end j - end i. A zero length gives zero vectors, never NaN.
  static LocalAxes ComputeLocalAxes(double angle, double length, double dx, double dy,
                                    double dz);
  // The element's own axes from its end nodes and localAxisAngle.
  LocalAxes ComputeLocalAxes() const;
  static Vec3d LocalVectorToGlobal(const Vec3d& v, const LocalAxes& axes);
  // Force (0..2) and moment (3..5) components projected on the axes.
  static Load6 GlobalToLocal(const Load6& globalValues, const LocalAxes& axes);
  // lx·x + ly·y + lz·z with the element's own axes.
  Point3f LocalToGlobal(float lx, float ly, float lz) const;

  // Truss and damper figures from the node positions (BuildSymbol) or the
  // deformed positions (BuildDeformedSymbol); a beam-column has none.
  void BuildSymbol();
  void BuildDeformedSymbol();
  void ClearHingeResults();
  // Empties the nine hinge polylines, then fills those of the non-zero hinge
  // results of the element's kind.
  void BuildHingeSymbols();
  // Projects the hinge symbols of the non-zero hinge results into the plane
  // through `origin` spanned by u and v; the other projected polylines are
  // emptied. Beam-column symbols are placed on curve points 1 (end i) and 9
  // (end j); without those points they are left empty.
  void ProjectToInclinedPlane(const Vec3f& origin, const Vec3f& u, const Vec3f& v);

  // --- class-wide state -------------------------------------------------------
  // Zeroes the total and the three kind counters (before writing).
  static void ResetWriteCounters();
  // Zeroes every counter, the serial counter included (clearing the store).
  static void ResetCounters();

  static std::int32_t totalCount;
  static std::int32_t trussCount;
  static std::int32_t beamColumnCount;
  static std::int32_t damperCount;
  // The last serial handed out; the number in the next automatic name is
  // one more.
  static std::int32_t serialCounter;
  static float circleScale;
  static float squareScale;
  static float axialScale;
  static float labelFraction;
  // The node store, first requested while the program starts.
  static NodeDB* const nodeStore;

  // --- fields read and set directly --------------------------------------------
  // The four-byte fields come first, right behind the base's small ones, so
  // that no padding is left between fields: a big building holds a hundred
  // thousand line elements.
  // The serial taken at construction (the number in the automatic name).
  std::int32_t serial = 0;
  // The number within the element's kind.
  std::int32_t kindNumber = 0;
  // Rotation of local y and z about local x, degrees.
  float localAxisAngle = 0.0f;
  float dampingCoefficient = 0.0f;
  float dampingExponent = 1.0f;
  // End-stiffness coefficients of a beam-column.
  float KZii = 4.0f;
  float KZjj = 4.0f;
  float KZij = 2.0f;
  float KYii = 4.0f;
  float KYjj = 4.0f;
  float KYij = 2.0f;
  Point3f labelPointI{};
  Point3f labelPointJ{};
  // Last value computed by GetLength (BuildHingeSymbols stores the deformed
  // length of a truss or damper).
  double length = 0.0;
  // Hinge values: index 0 axial (truss, damper), 1..8 beam-column (odd end i,
  // even end j).
  // Kept only once written (most elements never get results); reading an
  // unwritten one gives zeros and empty figures.
  using HingeValues = LazyArray<double, 9>;
  HingeValues hingeResults;
  LazyArray<std::vector<Point3f>, 9> hingeSymbols;
  LazyArray<std::vector<Point2f>, 9> hingeSymbolsInPlane;
  // Deformed axis, end i to end j (eleven points once computed). Like the
  // figure below, it takes a pointer's room until it is first filled.
  LazyVector<Point3f> curve;
  // X, Y, Z per point, two points per segment.
  LazyVector<float> symbol;
  // Element-load case name read from the element's record.
  SourceTag sourceTag = "0";
  // Name of the elastic material a damper with a numeric stiffness writes.
  RareText damperMaterialTag;

 protected:
  std::vector<LoadCase*> loadCases;
  // Owned.
  std::vector<ElementLoad*> elementLoads;
  // One of elementLoads, or null.
  ElementLoad* displayedLoad = nullptr;

 private:
  // Counters and label points shared by the constructors.
  void TakeNumbers();
  // Registers a new element with its end nodes: none of them can list it
  // yet, so there is nothing to unregister first.
  void RegisterWithNodes();
  // Destroys every element load and empties the list.
  void DestroyElementLoads();
  // Takes the load out of the list and destroys it; the displayed load is
  // cleared when it is that load.
  void DestroyElementLoad(ElementLoad* load);
  // The last held load of that case name, or null.
  ElementLoad* LastLoadOfCase(const InternedText& caseName) const;
  // The "Element  Truss" line (area 0 when `zeroArea`) and its GUI twin.
  void WriteTruss(std::ostream& os, bool zeroArea);
  // The "GUI_Element  VD_Element" line; `keyword` carries the blanks.
  void WriteDamperGUILine(std::ostream& os, const char* keyword);
  // The element-load case part of the beam-column and truss lines.
  void WriteLoadCasePart(std::ostream& os) const;
  void WriteLoadCasePart(LineText& line) const;
  // Energy and force group names or "0", each followed by two blanks.
  void WriteGroups(std::ostream& os) const;
  void WriteGroups(LineText& line) const;
  // Figure of a truss or damper between two positions.
  void BuildSymbolBetween(const Point3f& pi, const Point3f& pj);
  static std::int32_t* KindCounter(ElementType kind);
  bool ChangeKind(ElementType newKind);

  REZ* rigidEndZone = nullptr;
  ForceGroup* forceGroup = nullptr;
  EnergyGroup* energyGroup = nullptr;
  SectionFlyweight* section = nullptr;
  VelocityDepProperties* damperProperties = nullptr;
  Node* endI = nullptr;
  Node* endJ = nullptr;
};
