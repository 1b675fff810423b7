// The Select menu area of the main window: the selection model's operations,
// the merging of picks and the search window.
#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/ModelResetClose.h"

#include "app/TSelectionForm.h"

void TMainForm::UpdatePlaneElementSelection() { selection.UpdatePlaneElementSelection(); }

void TMainForm::UpdatePlaneNodeSelection() { selection.UpdatePlaneNodeSelection(); }

void TMainForm::CommitPlaneSelection() { selection.CommitPlaneSelection(); }

void TMainForm::LoadSelectionSets() { selection.LoadSelectionSets(); }

void TMainForm::TogglePickedSelection() { selection.TogglePickedSelection(); }

void TMainForm::AddPickedSelection() { selection.AddPickedSelection(); }

void TMainForm::StoreSelectionSets() { selection.StoreSelectionSets(); }

void TMainForm::MergePickedSelection(const Selection::PickedNames& picked, bool pointPick) {
  selection.MergePick(picked, pointPick);
  ShowSelectionSummary();
  RefreshViews();
}

void TMainForm::RenewSearchWindow() {
  if (SelectionForm) {
    SelectionForm->close();
    SelectionForm->deleteLater();
  }
  ElementSearchOption = 2;
  NodeSearchOption = 2;
  SelectionForm = new TSelectionForm(this);
  SelectionForm->MainForm = this;
}

void TMainForm::CloseModelWindows() {
  ::CloseModelWindows(this);
  // The next model's views make their own search window.
  if (SelectionForm) SelectionForm->deleteLater();
  SelectionForm = nullptr;
  ElementSearchOption = 2;
  NodeSearchOption = 2;
}

void TMainForm::SearchAndSelectClick() {
  if (!SelectionForm) {
    SelectionForm = new TSelectionForm(this);
    SelectionForm->MainForm = this;
  }
  // Refreshed before it is shown, so that a hidden window offers the tags
  // once, as it appears.
  SelectionForm->RefreshLists();
  ShowAbove(SelectionForm);
  SelectionForm->raise();
}
