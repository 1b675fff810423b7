#pragma once

#include <vector>

#include "model/AbsCommand.h"
#include "model/EditRecords.h"

class Node;

// Adds a secondary node on each of the given prime nodes.
class AddDoubleNodeCommand final : public AbsCommand {
 public:
  explicit AddDoubleNodeCommand(const std::vector<Node*>& primes);
  void Execute() override;
  void Unexecute() override;

  const EditRecords& Records() const { return records; }

 private:
  std::vector<Node*> primes;
  EditRecords records;
};
