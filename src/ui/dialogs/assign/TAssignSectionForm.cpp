/*
 * Offers the sections in a check list and assigns the ticked one to the selected line elements. OK
 * runs through ApplyToSelection into AssignCheckedItem, which reports back through
 * NothingAssigned.
 */
#include "dialogs/assign/TAssignSectionForm.h"

#include <QPushButton>

#include "app/TMainForm.h"
#include "dialogs/assign/CheckListView.h"

TAssignSectionForm::TAssignSectionForm(QWidget* parent) : TBaseElementAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Assign BeamColumn/Truss Section"));
  CheckListBox1 = new CheckListView(CheckListView::Rule::kClickOnly, this);
  LayOutCheckListDialog(this, QStringLiteral("Sections"), CheckListBox1, BitBtn1, BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, &TAssignSectionForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignSectionForm::BitBtn2Click);
}

void TAssignSectionForm::FillControls() { CheckListBox1->Show(FillSectionList(SelectedLineElements)); }

void TAssignSectionForm::AssignCheckedItem() {
  // The flag is set anew on each OK, so an attempt that assigned nothing does not block the next
  // one.
  NothingAssigned = AssignSection(CheckListBox1->list, SelectedLineElements) == ListOutcome::kNothing;
  if (NothingAssigned) return;
  if (MainForm) {
    MainForm->UpdateSaveButton();
    MainForm->DeselectAll();
    MainForm->RefreshViews();
  }
}

void TAssignSectionForm::BitBtn1Click() {
  ApplyToSelection();
  if (NothingAssigned) return;
  close();
}
