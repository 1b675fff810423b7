/*
 * Shows the energy groups for the selected lines, panels and joints in a check list and assigns
 * the ticked one. FillControls reads the selection, so it must be set beforehand. OK runs
 * AssignCheckedItem and closes unless NothingAssigned was set.
 */
#include "dialogs/assign/TAssignEnergyGroupForm.h"

#include <QPushButton>

#include "app/TMainForm.h"
#include "dialogs/assign/CheckListView.h"
#include "editing/ShownGroups.h"
#include "properties/EnergyGpDB.h"

TAssignEnergyGroupForm::TAssignEnergyGroupForm(QWidget* parent) : TBaseElementAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Assign Energy Group"));
  CheckListBox1 = new CheckListView(CheckListView::Rule::kCheckRule, this);
  LayOutCheckListDialog(this, QStringLiteral("Energy Group"), CheckListBox1, BitBtn1, BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, &TAssignEnergyGroupForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignEnergyGroupForm::BitBtn2Click);
}

void TAssignEnergyGroupForm::FillControls() {
  CheckListBox1->Show(FillEnergyGroupList({SelectedLineElements, SelectedPanelElements, SelectedJointElements}));
}

void TAssignEnergyGroupForm::AssignCheckedItem() {
  const GroupOutcome done =
      AssignEnergyGroup(CheckListBox1->list, {SelectedLineElements, SelectedPanelElements, SelectedJointElements});
  // AssignCheckedItem returns nothing, so this flag tells BitBtn1Click whether to close. It is set
  // before the MainForm test, so an assignment made without a main window still closes the dialog.
  NothingAssigned = done.outcome == ListOutcome::kNothing;
  if (NothingAssigned || !MainForm) return;
  // The shown groups are updated before the colours are assigned and the views redrawn, so both
  // steps work with the new set.
  UpdateShownGroups(MainForm->ShownGroups, *EnergyGpDB::Instance(), done.group);
  MainForm->AssignGroupColors();
  MainForm->DeselectAll();
  MainForm->RefreshViews();
}

void TAssignEnergyGroupForm::BitBtn1Click() {
  AssignCheckedItem();
  if (NothingAssigned) return;
  close();
}
