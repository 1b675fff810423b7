#pragma once

#include "model/AddDrawnLineCommand.h"

// Adds a damper drawn in a grid plane as a beam, a column or a brace, chosen
// from the drawn segment's direction and the element store's tolerances.
class AddDamperCommand final : public AddDrawnLineCommand {
 public:
  AddDamperCommand(int viewType, float hA, float vA, float hB, float vB, float plane)
      : AddDrawnLineCommand(kDamper, viewType, hA, vA, hB, vB, plane) {}
};
