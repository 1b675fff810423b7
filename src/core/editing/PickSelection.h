#pragma once

#include "editing/Selection.h"

// Merging what a view picked into the selection. A point pick toggles: each
// picked object that is selected leaves the selection, every other one joins
// it. A rubber band adds every picked object. Either way the whole lists
// come out in creation order and the in-plane lists are recomputed; picks
// never touch the secondary-node list, and names of objects removed since
// the pick are skipped.
void ApplyPointSelection(Selection& selection, const Selection::PickedNames& picked);
void ApplyRubberBandSelection(Selection& selection, const Selection::PickedNames& picked);
