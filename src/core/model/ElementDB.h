#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/ElementDBMemento.h"
#include "model/ElementDisplayCopy.h"
#include "model/ElementType.h"
#include "model/LoadCarryOver.h"
#include "model/MergeWorkList.h"
#include "model/NameIndex.h"
#include "model/SlotIterator.h"
#include "model/SlotList.h"
#include "model/ViewPlaneType.h"

class AbsElement;
class LineElement;
class JointElement;
class PanelElement;
class AREA;
class Node;
class GridDB;
class NodeDB;
class SectionFlyweightFactory;
class REZ;

// The single store of every element of the model: line elements (in three
// lists by geometric role: beams, columns, braces), panels, joints and load
// areas. It keeps per-view maps of what lies in the current working plane,
// creates line elements with their duplicate rules, panels, joints and areas,
// finds elements by name, answers working-plane membership and records what
// each edit added and removed so that the edit can be undone.
//
// The store owns every element and area it creates or is given (the readers
// append straight to its lists). Elements taken out of the lists by an edit
// stay alive, since the edit's memento refers to them, until Clear().
class ElementDB {
 public:
  // An ordered list of the store's objects. Appending puts the object at the
  // end and hands it to the store, which takes ownership and indexes its
  // name; an object already in one of the store's lists of its kind is left
  // where it is (an element lives in at most one role list). Removal is left
  // to the store's own operations. Every object records its own position
  // (ListSlot()), so membership, appending and removal take constant time and
  // edits of big buildings never walk or hash a whole list.
  template <class T>
  class List {
   public:
    using const_iterator = SlotIterator<T>;

    List(const List&) = delete;
    List& operator=(const List&) = delete;

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool Contains(const T* item) const { return items_.Contains(item); }
    // First and last entry in list order, or null.
    T* front() const { return items_.Front(); }
    T* back() const { return items_.Back(); }
    std::vector<T*> ToVector() const { return items_.ToVector(); }

    // Appends `item` (null is ignored); the store takes ownership of it.
    void push_back(T* item) {
      if (!item || store_->IsInAnyList(item)) return;
      items_.PushBack(item);
      store_->OnListed(item);
    }

   private:
    friend class ElementDB;
    explicit List(ElementDB* store) : store_(store) {}

    // Takes `item` out; false when it was not listed.
    bool Remove(T* item) {
      if (!items_.Remove(item)) return false;
      store_->OnUnlisted(item);
      return true;
    }
    // Empties the list without telling the store.
    void Reset() { items_.Clear(); }
    // Rank of `item` in list order (grows with the position); SIZE_MAX when
    // it is not listed.
    std::size_t Position(const T* item) const { return Contains(item) ? item->ListSlot() : SIZE_MAX; }

    ElementDB* store_;
    SlotList<T> items_;
  };

  // Per-view map: a float key (one in-plane coordinate) to the elements filed
  // under it, in filing order. Keys are compared exactly.
  using LineMap = std::map<float, std::vector<LineElement*>>;
  using PanelMap = std::map<float, std::vector<PanelElement*>>;
  using JointMap = std::map<float, std::vector<JointElement*>>;
  using AreaMap = std::map<float, std::vector<AREA*>>;

  static ElementDB* Instance();

  ElementDB(const ElementDB&) = delete;
  ElementDB& operator=(const ElementDB&) = delete;

  // --- working plane ------------------------------------------------------
  // Sets the node store's view, then empties and rebuilds the per-view maps
  // for grid line `planeIndex` (from 1) of direction `viewType`, or for the
  // grid store's current inclined plane when `viewType` is 4.
  void SetView(int viewType, int planeIndex);
  int GetViewType() const { return viewType; }
  // The coordinate of grid line `planeIndex` of direction `viewType`, asked
  // of the grid store anew (0 when there is no such line).
  float GetViewCoordinate() const;
  void ClearViewMaps();
  // Refill the maps (the callers empty them first).
  void BuildPlaneMaps();
  void BuildInclinedPlaneMaps();

