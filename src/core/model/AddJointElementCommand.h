#pragma once

#include <utility>
#include <vector>

#include "model/AbsCommand.h"
#include "model/EditRecords.h"

class Node;

// Adds one joint element per (node i, node j) pair. Without pairs it says
// "Error" and what is missing (the pairs of nodes) and still runs the
// (empty) creation.
class AddJointElementCommand final : public AbsCommand {
 public:
  explicit AddJointElementCommand(const std::vector<std::pair<Node*, Node*>>& pairs);
  void Execute() override;
  void Unexecute() override;

  const EditRecords& Records() const { return records; }

 private:
  std::vector<std::pair<Node*, Node*>> pairs;
  EditRecords records;
};
