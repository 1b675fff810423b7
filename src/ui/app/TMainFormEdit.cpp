// The main window's element editing commands: each hands the whole selection
// to the core's ElementEditActions and repaints when the action ran through.
#include "app/MainFormEditHost.h"
#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/TDivideElemForm.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/ElementEditActions.h"
#include "editing/GroupColors.h"

namespace {

// Runs `action` on the selection; repaints when it ran through.
template <class Action>
bool RunEditAction(TMainForm& form, Action action) {
  // The host and the actions object live only for this one command; the host comes first because
  // the actions object is constructed with it.
  MainFormEditHost host(form);
  ElementEditActions actions(form.selection, host);
  // An action that returns false skips the repaint, and the false goes on to the caller, which can
  // then leave out its own follow-up.
  if (!action(actions)) return false;
  form.RefreshViews();
  return true;
}

}  // namespace

// The text is set after RunEditAction has repainted, so nothing the repaint writes to the panel
// replaces it; if the action returns false, the panel is left alone.
void TMainForm::SpeedButton17Click() {
  // The panel reads "Erase", not the selection summary.
  if (RunEditAction(*this, [](ElementEditActions& a) { return a.DeleteSelection(); }))
    SetStatusText(0, QStringLiteral("Erase"));
}

void TMainForm::RenameLineElementExecute() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.RenameLineElement(); });
}

void TMainForm::ConvertToBCExecute() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.ChangeType(kBeamColumn); });
}

void TMainForm::ConvertToTrussExecute() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.ChangeType(kTruss); });
}

void TMainForm::ConvertToDamperExecute() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.ChangeType(kDamper); });
}

void TMainForm::AssignElemPhiExecute() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.AssignPhiAngle(); });
}

// The On2 and Off2 pair switches geometric nonlinearity, while On1 and Off1 switch the output
// response; only the number tells the handlers apart.
void TMainForm::On2Click() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.SetGeometricNonlinear(true); });
}

void TMainForm::Off2Click() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.SetGeometricNonlinear(false); });
}

void TMainForm::On1Click() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.SetOutputResponse(true); });
}

void TMainForm::Off1Click() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.SetOutputResponse(false); });
}

void TMainForm::DefaultLocalAxis1Click() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.DefaultLocalAxes(); });
}

void TMainForm::MergeElemClick() {
  RunEditAction(*this, [](ElementEditActions& a) { return a.MergeSelected(); });
}

void TMainForm::DivideElemClick() {
  // With no lines to divide in the selection, the dialog does not open. The division itself is
  // done by DivideSelectedElements.
  if (!ElementEditActions::HasLinesToDivide(selection)) return;
  auto* form = new TDivideElemForm(this);
  form->MainForm = this;
  ShowAbove(form);
}

// Takes the count and ratio from the window's fields when called, so both must be stored there
// beforehand. The result tells whether the division ran through.
bool TMainForm::DivideSelectedElements() {
  const int count = DivideCount;
  const float ratio = DivideRatio;
  return RunEditAction(*this, [count, ratio](ElementEditActions& a) { return a.DivideSelected(count, ratio); });
}

// The leading :: is needed here and in AssignGroupColors: inside the class the plain name finds
// the member, which takes no arguments, and the call would not compile.
std::vector<AREA*> TMainForm::DistributeAreaLoads() { return ::DistributeAreaLoads(session.areaLoadMode); }

// Works on ShownGroups, the same groups that the window's element colour lookups pass on.
void TMainForm::AssignGroupColors() { ::AssignGroupColors(ShownGroups); }
