/*
 * Creates a panel from a stored copy of the node list and keeps the change records for undo.
 */
#include "model/AddPanelElementCommand.h"

#include "model/ElementDB.h"
#include "model/NodeDB.h"

AddPanelElementCommand::AddPanelElementCommand(int viewType, const std::vector<Node*>& nodes)
    : viewType(viewType), nodes(nodes), records(ElementDB::Instance(), NodeDB::Instance()) {}

void AddPanelElementCommand::Execute() {
  if (nodes.size() > 3) records.Elements()->AddPanelElement(viewType, nodes);
  // Runs for a skipped panel too, so earlier records are replaced.
  records.Take();
}

void AddPanelElementCommand::Unexecute() { records.Give(); }