  // --- line-element creation (view type, point 1 = end i, point 2 = end j) --
  // Each refuses a duplicate of an element filed in the current plane with
  // " Duplication Beam ", " Duplication Column " or " Duplication Brace ";
  // otherwise it builds the element on the nodes the node store finds or
  // creates and files it. A segment for which the node store gives no node
  // is refused silently.
  void AddBeamColumnBeam(int viewType, float x1, float y1, float z1, float x2, float y2, float z2);
  void AddBeamColumnColumn(int viewType, float x1, float y1, float z1, float x2, float y2, float z2);
  void AddBeamColumnBrace(int viewType, float x1, float y1, float z1, float x2, float y2, float z2);
  void AddTrussBeam(int viewType, float x1, float y1, float z1, float x2, float y2, float z2);
  void AddTrussColumn(int viewType, float x1, float y1, float z1, float x2, float y2, float z2);
  void AddTrussBrace(int viewType, float x1, float y1, float z1, float x2, float y2, float z2);
  void AddDamperBeam(int viewType, float x1, float y1, float z1, float x2, float y2, float z2);
  void AddDamperColumn(int viewType, float x1, float y1, float z1, float x2, float y2, float z2);
  void AddDamperBrace(int viewType, float x1, float y1, float z1, float x2, float y2, float z2);
  // True when a1 and a2 (the existing element's ends) both lie in the closed
  // interval between b1 and b2 (the new segment's ends).
  static bool IsOverlapping(float a1, float a2, float b1, float b2);
  // Files an element that already exists by its geometric type, in its role
  // list and added log; the per-view maps are left to the next rebuild. An
  // element without both end nodes is not filed.
  void AddLineElement(LineElement* element);
  // The role list a line element belongs in by its geometry
  // (LineElement::GetGeometricType): columns, beams or braces. Reading a
  // file, adding an element and refiling all decide the role by it.
  List<LineElement>& RoleListOf(const LineElement& element);
  // Moves each listed element of `elements` whose role list no longer fits
  // its geometry (its end nodes moved) to the end of the list of its new
  // role, in the order the file has them, as reading the saved file files
  // them; the change logs are left alone and the per-view maps to the next
  // rebuild. Gives how many moved.
  std::size_t RefileByRole(const std::vector<LineElement*>& elements);
  // True when `name` may be given to a line, panel or joint element; shows
  // "Invalid Tag!" or "Duplicate Tag!" and gives false otherwise.
  bool IsNewElementTag(const std::string& name) const;

  // --- panels, joints and areas -------------------------------------------
  // Orders the first four nodes into quadrant order around their centre in
  // the plane of `viewType` (0, 1 or 2) and makes a panel of them; "Panel is
  // lack" when a quadrant stays empty.
  void AddPanelElement(int viewType, const std::vector<Node*>& nodes);
  // One joint per (node i, node j) pair, then the per-view maps are rebuilt.
  void AddJointElements(std::vector<std::pair<Node*, Node*>> pairs);
  // A load area on four nodes ordered around their centroid; "AREA is lack"
  // when a corner is missing.
  void AddArea(int viewType, std::vector<Node*> nodes);
  // For exactly four nodes: the one with the smallest x first, the others by
  // ascending slope dz/dx seen from it.
  static void OrderAreaCorners(std::vector<Node*>& nodes);
  // Detaches each area from its corners and its load cases and takes it out
  // of the list; the areas stay alive until Clear().
  void DeleteAreas(const std::vector<AREA*>& doomed);
  // The listed area whose four corners are exactly the nodes of `corners`,
  // in any order, or null (also for other than four distinct nodes). Only
  // the areas the corners carry (every node keeps its own) are looked at,
  // never the whole list.
  AREA* FindAreaOnCorners(const std::vector<Node*>& corners) const;

  // --- names --------------------------------------------------------------
  // Renames an element or an area and keeps the name index true. Use these
  // instead of changing a listed object's name directly. An element name "E",
  // "P" or "J" followed by a number raises that prefix's automatic-name
  // counter to the number when it is higher, so that no automatic name
  // repeats it.
  void RenameElement(AbsElement* element, const std::string& newName);
  void RenameArea(AREA* area, const std::string& newName);

