#pragma once

#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/Node.h"
#include "model/NodeDBMemento.h"
#include "model/NodeDisplayCopy.h"
#include "model/NodeNameTable.h"
#include "model/NodePositionIndex.h"
#include "model/SlotList.h"
#include "model/ViewPlaneType.h"

class GridDB;

// The single store of every node: prime and secondary node lists, per-plane
// tables of the nodes in the working plane, find-or-create by coordinate,
// lookup by name, and the change logs that edit commands take for undo.
//
// The store owns every node it creates or is given. A node removed from the
// lists stays alive (an edit's memento refers to it) until Clear().
class NodeDB {
 public:
  using PlaneMap = std::map<float, std::vector<Node*>>;

  static NodeDB* Instance();

  NodeDB(const NodeDB&) = delete;
  NodeDB& operator=(const NodeDB&) = delete;

  // --- working plane ------------------------------------------------------
  void SetView(int viewType, int planeIndex);
  void BuildPlaneMaps();
  void BuildInclinedPlaneMaps();
  void ClearPlaneMaps();

  // --- creation and lookup ------------------------------------------------
  Node* AddNode(float x, float y, float z);
  Node* AddSecondaryNodes(std::vector<Node*> primes);
  // Appends a node made by a model-file reader to the end of the prime list
  // without logging it and without entering it in the per-plane tables. The
  // store takes ownership.
  void AppendPrimeNode(Node* node);
  // The same for a secondary node.
  void AppendSecondaryNode(Node* node);

  Node* FindNode(const std::string& name) const;
  Node* FindPrimaryNode(const std::string& name) const { return FindNode(name); }
  Node* FindSecondaryNode(const std::string& name) const;
  // True when a prime or a secondary node has the name `name`.
  bool HasNodeNamed(const std::string& name) const { return FindNode(name) || FindSecondaryNode(name); }
  std::vector<Node*> FindNodes(const std::map<int, std::string>& names) const;
  bool IsNewNodeName(const std::string& name) const;
  // The name of the first prime node, or "GUI_EMPTY_NODE".
  std::string FirstNodeName() const;

  bool SnapToNode(float& h, float& v) const;
  // The corners of the cell around the plane point (h, v) of the current
  // grid plane: the nearest prime node in each quadrant (lower left, upper
  // left, upper right, lower right), all four or none. A node on a line
  // through the point counts on the right or upper side.
  std::vector<Node*> FindSurroundingNodes(float h, float v) const;

  std::vector<Node*> GetPrimaryNodesInView() const;
  std::vector<Node*> GetPrimaryNodes() const { return primeNodes.ToVector(); }
  std::vector<Node*> GetSecondaryNodesInView() const;
  std::vector<Node*> GetSecondaryNodes() const { return secondaryNodes.ToVector(); }
  const SlotList<Node>& PrimeNodes() const { return primeNodes; }
  const SlotList<Node>& SecondaryNodes() const { return secondaryNodes; }
  std::vector<Node*> GetNodesAtLevel(float y) const;
  int GetNodeCount() const { return static_cast<int>(primeNodes.size() + secondaryNodes.size()); }
  bool IsEmpty() const { return primeNodes.empty() && secondaryNodes.empty(); }
  double GetModelHeight() const;

  // --- loads and results --------------------------------------------------
  bool PrepareLoadDisplay(const std::string& caseName);
  void ResetDisplacements(int value);
  void ClearNodeResults();
  void RemoveLoadByName(const std::string& caseName);
  std::string FormatValue(float value) const;

  // --- change records -----------------------------------------------------
  NodeDBMemento* CreateMemento();
  void SetMemento(NodeDBMemento* memento);
  void RemoveNode(Node* node);
  void RemoveNodes(const std::vector<Node*>& nodes);
  void RemoveSecondaryNodes(const std::vector<Node*>& nodes);
  void RemoveSecondaryNode(Node* node);
  const std::vector<Node*>& AddedPrimeNodes() const { return changeLog.addedPrimeNodes; }
  const std::vector<Node*>& RemovedPrimeNodes() const { return changeLog.removedPrimeNodes; }
  const std::vector<Node*>& AddedSecondaryNodes() const { return changeLog.addedSecondaryNodes; }
  const std::vector<Node*>& RemovedSecondaryNodes() const { return changeLog.removedSecondaryNodes; }
  NodeDBMemento* LastMemento() const { return lastMemento; }

  // --- records ---------------------------------------------------------------
  // The node block: "Node" lines (prime nodes, then secondary nodes, which
  // thereby take their solver numbers 1..N), "DOF" lines of the prime nodes
  // with codes, "Mass" lines, nodal loads and springs.
  void Write(std::ostream& os);
  // The absolute-output list ("GUI_Output  NodeAbs", and "Output  NodeAbs"
  // when its solver output is on), after names of no prime node were
  // dropped. Nothing for an empty list.
  void WriteAbsOutputNodes(std::ostream& os);
  // One "GUI_Output  NodeRel" line per group with pairs (and the "Output
  // NodeRel" lines when on), after pairs naming no prime node were dropped.
  void WriteRelOutputNodes(std::ostream& os);
  // Keep only the names, or the pairs of names, of prime nodes; a group left
  // without pairs disappears.
  void ValidateAbsOutputNodes();
  void ValidateRelOutputNodes();

