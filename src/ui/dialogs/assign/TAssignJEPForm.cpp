/*
 * Assigns a joint property set, ticked in a check list, to the selected joint elements.
 * SelectedJointElements must be filled before FillPropertyList, which builds the list from it. OK
 * closes the dialog only if AssignCheckedItem reports a change.
 */
#include "dialogs/assign/TAssignJEPForm.h"

#include <QPushButton>

#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "dialogs/assign/CheckListView.h"
#include "properties/JointElementPropertiesFactory.h"

TAssignJEPForm::TAssignJEPForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), registry(JointElementPropertiesFactory::Instance()) {
  SetUpModelessDialog(this, QStringLiteral("Assign Joint Element Properties"));
  CheckListBox1 = new CheckListView(CheckListView::Rule::kCheckRule, this);
  LayOutCheckListDialog(this, QStringLiteral("Joint Properties"), CheckListBox1, BitBtn1, BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, &TAssignJEPForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignJEPForm::BitBtn2Click);
}

void TAssignJEPForm::FillPropertyList() { CheckListBox1->Show(FillJEPList(SelectedJointElements)); }

bool TAssignJEPForm::AssignCheckedItem() {
  if (AssignJEP(CheckListBox1->list, SelectedJointElements) == ListOutcome::kNothing) return false;
  // The assignment is already done here, so a missing main window still counts as success; only
  // the Save button, selection and view updates are left out.
  if (!MainForm) return true;
  MainForm->UpdateSaveButton();
  MainForm->DeselectAll();
  MainForm->RefreshViews();
  return true;
}

void TAssignJEPForm::BitBtn1Click() {
  // OK that changed nothing (the user was told why) leaves the dialog open.
  if (!AssignCheckedItem()) return;
  close();
}
