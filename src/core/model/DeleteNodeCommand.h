#pragma once

#include <vector>

#include "model/AbsCommand.h"
#include "model/EditRecords.h"

class Node;

// Removes the selected prime and secondary nodes that nothing uses; undo
// puts them back at the end of their lists.
class DeleteNodeCommand final : public AbsCommand {
 public:
  DeleteNodeCommand(const std::vector<Node*>& primes, const std::vector<Node*>& secondaries);
  void Execute() override;
  void Unexecute() override;

  const EditRecords& Records() const { return records; }

 private:
  std::vector<Node*> primes;
  std::vector<Node*> secondaries;
  EditRecords records;
};