  // First element of that name (byte comparison): line elements in the order
  // columns, beams, braces.
  LineElement* FindLineElement(const std::string& name) const;
  // Makes room in the line-element name index for `count` names, so that a
  // reader filing many elements does not rebuild it as it grows.
  void ReserveLineNames(std::size_t count) { lineByName.reserve(count); }
  // First line element (columns, beams, braces) whose sourceTag is `tag`.
  LineElement* FindLineElementBySourceTag(const std::string& tag) const;
  PanelElement* FindPanelElement(const std::string& name) const;
  JointElement* FindJointElement(const std::string& name) const;
  AREA* FindArea(const std::string& name) const;
  // The elements named in the map, in key order; empty and unknown names are
  // skipped.
  std::vector<LineElement*> GetLineElementsByNames(const std::map<int, std::string>& names) const;
  std::vector<PanelElement*> GetPanelElementsByNames(const std::map<int, std::string>& names) const;
  std::vector<JointElement*> GetJointElementsByNames(const std::map<int, std::string>& names) const;
  std::vector<AREA*> GetAreasByNames(const std::map<int, std::string>& names) const;
  // Files the names of the elements and areas made since the last lookup
  // now. A lookup by name files them first: after a model is read, that is
  // every name (milliseconds for a hundred thousand elements), which the
  // views have done while the window is idle rather than in the first pick.
  void FileNamesNow() const;

  // --- working-plane membership -------------------------------------------
  bool IsNodeInView(const Node* node) const;
  bool IsLineElementInView(const LineElement* element) const;
  // Node i in the current grid plane; false in the inclined plane.
  bool IsJointElementInView(const JointElement* joint) const;
  bool IsPanelElementInView(const PanelElement* panel) const;
  bool IsAreaInView(const AREA* area) const;
  // (a - p)(b - p) <= 0.01 with p the current plane's coordinate.
  bool IsViewPlaneBetween(float a, float b) const;

  // --- lists (new vectors the caller owns) ----------------------------------
  // Entries of the per-view maps in key order. Elements an edit took out of
  // the lists since the last rebuild are left out.
  std::vector<LineElement*> GetViewLineElements() const;
  std::vector<JointElement*> GetViewJointElements() const;
  std::vector<PanelElement*> GetViewPanelElements() const;
  // Beams, then braces, then columns.
  std::vector<LineElement*> GetLineElements() const;
  std::vector<JointElement*> GetJointElements() const { return joints.ToVector(); }
  std::vector<PanelElement*> GetPanelElements() const { return panels.ToVector(); }
  std::vector<AREA*> GetAreas() const { return areas.ToVector(); }
  // Beams, columns, braces, panels, joints.
  std::vector<std::string> GetElementNames() const;
  std::vector<std::string> GetJointElementNames() const;
  std::vector<std::string> GetPanelElementNames() const;
  // Names of the line elements of one kind, over beams, columns, braces.
  std::vector<std::string> GetBeamColumnNames() const;
  std::vector<std::string> GetTrussNames() const;
  std::vector<std::string> GetDamperNames() const;
  // Beams + columns + braces + panels + joints (areas not counted).
  int GetElementCount() const;
  // True when the element is in one of the three line-element lists.
  bool IsListed(const LineElement* element) const;

  // --- change records -------------------------------------------------------
  // Moves the ten logs into a new memento (the caller owns it).
  ElementDBMemento* CreateMemento();
  // Undo: puts back what the edit removed, then withdraws what it added.
  void SetMemento(ElementDBMemento* memento);
  void RestoreMementoRemovals(ElementDBMemento* memento);
  // Takes the elements out of their lists and lets them release their
  // links (their element loads are destroyed) and their free end nodes; the
  // logs then hold them as removed.
  void DeleteLineElements(const std::vector<LineElement*>& doomed);
  void DeleteJointElements(const std::vector<JointElement*>& doomed);
  void DeletePanelElements(const std::vector<PanelElement*>& doomed);

  const std::vector<LineElement*>& AddedColumns() const { return changeLog.addedColumns; }
  const std::vector<LineElement*>& RemovedColumns() const { return changeLog.removedColumns; }
  const std::vector<LineElement*>& AddedBeams() const { return changeLog.addedBeams; }
  const std::vector<LineElement*>& RemovedBeams() const { return changeLog.removedBeams; }
  const std::vector<LineElement*>& AddedBraces() const { return changeLog.addedBraces; }
  const std::vector<LineElement*>& RemovedBraces() const { return changeLog.removedBraces; }
  const std::vector<PanelElement*>& AddedPanels() const { return changeLog.addedPanels; }
  const std::vector<PanelElement*>& RemovedPanels() const { return changeLog.removedPanels; }
  const std::vector<JointElement*>& AddedJoints() const { return changeLog.addedJoints; }
  const std::vector<JointElement*>& RemovedJoints() const { return changeLog.removedJoints; }

