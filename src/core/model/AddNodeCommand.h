#pragma once

#include "model/AbsCommand.h"
#include "model/EditRecords.h"

class Node;

// Adds a node at a point of the working plane (or finds the one there).
class AddNodeCommand final : public AbsCommand {
 public:
  AddNodeCommand(float x, float y, float z);
  void Execute() override;
  void Unexecute() override;

  // The node the last execution returned (null before the first).
  Node* GetNode() const { return node; }
  const EditRecords& Records() const { return records; }

 private:
  float x, y, z;
  Node* node = nullptr;
  EditRecords records;
};
