/*
 * Runs the node deletion on the node store and takes its change record right after, so that undo
 * can hand that record back.
 */
#include "model/DeleteNodeCommand.h"

#include "model/NodeDB.h"

DeleteNodeCommand::DeleteNodeCommand(const std::vector<Node*>& primes,
                                     const std::vector<Node*>& secondaries)
    : primes(primes), secondaries(secondaries), records(nullptr, NodeDB::Instance()) {}

void DeleteNodeCommand::Execute() {
  NodeDB* db = records.Nodes();
  db->RemoveNodes(primes);
  db->RemoveSecondaryNodes(secondaries);
  records.Take();
}

void DeleteNodeCommand::Unexecute() { records.Give(); }
