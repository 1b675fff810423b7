#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/CreationSerial.h"
#include "model/InclinedPlane.h"  // Vec3f
#include "util/FlatMap.h"

class Node;
class LoadCase;

// A four-node floor patch that carries area loads (a load per unit of plan
// area) per load case, so that the area-load distribution can hand them on to
// the beams around it or to its corner nodes. The area refers to its nodes
// and load cases and owns none of them: each corner node lists the area, and
// each load case with a load on the area lists it. The element store owns
// and files areas.
class AREA {
 public:
  // The area named `name` with the corners in perimeter order, registered
  // with each corner that is given; centroid, plan area and drawn outline
  // are computed. Does not touch the name counter.
  AREA(std::string name, Node* node1, Node* node2, Node* node3, Node* node4);
  // The same, named "A_" followed by the incremented name counter.
  AREA(Node* node1, Node* node2, Node* node3, Node* node4);
  // Releases the area's own members only: it detaches from no node and no
  // load case.
  virtual ~AREA();
  AREA(const AREA&) = delete;
  AREA& operator=(const AREA&) = delete;

  // Appends a node to `corners`.
  virtual void AppendCorner(Node* node);
  // A hook that does nothing for a load area.
  virtual void Refresh() {}

  // Detaches from the corners first, then registers with each corner that is
  // set, so that registering twice leaves one entry per corner.
  void AttachToNodes();
  void DetachFromNodes();
  // Every load case the area registered with drops it; the loads themselves
  // stay. Used when the area is deleted.
  void ReleaseLoadCases();
  // What deleting an area releases: its corners and its load cases.
  void ReleaseAll();

  // Centroid and plan area again, and the four quarter shares of the area.
  void Recompute();
  // Plan area (X-Z) of the triangles node1-node2-node3 and node1-node3-node4.
  void ComputeArea();
  // The outline the views draw: each corner pulled 10 % of the diagonal
  // toward the opposite corner.
  void ComputeInsetCorners();

  // Registers with the case when the area has no load of it and stores the
  // value; otherwise adds the value to the stored load.
  void AddLoad(LoadCase* loadCase, float value);
  // Registers with the case when the area has no load of it; then stores
  // the value.
  void SetLoad(LoadCase* loadCase, float value);
  // Erases the load of the case, and the case drops the area.
  void RemoveLoad(LoadCase* loadCase);

  // The label of the displayed case: "<case>: " and its load, or an empty
  // text and 0 when the area carries no load of that case.
  void SelectLabel(const std::string& caseName);

  // True when the node lies on the boundary of the area: a corner has its
  // name, a corner lies within 0.0001 of it, or it lies on an edge in plan.
  bool ContainsNode(const Node* node) const;
  // True when p lies on the edge a-b in plan (X-Z, single precision); the
  // height plays no part.
  static bool IsOnEdge(const Node* a, const Node* p, const Node* b);

  // The "GUI_AREA" line, then one "GUI_AREA_LOAD" line per load in case-name
  // order.
  void Write(std::ostream& os) const;

  // The load cases the area is registered with, by case name.
  const FlatMap<std::string, LoadCase*>& LoadCaseLinks() const { return loadCaseLinks; }

  std::string name;
  // The corner nodes in order.
  std::vector<Node*> corners;
  Node* node1 = nullptr;
  Node* node2 = nullptr;
  Node* node3 = nullptr;
  Node* node4 = nullptr;
  // Mean of the four corners.
  Vec3f centroid{};
  // Drawn outline, near node1, node2, node3, node4 in this order.
  std::array<Vec3f, 4> insetCorners{};
  // Plan area in model length units squared.
  float area = 0.0f;
  // A quarter of `area` each, set by Recompute.
  std::array<float, 4> quarterShares{};
  // Area load by load-case name (nearly always one entry, so kept flat).
  FlatMap<std::string, float> loads;
  std::string labelText;
  float labelValue = 0.0f;

 private:
  // Set once the element store has taken ownership of the area (it fills
  // the room after labelValue).
  bool storeOwned = false;

 public:
  // The number of the last automatic name "A_<n>" given. Zeroed by the
  // element store when it is cleared; set by the readers after reading.
  static std::int32_t nameCounter;
  static void ResetCounters() { nameCounter = 0; }

  // Position in the element store's list of areas (managed by the store).
  std::size_t& ListSlot() { return listSlot; }
  std::size_t ListSlot() const { return listSlot; }
  // Order of creation among nodes, elements and areas (see CreationSerial.h).
  const std::uint64_t creationSerial = NextCreationSerial();

 private:
  void ComputeCentroid();
  // The case registered under its name (kept so that deleting the area can
  // take it out of its cases).
  void LinkLoadCase(LoadCase* loadCase);
  // The stored load of the case; when the area has none, registers with the
  // case, stores `value` and gives null.
  float* StoredLoadOrLink(LoadCase* loadCase, float value);

  FlatMap<std::string, LoadCase*> loadCaseLinks;

  friend class ElementDB;
  std::size_t listSlot = SIZE_MAX;
};
