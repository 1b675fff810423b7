// The main window's launchers of the geometry and node dialogs: grids,
// inclined plane, new nodes, moving nodes and the node-to-element
// relationship.
#include <QAction>

#include "app/MainFormEditHost.h"
#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/TArrangeSecondaryNodeForm.h"
#include "dialogs/TDefineNewNodeForm.h"
#include "dialogs/TEditGridXZForm.h"
#include "dialogs/TEditInclinedPlaneForm.h"
#include "dialogs/TEditStoryGridDataForm.h"
#include "dialogs/TNodeTranslationForm.h"
#include "editing/NodeAndAreaActions.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

// Ties the geometry and node menu items to their handlers and opens a dialog for each. The two
// grid items exist twice, in a menu and as popup items, and both copies run the same handler. A
// handler first checks what its dialog needs, if anything, then stores the new form in a window
// member, gives it the window and any nodes it works on, and shows it last. Handlers that clear
// the command history do so only after their checks, so a refused command leaves the history as it
// was.
void TMainForm::ConnectGeometryItems() {
  connect(EditStoryGridData, &QAction::triggered, this, &TMainForm::EditStoryGridDataExecute);
  connect(EditXZGridData, &QAction::triggered, this, &TMainForm::EditXZGridDataExecute);
  connect(PopupEditStoryGridData, &QAction::triggered, this, &TMainForm::EditStoryGridDataExecute);
  connect(PopupEditXZGridData, &QAction::triggered, this, &TMainForm::EditXZGridDataExecute);
  connect(EditInclinedPlane1, &QAction::triggered, this, &TMainForm::EditInclinedPlane1Click);
  connect(DrawaNode1, &QAction::triggered, this, &TMainForm::DrawaNode1Click);
  connect(Moveodes1, &QAction::triggered, this, &TMainForm::Moveodes1Click);
  connect(ArrangeSecondaryNode, &QAction::triggered, this, &TMainForm::ArrangeSecondaryNodeExecute);
}

void TMainForm::EditStoryGridDataExecute() {
  // The selection is emptied and the views repainted before the check below, so this happens even
  // when no dialog opens.
  DeselectAll();
  RefreshViews();
  if (!PlaneView || !View3D) return;
  ClearCommandHistory();
  EditStoryGridDataForm = new TEditStoryGridDataForm(this);
  EditStoryGridDataForm->MainForm = this;
  ShowAbove(EditStoryGridDataForm);
}

void TMainForm::EditXZGridDataExecute() {
  DeselectAll();
  RefreshViews();
  // Both views must exist, as in the story grid handler; with either one gone, the command ends
  // here with its history kept.
  if (!PlaneView || !View3D) return;
  ClearCommandHistory();
  EditGridXZForm = new TEditGridXZForm(this);
  EditGridXZForm->MainForm = this;
  ShowAbove(EditGridXZForm);
}

// Unlike the grid handlers, this one keeps the selection and opens without checking for the views.
void TMainForm::EditInclinedPlane1Click() {
  RefreshViews();
  EditInclinedPlaneForm = new TEditInclinedPlaneForm(this);
  EditInclinedPlaneForm->MainForm = this;
  ShowAbove(EditInclinedPlaneForm);
}

void TMainForm::DrawaNode1Click() {
  DefineNewNodeForm = new TDefineNewNodeForm(this);
  DefineNewNodeForm->MainForm = this;
  // The lists are filled before the form appears, so it comes up with its nodes in place.
  DefineNewNodeForm->FillNodeLists();
  ShowAbove(DefineNewNodeForm);
}

void TMainForm::Moveodes1Click() {
  MainFormEditHost host(*this);
  // A selection without nodes to move ends the command before a form is made.
  if (!NodeAndAreaActions(selection, host).NodesToMoveSelected()) return;
  NodeTranslationForm = new TNodeTranslationForm(this);
  NodeTranslationForm->MainForm = this;
  // Main and secondary nodes are kept apart in the selection and are handed over by separate
  // calls.
  NodeTranslationForm->SetNodes(selection.whole.nodes);
  NodeTranslationForm->SetSecondNodes(selection.whole.secondaryNodes);
  ShowAbove(NodeTranslationForm);
}

void TMainForm::ArrangeSecondaryNodeExecute() {
  MainFormEditHost host(*this);
  const auto [node1, node2] = NodeAndAreaActions(selection, host).RelationshipNodes();
  // Only the first node decides whether the command goes on; the second is passed to ShowObservers
  // unchecked.
  if (!node1) return;
  ClearCommandHistory();
  UpdateSaveButton();
  ArrangeSecondaryNodeForm = new TArrangeSecondaryNodeForm(this);
  ArrangeSecondaryNodeForm->MainForm = this;
  ArrangeSecondaryNodeForm->ShowObservers(node1, node2);
  ShowAbove(ArrangeSecondaryNodeForm);
}