  // --- walks over all elements ----------------------------------------------
  // Default end-node order of every beam, column and brace; an element whose
  // ends were swapped recomputes the end forces of its loads.
  void ResetLocalAxes();
  // How many beams, columns and braces ResetLocalAxes would turn round.
  std::size_t CountNonDefaultLocalAxes() const;
  // Empties the result values of every line element, panel and joint.
  void ClearElementResults();
  // Every column, beam and brace shows its first load of the case (or none)
  // and every area its label for the case; each display maximum that is not
  // 0 sets its drawing scale (grid scale × 50 ÷ maximum). True when some
  // maximum is not 0.
  bool SetDisplayedElementLoad(const std::string& caseName);
  // Every beam, column and brace destroys its last load of the case; the
  // beams are left out when `beamsToo` is false (for a caller that walks
  // them itself and removes theirs on its way).
  void RemoveElementLoadByName(const std::string& caseName, bool beamsToo = true);

  // --- records ----------------------------------------------------------------
  // The element block: beams, columns, braces, panels and joints (which
  // take their solver numbers 1..N in this order), the areas, then the
  // element loads. Zeroes the element counters first (the writers count
  // again) and brings the name serials in line with the names in use.
  void Write(std::ostream& os);
  // The same for the gravity run without braces: beam-column braces are
  // left out, truss braces have area 0, damper braces only their GUI line.
  // Braces still take their solver numbers.
  void WriteWithoutBraces(std::ostream& os);
  // The serials behind "E", "P" and "J" names := the largest number in use
  // in names of that form in any element list (0 when none).
  void ResetNameCounters();
  // Raises the serial of the prefix of `name` ("E", "P" or "J" followed by a
  // number) to that number when it is higher.
  static void RaiseNameCounter(const std::string& name);

  // Destroys every element and area (listed or kept by mementos), empties
  // the lists, maps and logs and zeroes the element name counters. View
  // state and tolerances stay. Must run before the node store and the
  // property registries are cleared: elements let go of their nodes and
  // definitions as they are destroyed.
  void Clear();

  // --- per-view maps (may hold elements taken out since the last rebuild) ---
  const LineMap& ViewBeams() const { return viewBeams; }
  const LineMap& ViewColumns() const { return viewColumns; }
  const LineMap& ViewBraces() const { return viewBraces; }
  const PanelMap& ViewPanels() const { return viewPanels; }
  const AreaMap& ViewAreas() const { return viewAreas; }
  const JointMap& ViewJoints() const { return viewJoints; }

  // --- fields read and set directly -----------------------------------------
  int viewType = kPlaneX;
  int planeIndex = 1;
  float viewCoordinate = 0;
  // Tolerances in model units. The main window sets the column, beam, layer
  // and point tolerances from pixel counts times the plane view's scale
  // (Tolerances::Reset) whenever the scale changes.
  float inclinedTolerance = 1e-5f;
  float columnTolerance = 0.01f;
  float beamTolerance = 0.01f;
  float layerTolerance = 0.001f;
  float pointTolerance = 0.0f;
  // Drawing scales of the displayed element loads, and the maxima they were
  // computed from.
  std::array<float, 3> loadScales{1.0f, 1.0f, 1.0f};
  std::array<double, 3> loadMaxima{};
  // Fraction of its length by which a line element is drawn inset at each end.
  float drawInset = 0.05f;

  // The lists; readers append to them directly.
  List<LineElement> braces;
  List<LineElement> beams;
  List<LineElement> columns;
  List<PanelElement> panels;
  List<AREA> areas;
  List<JointElement> joints;
  // What the element drawing shows, in which sizes and colours.
  ElementDisplayCopy display;

 private:
  ElementDB();

  enum Role { kBeamRole, kColumnRole, kBraceRole };

  // One adder for all nine.
  void AddLine(ElementType kind, Role role, int type, float x1, float y1, float z1, float x2,
               float y2, float z2);
  // Number of existing elements that the new segment duplicates (at most one
  // when `firstOnly`).
  int CountDuplicates(Role role, ElementType kind, int type, float x1, float y1, float z1,
                      float x2, float y2, float z2, bool firstOnly);
  void ClearLineLogs();

