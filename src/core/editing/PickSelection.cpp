/*
 * Hands picks to Selection::MergePick, passing true to toggle and false to add.
 */
#include "editing/PickSelection.h"

void ApplyPointSelection(Selection& selection, const Selection::PickedNames& picked) {
  selection.MergePick(picked, true);
}

void ApplyRubberBandSelection(Selection& selection, const Selection::PickedNames& picked) {
  selection.MergePick(picked, false);
}
