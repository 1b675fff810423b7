/*
 * Gives the element store all stored pairs in one call, so a single undo covers every joint made.
 */
#include "model/AddJointElementCommand.h"

#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "util/UserPort.h"

AddJointElementCommand::AddJointElementCommand(const std::vector<std::pair<Node*, Node*>>& pairs)
    : pairs(pairs), records(ElementDB::Instance(), NodeDB::Instance()) {}

void AddJointElementCommand::Execute() {
  // This only informs the user; Take still runs below and replaces earlier records.
  if (pairs.empty())
    UserPort::Current().Notify("Error: no joint element was added: no pair of nodes at one place was given.");
  records.Elements()->AddJointElements(pairs);
  records.Take();
}

void AddJointElementCommand::Unexecute() { records.Give(); }