  // Hooks of the lists.
  void OnListed(LineElement* e);
  void OnListed(PanelElement* e);
  void OnListed(JointElement* e);
  void OnListed(AREA* a);
  void OnUnlisted(LineElement* e);
  void OnUnlisted(PanelElement* e);
  void OnUnlisted(JointElement* e);
  void OnUnlisted(AREA* a);
  void Adopt(AbsElement* e);
  void Adopt(AREA* a);
  // True when the object is in one of the store's lists of its kind.
  bool IsInAnyList(const LineElement* e) const;
  bool IsInAnyList(const PanelElement* e) const;
  bool IsInAnyList(const JointElement* e) const;
  bool IsInAnyList(const AREA* a) const;
  int LineListings(const LineElement* e) const;
  // Rank of a listed line element in the walk order columns, beams, braces.
  std::size_t LineRank(const LineElement* e) const;

  // The brace index: braces of viewBraces by their two in-plane end points
  // (unordered), for the view type it was built for (-1: not built).
  struct BraceKey {
    float h1, v1, h2, v2;
    bool operator==(const BraceKey& o) const {
      return h1 == o.h1 && v1 == o.v1 && h2 == o.h2 && v2 == o.v2;
    }
  };
  struct BraceKeyHash {
    std::size_t operator()(const BraceKey& k) const;
  };
  static bool MakeBraceKey(int type, float x1, float y1, float z1, float x2, float y2, float z2,
                           BraceKey& key);
  void EnsureBraceIndex(int type);
  void FileBrace(float key, LineElement* e);
  void InvalidateBraceIndex();

  bool IsPointInView(float x, float y, float z) const;
  // Both writers; `withoutBraces` writes the braces for the gravity run.
  void WriteBlock(std::ostream& os, bool withoutBraces);
  // Removes the node from the node store when it is free, as a prime or a
  // secondary node according to what it is.
  void RemoveNodeIfFree(Node* node);

  // What the edit under way added and removed; CreateMemento hands it on.
  ElementDBMemento changeLog;

  GridDB* gridDB;
  NodeDB* nodeDB;
  SectionFlyweightFactory* sectionFactory;

  LineMap viewBraces;
  LineMap viewBeams;
  LineMap viewColumns;
  PanelMap viewPanels;
  AreaMap viewAreas;
  JointMap viewJoints;

  std::unordered_map<BraceKey, std::vector<LineElement*>, BraceKeyHash> braceIndex;
  int braceIndexType = -1;

  // Listed objects by name.
  NameIndex<LineElement> lineByName;
  NameIndex<PanelElement> panelByName;
  NameIndex<JointElement> jointByName;
  NameIndex<AREA> areaByName;
  // First line element per source tag, built on demand after the lists or
  // any source tag changed (the readers set the tags before they look them
  // up, so it is built once per reading).
  mutable std::unordered_map<std::string, LineElement*> firstBySourceTag;
  mutable bool sourceTagIndexValid = false;
  mutable std::uint64_t sourceTagIndexChanges = 0;

  // Everything the store owns, listed or kept by mementos, in adoption order
  // (each object marks itself as owned, so adoption needs no lookup).
  std::vector<AbsElement*> ownedElements;
  std::vector<AREA*> ownedAreas;
  std::unordered_set<const AREA*> ownedAreaSet;

