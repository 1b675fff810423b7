/*
 * Passes its own copy of the prime node list to the node store, so a redo works on the same node
 * pointers.
 */
#include "model/AddDoubleNodeCommand.h"

#include "model/ElementDB.h"
#include "model/NodeDB.h"

AddDoubleNodeCommand::AddDoubleNodeCommand(const std::vector<Node*>& primes)
    : primes(primes), records(ElementDB::Instance(), NodeDB::Instance()) {}

void AddDoubleNodeCommand::Execute() {
  records.Nodes()->AddSecondaryNodes(primes);
  records.Take();
}

void AddDoubleNodeCommand::Unexecute() { records.Give(); }
