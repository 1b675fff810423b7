/*
 * Sets up the material check list with the click-only rule on top of the shared element assignment
 * form. OK calls ApplyToSelection and then closes without looking at a result, unlike the group
 * dialogs, which can stay open.
 */
#include "dialogs/assign/TAssignMaterialForm.h"

#include <QPushButton>

#include "dialogs/assign/CheckListView.h"

TAssignMaterialForm::TAssignMaterialForm(QWidget* parent) : TBaseElementAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("Assign Material"));
  CheckListBox1 = new CheckListView(CheckListView::Rule::kClickOnly, this);
  LayOutCheckListDialog(this, QStringLiteral("Materials"), CheckListBox1, BitBtn1, BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, &TAssignMaterialForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAssignMaterialForm::BitBtn2Click);
}

void TAssignMaterialForm::FillControls() { CheckListBox1->Show(AssignmentList{}); }

void TAssignMaterialForm::BitBtn1Click() {
  ApplyToSelection();
  close();
}