  // --- dividing and merging line elements, shape curves, parent sections -----
 public:
  // Replaces each listed element of `elements` by `count` pieces along its
  // axis whose lengths grow linearly from the first piece to the last, the
  // last `ratio` times as long as the first. The pieces take the element's
  // own end nodes at both ends and find or create the nodes in between by
  // their full 3D position. A count below 2 or a ratio that is not a
  // positive number changes nothing (not even the change logs); an element
  // too short for pieces of at least the duplicate tolerance stays whole.
  // Afterwards the logs hold the pieces as added and the divided elements
  // as removed, so that an undo puts the model back.
  void DivideLineElements(const std::vector<LineElement*>& elements, int count, float ratio);
  // Merges the elements of `elements` that continue one another into single
  // elements; the logs then hold the final merged elements as added and the
  // merged-away elements as removed.
  void MergeLineElements(const std::vector<LineElement*>& elements);
  // The element loads that DivideLineElements and MergeLineElements with
  // the same arguments could not carry over to the new elements (the
  // divided or merged elements keep them, for an undo); nothing changes.
  LoadCarryOver::Losses UncarriedLoadsOfDivision(const std::vector<LineElement*>& elements, int count,
                                                 float ratio);
  LoadCarryOver::Losses UncarriedLoadsOfMerge(const std::vector<LineElement*>& elements);
  // True when a and b share an end node (by name) and run on in the same
  // direction through it.
  bool IsMergeable(LineElement* a, LineElement* b);
  // Makes the element spanning a and b when they are mergeable, files it,
  // lets a and b release their links and keeps them for deletion.
  bool MergeTwo(LineElement* a, LineElement* b);
  LineElement* GetLastMerged() const { return lastMerged; }
  // Resets every node's displacements, then rebuilds every line element's
  // eleven-point curve from its end displacements.
  void ComputeDeformedShapes();
  // Rebuilds the curve of every beam, then column, then brace from the
  // displacements its end nodes hold now (the result readers set them).
  void ComputeCurves();
  // One element's eleven-point curve from its end nodes' displacements:
  // cubic Hermite deflection in its local axes, point 0 at node i's
  // displaced position. An element without both nodes gets no points.
  static void ComputeCurve(LineElement* e);
  // The line elements of one role list by kind.
  struct KindCounts {
    int beamColumns = 0;
    int trusses = 0;
    int dampers = 0;
  };
  struct LineElementCounts {
    KindCounts beams, columns, braces;
  };
  // Recounts the beams, columns and braces by kind; changes nothing.
  LineElementCounts CountLineElementsByKind() const;
  // The running element counters of the element classes (line elements in
  // all and by kind, panels, joints), copied by UpdateElementCounts before
  // each hinge pass.
  struct ElementCounters {
    std::int32_t lineElements = 0;
    std::int32_t trusses = 0;
    std::int32_t beamColumns = 0;
    std::int32_t dampers = 0;
    std::int32_t panels = 0;
    std::int32_t joints = 0;
  };
  void UpdateElementCounts();
  ElementCounters elementCounters;
  // Gives the elements that carry a derived reinforced-concrete section
  // their parent section back and removes the derived sections.
  void RestoreParentSections();

 private:
  // Which end nodes a and b share, by name: 0 none, 1 a.j = b.i, 2 a.j =
  // b.j, 3 a.i = b.i, 4 a.i = b.j (the first that holds).
  static int SharedEndCase(const LineElement* a, const LineElement* b);
  static int SharedEndCase(const Node* ai, const Node* aj, const Node* bi, const Node* bj);
  // The shared-end case of two elements given by their end nodes and
  // lengths when they continue each other, else 0.
  static int MergeableCase(const Node* ai, const Node* aj, double la, const Node* bi, const Node* bj,
                           double lb);
  // The distance of two end nodes as LineElement::GetLength measures it.
  static double EndDistance(const Node* i, const Node* j);
  // Whether DivideLineElements divides the element (listed, with two
  // different end nodes, long enough for its pieces).
  bool DividesWhole(LineElement* e, int count, float ratio);
  // The pieces of `e`, from its end i to its end j, take the loads it
  // carries over; the merged element those of `a` and `b`.
  void CarryLoadsToPieces(const LineElement* e, const std::vector<LineElement*>& pieces);
  void CarryLoadsToMerged(const LineElement* a, const LineElement* b, LineElement* merged);
  // DeleteLineElements; with `keepLoads` the elements keep their element
  // loads (the load cases drop them), so that an undo gives them back.
  void RemoveLineElements(const std::vector<LineElement*>& doomed, bool keepLoads);
  // The rigid end zone a merged element takes from the zones of its two
  // parts, joined by `sharedCase`. Null when neither part had one.
  REZ* MergedZone(REZ* za, REZ* zb, int sharedCase, const LineElement* merged);
  // Puts each element of `made` that is still listed into its role's added
  // log.
  void LogAdded(const std::vector<LineElement*>& made);
  // Restores one element's parent section when its section is of one of
  // the given kinds.
  void RestoreParentSection(LineElement* element, std::initializer_list<const char*> kinds);

  // Working state of a merge.
  MergeWorkList<LineElement> pendingMerges;
  MergeWorkList<LineElement> createdMerges;
  std::vector<LineElement*> consumedMerges;
  std::unordered_set<const LineElement*> consumedSet;
  std::vector<LineElement*> madeByMerge;
  LineElement* lastMerged = nullptr;
};
