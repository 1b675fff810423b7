#pragma once

#include "model/AbsCommand.h"
#include "model/EditRecords.h"

// Adds a truss drawn in a grid plane as a beam, a column or a brace, chosen
// from the drawn segment's direction and the element store's tolerances.
class AddTrussCommand final : public AbsCommand {
 public:
  AddTrussCommand(int viewType, float hA, float vA, float hB, float vB, float plane);
  void Execute() override;
  void Unexecute() override;

  const EditRecords& Records() const { return records; }

 private:
  int viewType;
  float hA, vA, hB, vB, plane;
  EditRecords records;
};
