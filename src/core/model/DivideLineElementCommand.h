#pragma once

#include <cstdint>
#include <vector>

#include "model/AbsCommand.h"
#include "model/EditRecords.h"

class LineElement;

// Divides each selected line element into `count` pieces whose lengths
// grow linearly, the last `ratio` times as long as the first.
class DivideLineElementCommand final : public AbsCommand {
 public:
  DivideLineElementCommand(const std::vector<LineElement*>& elements, std::int32_t count,
                           float ratio);
  void Execute() override;
  void Unexecute() override;

  const EditRecords& Records() const { return records; }

 private:
  std::vector<LineElement*> elements;
  std::int32_t count;
  float ratio;
  EditRecords records;
};
