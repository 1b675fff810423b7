#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "editing/NodeRestraint.h"

class AREA;
class Node;
class NodeDB;

// The rows of the read-only node and area viewers as the texts they show.
// Every number passes through single precision and FormatNumber.

// A label (or key) and its value.
using DataRow = std::pair<std::string, std::string>;

// What the node viewer shows of one node.
struct NodeDataRows {
  std::string tag;        // the name, or "Unnamed"
  std::string idNumber;   // the node's number
  std::array<std::string, 3> location;  // x, y, z
  NodeRestraintChoice restraint;
  std::array<std::string, 6> masses;    // UX … RZ, "0." without mass
  // "Kux" … "Krz" with the node's value or "0.", then every coupling term
  // in key order.
  std::vector<DataRow> springs;
  // The node's load cases in name order; the viewer opens on the last.
  std::vector<std::string> loadCases;
};

NodeDataRows NodeDataOf(const Node& node, const NodeDB& nodes);

// The six values Fx … Mz of the node's load of `caseName`; six empty texts
// when the node has no load of that case (nothing is created).
std::array<std::string, 6> NodeLoadTexts(const Node& node, const std::string& caseName);

// The 20 labels of the area viewer's location grid.
const std::array<const char*, 20>& AreaLocationLabels();

// What the area viewer shows of one AREA: the 20 values of the location grid
// (plan area, centroid, then each corner's name and coordinates), and the
// loads grid: without loads one empty row, otherwise the header "Load Case",
// "Value" and one row per case in name order.
struct AreaDataRows {
  std::array<std::string, 20> location;
  std::vector<DataRow> loads;
  bool loadHeader = false;
};

AreaDataRows AreaDataOf(const AREA& area);
