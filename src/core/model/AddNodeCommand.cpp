/*
 * Works through the node store alone, so the records are built with a null element store.
 */
#include "model/AddNodeCommand.h"

#include "model/NodeDB.h"

AddNodeCommand::AddNodeCommand(float x, float y, float z)
    : x(x), y(y), z(z), records(nullptr, NodeDB::Instance()) {}

void AddNodeCommand::Execute() {
  // A redo refreshes the pointer that GetNode returns.
  node = records.Nodes()->AddNode(x, y, z);
  records.Take();
}

void AddNodeCommand::Unexecute() { records.Give(); }
