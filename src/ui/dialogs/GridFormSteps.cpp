/*
 * Moves the typed values of several groups into the grid, then lets the main form catch up, as two
 * steps called separately.
 */
#include "dialogs/GridFormSteps.h"

#include <vector>

#include "app/TMainForm.h"
#include "dialogs/GridValueGroup.h"

bool WriteGridGroups(TMainForm* form, std::initializer_list<GridValueGroup*> groups) {
  std::vector<const GridValueList*> lists;
  for (GridValueGroup* g : groups) {
    g->TakeRows();
    // Points into the group itself, so the groups must outlive the WriteGridLists call.
    lists.push_back(&g->list);
  }
  const bool written = WriteGridLists(lists);
  if (written && form) form->ResetTolerances();
  return written;
}

void ShowWrittenGrid(TMainForm* form) {
  if (!form) return;
  form->FillViewPlaneList();
  form->ShowPlaneComboBoxChange();
  form->RefreshViews();
}
