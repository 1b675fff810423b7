#pragma once

#include <vector>

#include "model/AbsCommand.h"
#include "model/EditRecords.h"

class Node;

// Adds a panel on the selected nodes; with three nodes or fewer nothing is
// made and the change records are empty.
class AddPanelElementCommand final : public AbsCommand {
 public:
  AddPanelElementCommand(int viewType, const std::vector<Node*>& nodes);
  void Execute() override;
  void Unexecute() override;

  const EditRecords& Records() const { return records; }

 private:
  int viewType;
  std::vector<Node*> nodes;
  EditRecords records;
};
