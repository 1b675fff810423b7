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
  AbsGroup* group =
      AssignForceGroup(CheckListBox1->list, {SelectedLineElements, SelectedPanelElements, SelectedJointElements});
  if (!MainForm) return;
  UpdateShownGroups(MainForm->ShownGroups, *ForceGpDB::Instance(), group);
  MainForm->AssignGroupColors();
  MainForm->DeselectAll();
  MainForm->RefreshViews();
}

void TAssignForceGroupForm::BitBtn1Click() {
  AssignCheckedItem();
  close();
}
