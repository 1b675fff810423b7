/*
 * Shows the force groups for the selection in a check list, assigns the ticked one and recolours
 * the main window's views. The selection must be set before FillControls. AssignCheckedItem
 * reports through NothingAssigned, which BitBtn1Click reads to decide whether to close.
 */
#include "dialogs/assign/TAssignForceGroupForm.h"

#include <QPushButton>

#include "app/TMainForm.h"
#include "dialogs/assign/CheckListView.h"
#include "editing/ShownGroups.h"
#include "properties/ForceGpDB.h"

TAssignForceGroupForm::TAssignForceGroupForm(QWidget* parent) : TBaseElementAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Assign Force Group"));
  CheckListBox1 = new CheckListView(CheckListView::Rule::kCheckRule, this);
  LayOutCheckListDialog(this, QStringLiteral("Force Group"), CheckListBox1, BitBtn1, BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, &TAssignForceGroupForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignForceGroupForm::BitBtn2Click);
}

void TAssignForceGroupForm::FillControls() {
  CheckListBox1->Show(FillForceGroupList({SelectedLineElements, SelectedPanelElements, SelectedJointElements}));
}

void TAssignForceGroupForm::AssignCheckedItem() {
  const GroupOutcome done =
      AssignForceGroup(CheckListBox1->list, {SelectedLineElements, SelectedPanelElements, SelectedJointElements});
  // Written on every call, so a failed OK followed by a good one does not leave the old result
  // behind and keep the dialog open.
  NothingAssigned = done.outcome == ListOutcome::kNothing;
  if (NothingAssigned || !MainForm) return;
  // Takes the group from the outcome of the assignment, and runs before AssignGroupColors so that
  // the colours are worked out from the updated groups.
  UpdateShownGroups(MainForm->ShownGroups, *ForceGpDB::Instance(), done.group);
  MainForm->AssignGroupColors();
  MainForm->DeselectAll();
  MainForm->RefreshViews();
}

void TAssignForceGroupForm::BitBtn1Click() {
  AssignCheckedItem();
  if (NothingAssigned) return;
  close();
}
