#pragma once

#include "model/AbsCommand.h"
#include "model/EditRecords.h"

// Adds a beam-column drawn in the working plane as a beam, a column or a
// brace, chosen from the drawn segment's direction and the element store's
// beam and column tolerances.
class OnlyAddBeamCloumnCommand final : public AbsCommand {
 public:
  // A line drawn in a grid plane: the two picked points in the plane's
  // horizontal and vertical coordinates, and the plane's coordinate.
  OnlyAddBeamCloumnCommand(int viewType, float hA, float vA, float hB, float vB, float plane);
  // A line drawn in the inclined plane, by its two end points.
  OnlyAddBeamCloumnCommand(int viewType, float x1, float y1, float z1, float x2, float y2,
                           float z2);
  void Execute() override;
  void Unexecute() override;

  const EditRecords& Records() const { return records; }

 private:
  int viewType;
  bool inclined;
  float hA = 0, vA = 0, hB = 0, vB = 0, plane = 0;
  float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  EditRecords records;
};
