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

void TAssignPEPForm::AssignCheckedItem() {
  AssignPEP(CheckListBox1->list, SelectedPanelElements);
  if (!MainForm) return;
  MainForm->UpdateSaveButton();
  MainForm->DeselectAll();
  MainForm->RefreshViews();
}

void TAssignPEPForm::BitBtn1Click() {
  AssignCheckedItem();
  close();
}
