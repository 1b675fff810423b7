#pragma once

#include "model/ElementType.h"

class ElementDB;

// Classifies a line drawn in a grid plane and hands it to the element
// store's adder of that role for `kind`. The picked points (hA, vA) and
// (hB, vB) are in the plane's horizontal and vertical coordinates; `plane`
// is the plane's coordinate. In planes of constant X or Z a segment whose
// vertical extent is within the beam tolerance becomes a beam (vB takes
// vA's value), else one whose horizontal extent is within the column
// tolerance a column (hB takes hA's value), else a brace; both tests are
// inclusive. In the story plan every line is a beam. Other view types add
// nothing. The adjusted coordinate is written back so that a redo adds the
// same element again.
class DrawnLine {
 public:
  static void Add(ElementDB* store, ElementType kind, int viewType, float hA, float vA, float& hB,
                  float& vB, float plane);
};
