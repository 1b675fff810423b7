// The main window's node and area assignment items.
#include "app/TMainForm.h"
#include "dialogs/assign/TAssignNodalLumpMassForm.h"
#include "dialogs/assign/TAssignNodeForceForm.h"
#include "dialogs/assign/TAssignNodeRestraintForm.h"

void TMainForm::AssignNodeDOFExecute() {
  if (selection.whole.nodes.empty()) return;
  ClearCommandHistory();
  AssignNodeRestraintForm = new TAssignNodeRestraintForm(this);
  AssignNodeRestraintForm->SetNodes(selection.whole.nodes);
  AssignNodeRestraintForm->MainForm = this;
  AssignNodeRestraintForm->show();
}

void TMainForm::AssignNodeForceExecute() {
  if (selection.whole.nodes.empty()) return;
  ClearCommandHistory();
  AssignNodeForceForm = new TAssignNodeForceForm(this);
  AssignNodeForceForm->MainForm = this;
  AssignNodeForceForm->SetNodes(selection.whole.nodes);
  AssignNodeForceForm->show();
}

void TMainForm::AssignNodeMassExecute() {
  if (selection.whole.nodes.empty()) return;
  ClearCommandHistory();
  AssignNodalLumpMassForm = new TAssignNodalLumpMassForm(this);
  AssignNodalLumpMassForm->MainForm = this;
  AssignNodalLumpMassForm->SetNodes(selection.whole.nodes);
  AssignNodalLumpMassForm->show();
}
