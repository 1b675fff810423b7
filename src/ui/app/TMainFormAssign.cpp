// The main window's node and area assignment items.
#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/assign/TAssignNodalLumpMassForm.h"
#include "dialogs/assign/TAssignNodeForceForm.h"
#include "dialogs/assign/TAssignNodeRestraintForm.h"
#include "dialogs/assign/TAssignAreaLoadForm.h"
#include "dialogs/assign/TAssignConstraintForm.h"
#include "dialogs/assign/TAssignNodeLinearSpringForm.h"
#include "dialogs/assign/TAreaDataForm.h"
#include "editing/ConstraintAssignment.h"
#include "editing/DiaphragmNodeFilter.h"
#include "editing/SelectionNeed.h"
#include "model/ElementDB.h"
#include "model/ViewPlaneType.h"
#include "util/UserPort.h"

#include <QAction>

// The selection is checked before anything changes, so a refused command keeps the command history
// and creates no dialog. The three node commands that follow keep the same order: check, clear the
// history, fill the dialog, show it.
void TMainForm::AssignNodeDOFExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kPrimeNodes, "No degree of freedom was set")) return;
  ClearCommandHistory();
  AssignNodeRestraintForm = new TAssignNodeRestraintForm(this);
  AssignNodeRestraintForm->SetNodes(selection.whole.nodes);
  AssignNodeRestraintForm->MainForm = this;
  ShowAbove(AssignNodeRestraintForm);
}

void TMainForm::AssignNodeForceExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kPrimeNodes, "No nodal load was assigned")) return;
  ClearCommandHistory();
  AssignNodeForceForm = new TAssignNodeForceForm(this);
  AssignNodeForceForm->MainForm = this;
  // The nodes come from selection.whole, not from the in-plane list that the diaphragm command
  // uses.
  AssignNodeForceForm->SetNodes(selection.whole.nodes);
  ShowAbove(AssignNodeForceForm);
}

void TMainForm::AssignNodeMassExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kPrimeNodes, "No nodal mass was assigned")) return;
  ClearCommandHistory();
  AssignNodalLumpMassForm = new TAssignNodalLumpMassForm(this);
  AssignNodalLumpMassForm->MainForm = this;
  AssignNodalLumpMassForm->SetNodes(selection.whole.nodes);
  ShowAbove(AssignNodalLumpMassForm);
}

void TMainForm::AssignNodalLinearSpringExecute() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kPrimeNodes, "No nodal linear spring was assigned")) return;
  ClearCommandHistory();
  AssignNodeLinearSpringForm = new TAssignNodeLinearSpringForm(this);
  AssignNodeLinearSpringForm->SetNodes(selection.whole.nodes);
  AssignNodeLinearSpringForm->MainForm = this;
  ShowAbove(AssignNodeLinearSpringForm);
}

// Works on the nodes selected in the current view plane, and so checks the plane type before it
// looks at any node.
void TMainForm::AssignRigidDiaphragmExecute() {
  if (ElementDB::Instance()->GetViewType() != kPlaneStory) {
    UserPort::Current().Notify("The view plane must be Y Direction!");
    return;
  }
  // A refusal leaves the selection and the history as they were. Without a
  // constraint to take the nodes the dialog would open with nothing to
  // choose: the user is told so instead.
  std::vector<Node*> candidates = selection.inPlane.nodes;
  // The filter works on the local copy. The second test runs only if the filter accepts the nodes,
  // so a user whose nodes are refused is not also asked about constraints.
  if (!DiaphragmNodeFilter::KeepCandidates(candidates) || !OffersAConstraint()) return;
  ClearCommandHistory();
  // From here the command goes ahead, and the filtered list replaces the in-plane selection. If
  // five nodes were selected and the filter kept three, both the selection and the dialog now hold
  // those three. selection.whole is not changed here.
  selection.inPlane.nodes = candidates;
  AssignConstraintForm = new TAssignConstraintForm(this);
  AssignConstraintForm->MainForm = this;
  AssignConstraintForm->SetMasterNodeCandidates(selection.inPlane.nodes);
  ShowAbove(AssignConstraintForm);
}

// Meant to run once per window: a repeated connect adds a second connection, and one click would
// then open two dialogs.
void TMainForm::ConnectNodeAndAreaWindows() {
  // The menu item and its popup twin are separate actions, so each needs its own connection to the
  // shared handler.
  for (QAction* a : {AssignNodalLinearSpring, PopupAssignNodalLinearSpring})
    connect(a, &QAction::triggered, this, &TMainForm::AssignNodalLinearSpringExecute);
  connect(AssignRigidDiaphragm, &QAction::triggered, this, &TMainForm::AssignRigidDiaphragmExecute);
  connect(ShowPointData, &QAction::triggered, this, &TMainForm::ShowPointDataExecute);
  // The areas arrive as an argument when the opener is called, so it does not read the selection.
  // The lambda captures the window itself and is valid only as long as the window exists.
  // FillLoadCases comes after the window and the areas are set, and before the dialog is shown.
  OpenAssignAreaLoadForm = [this](const std::vector<AREA*>& areas) {
    AssignAreaLoadForm = new TAssignAreaLoadForm(this);
    AssignAreaLoadForm->MainForm = this;
    AssignAreaLoadForm->SetAreas(areas);
    AssignAreaLoadForm->FillLoadCases();
    ShowAbove(AssignAreaLoadForm);
  };
  OpenAreaDataForm = [this](AREA* area) {
    AreaDataForm = new TAreaDataForm(this);
    AreaDataForm->SetArea(area);
    ShowAbove(AreaDataForm);
  };
}
