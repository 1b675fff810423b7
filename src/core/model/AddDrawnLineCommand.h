#pragma once

#include "model/AbsCommand.h"
#include "model/EditRecords.h"
#include "model/ElementType.h"

// Adds a line element of one kind drawn in a grid plane as a beam, a column
// or a brace, chosen from the drawn segment's direction and the element
// store's tolerances. The commands for trusses and dampers are this command
// with their kind.
class AddDrawnLineCommand : public AbsCommand {
 public:
  void Execute() override;
  void Unexecute() override;

  const EditRecords& Records() const { return records; }

 protected:
  AddDrawnLineCommand(ElementType kind, int viewType, float hA, float vA, float hB, float vB,
                      float plane);

 private:
  ElementType kind;
  int viewType;
  float hA, vA, hB, vB, plane;
  EditRecords records;
};