  // Deletes every node, empties the lists, tables, logs and output lists and
  // restarts the name counter. View state and tolerances stay.
  void Clear();
  // Makes room in the position index for `count` more prime nodes (a
  // reader knows how many are coming).
  void ReservePrimeNodes(std::size_t count) { primeByPosition.Reserve(count); }

  // --- per-plane tables ---------------------------------------------------
  const PlaneMap& PrimeFirstMap() const { return primeFirstMap; }
  const PlaneMap& PrimeSecondMap() const { return primeSecondMap; }
  const PlaneMap& SecondaryFirstMap() const { return secondaryFirstMap; }
  const PlaneMap& SecondarySecondMap() const { return secondarySecondMap; }

  // --- fields read and set directly ---------------------------------------
  bool foundFlag = false;
  Node* lastNode = nullptr;
  int viewType = kPlaneX;
  int planeIndex = 1;
  float viewCoordinate = 0;
  // Number-text settings of FormatValue.
  float upperThreshold = 1e10f;
  float lowerThreshold = 0.00999f;
  std::string smallPattern = "0.000E+00";
  std::string largePattern = "0.000E+00";
  std::string fixedPattern = "0.000";
  // Tolerances in model units; all start at the default pixel counts times
  // the grid's scale.
  float inclinedTolerance;
  float layerTolerance;
  float duplicateTolerance;
  float pointTolerance;
  // The number of the last automatic name; readers overwrite it.
  int nodeCounter = 0;
  // Load display.
  double maxForce = 0;
  double maxMoment = 0;
  float forceScale = 1;
  float momentScale = 1;
  // Output-node lists: absolute-response node names, relative-response pairs
  // by group, and whether the solver is asked for them.
  std::set<std::string> absOutputNodes;
  bool absOutputOn = true;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> relOutputNodes;
  bool relOutputOn = true;
  // What the node drawing shows, in which sizes and colours.
  NodeDisplayCopy display;

 private:
  friend class Node;
  NodeDB();

  // Next automatic number whose name "N" + number no node alive uses.
  int NextNodeNumber();
  void Adopt(Node* node);
  void IndexPrime(Node* node);
  void UnindexPrime(Node* node);
  void AddPrimeName(const std::string& name, Node* node);
  void RemovePrimeName(const std::string& name, Node* node);
  void AddOwnerName(const std::string& name);
  void RemoveOwnerName(const std::string& name);
  void IndexSecondary(Node* node);
  void UnindexSecondary(Node* node);
  void OnRenamed(Node* node, const std::string& oldName);
  void OnMoved(Node* node, float oldY);
  static void EnterInMap(PlaneMap& map, float key, Node* node);
  // First and second keys of a node in the current plane kind.
  bool Keys(const Node* node, float& first, float& second) const;

  GridDB* gridDB;
  NodeDBMemento* lastMemento = nullptr;
  // What the edit under way added and removed; CreateMemento hands it on.
  NodeDBMemento changeLog;

  SlotList<Node> primeNodes;
  SlotList<Node> secondaryNodes;
  PlaneMap primeFirstMap;
  PlaneMap primeSecondMap;
  PlaneMap secondaryFirstMap;
  PlaneMap secondarySecondMap;

  // Every node the store owns, listed or removed.
  std::vector<std::unique_ptr<Node>> owned;
  // Per name: how many owned nodes carry it and which listed prime nodes.
  NodeNameTable names;
  // Listed secondary nodes by name.
  std::unordered_map<std::string, std::vector<Node*>> secondaryByName;
  // Listed prime nodes by exact y.
  std::map<float, std::vector<Node*>> primeByLevel;

  // --- find-or-create by full 3D position -----------------------------------
 public:
  // The listed prime node first in list order whose distance from (x, y, z)
  // is strictly less than duplicateTolerance; otherwise a new prime node
  // "N" + counter there, appended to the list, logged as added and entered
  // in the per-plane tables when it lies in the current working plane.
  // Unlike AddNode it compares all three coordinates, so it works whatever
  // plane is current and never confuses nodes that share an in-plane
  // position.
  Node* FindOrAddNodeAt(float x, float y, float z);
  // The lookup of FindOrAddNodeAt without creating anything.
  Node* FindNodeAt(float x, float y, float z);
  // The listed prime nodes standing exactly at (x, y, z), in no set order.
  std::vector<Node*> PrimeNodesAt(float x, float y, float z) { return primeByPosition.NodesAt(x, y, z); }
  // Forgets `memento` as the last one created; its owner is about to
  // destroy it.
  void ForgetMemento(const NodeDBMemento* memento);

 private:
  // Enters a listed prime node in the per-plane tables when it lies in the
  // current grid plane or inclined plane.
  void EnterInViewTables(Node* node);

  NodePositionIndex primeByPosition;
};
