#pragma once

#include "model/AddDrawnLineCommand.h"

// Adds a truss drawn in a grid plane as a beam, a column or a brace, chosen
// from the drawn segment's direction and the element store's tolerances.
class AddTrussCommand final : public AddDrawnLineCommand {
 public:
  AddTrussCommand(int viewType, float hA, float vA, float hB, float vB, float plane)
      : AddDrawnLineCommand(kTruss, viewType, hA, vA, hB, vB, plane) {}
};
