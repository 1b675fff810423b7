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

void TAssignJEPForm::AssignCheckedItem() {
  AssignJEP(CheckListBox1->list, SelectedJointElements);
  if (!MainForm) return;
  MainForm->UpdateSaveButton();
  MainForm->DeselectAll();
  MainForm->RefreshViews();
}

void TAssignJEPForm::BitBtn1Click() {
  AssignCheckedItem();
  close();
}
