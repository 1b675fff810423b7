// The main window's commands on joints, panels, node names and load areas,
// and the choice of how area loads reach the solver. The work is the core's
// NodeAndAreaActions; the handlers repaint when an action ran through.
#include <QAction>
#include <string>

#include "app/MainFormEditHost.h"
#include "app/TMainForm.h"
#include "editing/NodeAndAreaActions.h"
#include "editing/ProjectSession.h"
#include "editing/SelectionNeed.h"
#include "model/ElementDB.h"

namespace {

// Runs `action` on the selection; repaints when it ran through.
template <class Action>
void RunNodeAction(TMainForm& form, Action action) {
  MainFormEditHost host(form);
  NodeAndAreaActions actions(form.selection, host);
  if (action(actions)) form.RefreshViews();
}

// "Show Structure", the check mark on the item of `mode` alone, then the
// mode change with its distribution and "Done!".
void SwitchAreaLoadMode(TMainForm& form, const char* mode) {
  form.SpeedButton9Click();
  form.SpeedButton9->setChecked(true);
  const bool beamSpan = std::string(mode) == kBeamSpanLoadMode;
  form.BeamSpanLoad1->setChecked(beamSpan);
  form.NodalLoad1->setChecked(!beamSpan);
  MainFormEditHost host(form);
  ChangeAreaLoadMode(form.session, mode, host);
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
  if (!HasSelectionFor(selection.whole, SelectionNeed::kAreas, "No area load was assigned")) return;
  ClearCommandHistory();
  // The window works on its own copy of the selection.
  const std::vector<AREA*> areas = selection.whole.areas;
  if (OpenAssignAreaLoadForm) OpenAssignAreaLoadForm(areas);
}

void TMainForm::ShowAreaDataClick() {
  if (!HasSelectionFor(selection.whole, SelectionNeed::kArea, "No AREA data is shown")) return;
  if (OpenAreaDataForm) OpenAreaDataForm(selection.whole.areas.front());
}

void TMainForm::byBeamSpanLoadClick() { SwitchAreaLoadMode(*this, kBeamSpanLoadMode); }

void TMainForm::byNodalLoadClick() { SwitchAreaLoadMode(*this, kNodalLoadMode); }
