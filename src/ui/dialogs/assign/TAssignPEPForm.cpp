/*
 * Shows the panel property sets in a check list and gives the ticked one to SelectedPanelElements.
 * The caller fills that vector and sets MainForm on the form itself; the vector must be filled
 * before FillPropertyList, which builds the list from it.
 */
#include "dialogs/assign/TAssignPEPForm.h"

#include <QPushButton>

#include "app/TMainForm.h"
#include "dialogs/ModelessDialog.h"
#include "dialogs/assign/CheckListView.h"
#include "properties/PanelElementPropertiesFactory.h"

TAssignPEPForm::TAssignPEPForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), registry(PanelElementPropertiesFactory::Instance()) {
  SetUpModelessDialog(this, QStringLiteral("Assign Panel Element Properties"));
  CheckListBox1 = new CheckListView(CheckListView::Rule::kDoubleClickRule, this);
  LayOutCheckListDialog(this, QStringLiteral("Panel Properties"), CheckListBox1, BitBtn1, BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, &TAssignPEPForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignPEPForm::BitBtn2Click);
}

void TAssignPEPForm::FillPropertyList() { CheckListBox1->Show(FillPEPList(SelectedPanelElements)); }

bool TAssignPEPForm::AssignCheckedItem() {
  if (AssignPEP(CheckListBox1->list, SelectedPanelElements) == ListOutcome::kNothing) return false;
  // The assignment is already done here, so without a main window the result is still true and OK
  // closes the dialog.
  if (!MainForm) return true;
  MainForm->UpdateSaveButton();
  MainForm->DeselectAll();
  MainForm->RefreshViews();
  return true;
}

void TAssignPEPForm::BitBtn1Click() {
  // OK that changed nothing (the user was told why) leaves the dialog open.
  if (!AssignCheckedItem()) return;
  close();
}
