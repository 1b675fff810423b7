/*
 * Pairs a copy of the list of selected element pointers with the change records that undo works
 * from; the elements themselves are not owned here.
 */
#pragma once

#include <vector>

#include "model/AbsCommand.h"
#include "model/EditRecords.h"

class LineElement;

// Merges the selected line elements that continue one another.
class MergeLineElementCommand final : public AbsCommand {
 public:
  explicit MergeLineElementCommand(const std::vector<LineElement*>& elements);
  void Execute() override;
  void Unexecute() override;

  const EditRecords& Records() const { return records; }

 private:
  std::vector<LineElement*> elements;
  EditRecords records;
};
