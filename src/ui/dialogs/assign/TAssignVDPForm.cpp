/*
 * Offers the velocity-dependent properties in a check list and assigns the ticked one to the
 * selected line elements.
 */
#include "dialogs/assign/TAssignVDPForm.h"

#include <QPushButton>

#include "app/TMainForm.h"
#include "dialogs/assign/CheckListView.h"

TAssignVDPForm::TAssignVDPForm(QWidget* parent) : TBaseElementAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Assign Velocity-dependent Properties"));
  CheckListBox1 = new CheckListView(CheckListView::Rule::kClickOnly, this);
  LayOutCheckListDialog(this, QStringLiteral("Velocity-dependent properties"), CheckListBox1, BitBtn1, BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, &TAssignVDPForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignVDPForm::BitBtn2Click);
}

void TAssignVDPForm::FillControls() { CheckListBox1->Show(FillVDPList(SelectedLineElements)); }

void TAssignVDPForm::AssignCheckedItem() {
  // The ticks are read from the view's own list, the one FillControls handed to Show.
  NothingAssigned = AssignVDP(CheckListBox1->list, SelectedLineElements) == ListOutcome::kNothing;
  if (NothingAssigned) return;
  if (MainForm) {
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
}

void TAssignVDPForm::BitBtn1Click() {
  ApplyToSelection();
  // AssignCheckedItem returns nothing, so this flag is what tells a finished assignment from one
  // that must keep the dialog open.
  if (NothingAssigned) return;
  close();
}
