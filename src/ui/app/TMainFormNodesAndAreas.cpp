// The main window's commands on joints, panels, node names and load areas,
// and the choice of how area loads reach the solver. The work is the core's
// NodeAndAreaActions; the handlers repaint when an action ran through.
#include <QAction>

#include "app/MainFormEditHost.h"
#include "app/TMainForm.h"
#include "editing/NodeAndAreaActions.h"
#include "editing/ProjectSession.h"
#include "model/ElementDB.h"

namespace {

// Runs `action` on the selection; repaints when it ran through.
template <class Action>
void RunNodeAction(TMainForm& form, Action action) {
  MainFormEditHost host(form);
  NodeAndAreaActions actions(form.selection, host);
  if (action(actions)) form.RefreshViews();
}

}  // namespace

void TMainForm::AssignJointElementExecute() {
  RunNodeAction(*this, [](NodeAndAreaActions& a) { return a.AddJointElement(); });
}

void TMainForm::AddPanelElementExecute() {
  // The plane view shows the store's working plane.
  const int viewType = ElementDB::Instance()->GetViewType();
  RunNodeAction(*this, [viewType](NodeAndAreaActions& a) { return a.AddPanelElement(viewType); });
}

void TMainForm::Rename1Click() {
  RunNodeAction(*this, [](NodeAndAreaActions& a) { return a.RenameNode(); });
}

void TMainForm::Rename2Click() { Rename1Click(); }

void TMainForm::AddAREAActionExecute() {
  const int viewType = ElementDB::Instance()->GetViewType();
  RunNodeAction(*this, [viewType](NodeAndAreaActions& a) { return a.AddArea(viewType); });
}

void TMainForm::AssignAreaLoadExecute() {
  ClearCommandHistory();
  // The window works on its own copy, also when no AREA is selected.
  const std::vector<AREA*> areas = selection.whole.areas;
  if (OpenAssignAreaLoadForm) OpenAssignAreaLoadForm(areas);
}

void TMainForm::ShowAreaDataClick() {
  if (selection.whole.areas.empty()) return;
  if (OpenAreaDataForm) OpenAreaDataForm(selection.whole.areas.front());
}

void TMainForm::byBeamSpanLoadClick() {
  SpeedButton9Click();
  BeamSpanLoad1->setChecked(true);
  NodalLoad1->setChecked(false);
  MainFormEditHost host(*this);
  ChangeAreaLoadMode(session, kBeamSpanLoadMode, host);
}

void TMainForm::byNodalLoadClick() {
  SpeedButton9Click();
  BeamSpanLoad1->setChecked(false);
  NodalLoad1->setChecked(true);
  MainFormEditHost host(*this);
  ChangeAreaLoadMode(session, kNodalLoadMode, host);
}
