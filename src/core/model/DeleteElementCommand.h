#pragma once

#include <vector>

#include "model/AbsCommand.h"
#include "model/EditRecords.h"

class LineElement;
class JointElement;
class PanelElement;

// Deletes the selected line elements, joints and panels (each non-empty
// group in that order); end nodes nothing uses any more go with them.
class DeleteElementCommand final : public AbsCommand {
 public:
  DeleteElementCommand(const std::vector<LineElement*>& lines,
                       const std::vector<JointElement*>& joints,
                       const std::vector<PanelElement*>& panels);
  void Execute() override;
  void Unexecute() override;

  const EditRecords& Records() const { return records; }

 private:
  std::vector<LineElement*> lines;
  std::vector<JointElement*> joints;
  std::vector<PanelElement*> panels;
  EditRecords records;
};
