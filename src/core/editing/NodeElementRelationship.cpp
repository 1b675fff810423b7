/*
 * Lists the line and panel elements of two nodes as rows, lets each row pick one of the two nodes,
 * and then attaches the elements to the picked nodes. ShowObservers fills the rows and two pointer
 * lists in one shared order, the toggles change only the rows, and Apply walks the lists in that
 * order.
 */
#include "editing/NodeElementRelationship.h"

#include "model/LineElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"
#include "util/UserPort.h"

namespace {

const char* LineTypeText(ElementType kind) {
  switch (kind) {
    case kTruss:
      return "Truss";
    case kBeamColumn:
      return "BeamColumn";
    case kDamper:
      return "Damper/Bilinear Damper";
    default:
      return "";
  }
}

}  // namespace

void NodeElementRelationship::ShowObservers(Node* n1, Node* n2) {
  node1 = n1;
  node2 = n2;
  rows.clear();
  lines.clear();
  panels.clear();
  if (!node1 || !node2) return;
  for (Node* node : {node1, node2})
    for (LineElement* e : node->LineElements()) {
      lines.push_back(e);
      rows.push_back({LineTypeText(e->Kind()), e->Name(), node == node1});
    }
  // Apply finds a row's element by position alone, so the panels must follow all line elements
  // here too.
  for (Node* node : {node1, node2})
    for (PanelElement* p : node->PanelElements()) {
      panels.push_back(p);
      rows.push_back({"Panel", p->Name(), node == node1});
    }
}

void NodeElementRelationship::ToggleRow(std::size_t row, int column) {
  if (row >= rows.size() || (column != 2 && column != 3)) return;
  rows[row].toNode1 = !rows[row].toNode1;
}

void NodeElementRelationship::ToggleAll(int column) {
  if (column != 2 && column != 3) return;
  for (Row& r : rows) r.toNode1 = column == 2;
}

bool NodeElementRelationship::Apply() {
  if (!UserPort::Current().Confirm("Do you want to modify these elements?", kPleaseNote)) return false;
  // One counter runs through both loops: with 3 lines and 2 panels, rows 0 to 2 go to the lines,
  // rows 3 and 4 to the panels.
  std::size_t row = 0;
  // The lists are copied first: moving an element changes the nodes' lists,
  // not these.
  for (LineElement* e : lines) e->ReplaceNode(rows[row++].toNode1 ? node1 : node2);
  for (PanelElement* p : panels) p->ReplaceNode(rows[row++].toNode1 ? node1 : node2);
  return true;
}
