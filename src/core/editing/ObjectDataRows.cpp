/*
 * Turns a node or an area into the finished texts of its viewer, reading the model and changing
 * nothing in it. Numbers go through Shown, so both viewers format alike. The row positions are
 * part of the contract: the area values are filled by index and have to match AreaLocationLabels
 * entry by entry.
 */
#include "editing/ObjectDataRows.h"

#include "model/AREA.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "util/NumberText.h"

namespace {

// The narrowing to float comes first, so digits beyond single precision do not reach the text.
std::string Shown(double value) { return FormatNumber(static_cast<float>(value)); }

// These are both the lookup keys into the node's springs and the order of the first six spring
// rows.
const char* const kDiagonalKeys[6] = {"Kux", "Kuy", "Kuz", "Krx", "Kry", "Krz"};

}  // namespace

NodeDataRows NodeDataOf(const Node& node, const NodeDB& nodes) {
  NodeDataRows rows;
  rows.tag = node.Name().empty() ? "Unnamed" : node.Name();
  rows.idNumber = std::to_string(node.number);
  rows.location = {Shown(node.X()), Shown(node.Y()), Shown(node.Z())};
  rows.restraint = ShowNodeRestraint(node, nodes);
  for (int i = 0; i < 6; ++i) rows.masses[i] = node.HasMass() ? Shown(node.mass[i]) : "0.";
  for (const char* key : kDiagonalKeys) {
    // Looking up with find leaves an absent key absent; the row is still made, so the six diagonal
    // rows keep their places.
    const auto found = node.springs.find(key);
    rows.springs.emplace_back(key, found == node.springs.end() ? "0." : Shown(found->second));
  }
  // Every coupling term gets a row of its own after the six diagonal ones.
  for (const auto& [key, value] : node.springs)
    if (key.size() > 4) rows.springs.emplace_back(key, Shown(value));
  for (const auto& entry : node.nodalLoads) rows.loadCases.push_back(entry.first);
  return rows;
}

std::array<std::string, 6> NodeLoadTexts(const Node& node, const std::string& caseName) {
  std::array<std::string, 6> texts;
  const auto found = node.nodalLoads.find(caseName);
  if (found != node.nodalLoads.end())
    for (int i = 0; i < 6; ++i) texts[i] = Shown(found->second[i]);
  return texts;
}

const std::array<const char*, 20>& AreaLocationLabels() {
  static const std::array<const char*, 20> labels = {
      "[1] Area",           "       Centroid X",   "       Centroid Y",   "       Centroid Z",
      "[2] End I Node Tag", "       End I Node X", "       End I Node Y", "       End I Node Z",
      "[3] End J Node Tag", "       End J Node X", "       End J Node Y", "       End J Node Z",
      "[4] End K Node Tag", "       End K Node X", "       End K Node Y", "       End K Node Z",
      "[5] End L Node Tag", "       End L Node X", "       End L Node Y", "       End L Node Z"};
  return labels;
}

AreaDataRows AreaDataOf(const AREA& area) {
  AreaDataRows rows;
  rows.location[0] = Shown(area.area);
  for (int i = 0; i < 3; ++i) rows.location[1 + i] = Shown(area.centroid[i]);
  const Node* corners[4] = {area.node1, area.node2, area.node3, area.node4};
  for (int k = 0; k < 4; ++k) {
    // A missing corner leaves its four cells empty and does not shift the corners after it.
    if (!corners[k]) continue;
    // Each corner takes four cells after the four of the area: k = 2 fills 12 to 15, the "[4] End
    // K" block.
    rows.location[4 + 4 * k] = corners[k]->Name();
    rows.location[5 + 4 * k] = Shown(corners[k]->X());
    rows.location[6 + 4 * k] = Shown(corners[k]->Y());
    rows.location[7 + 4 * k] = Shown(corners[k]->Z());
  }
  if (area.loads.empty()) {
    // The single row of empty texts keeps the grid from having no rows; loadHeader stays false,
    // which tells it from a header row.
    rows.loads.emplace_back();
    return rows;
  }
  rows.loadHeader = true;
  rows.loads.emplace_back("Load Case", "Value");
  for (const auto& [caseName, value] : area.loads) rows.loads.emplace_back(caseName, Shown(value));
  return rows;
}
