// The main window's "Analyze" commands: the analysis and output settings dialogs and the
// solver runs, whose flow lives in the core's SolverRuns.
#include <QComboBox>

#include "analysis/SolverProcessLauncher.h"
#include "analysis/TAnalysisSettingForm.h"
#include "analysis/TOutputSettingForm.h"
#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "editing/ProjectFiles.h"
#include "editing/SolverRuns.h"
#include "model/CommandHistoryCenter.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// The main window's services as the solver runs ask for them.
class MainFormRunHost final : public SolverRunHost {
 public:
  // Keeps a reference, not a copy, so the host must not outlive the window. RunSolver meets this
  // by building the host on its stack for one command.
  explicit MainFormRunHost(TMainForm& form) : form(form) {}
  ProjectSession& Session() override { return form.session; }
  bool IsDrawMode() const override { return form.IsDrawMode(); }
  void SwitchToPointSelection() override {
    form.SelectSpeedButtonClick();
    form.SetModeButtonDown(form.SelectSpeedButton);
  }
  // The button is enabled before its handler is called directly, and the handler's result is
  // passed on as the result of the save.
  bool Save() override {
    form.SpeedButton27->setEnabled(true);
    return form.SpeedButton27Click();
  }
  bool SaveForGravity(bool withoutBraces) override {
    return withoutBraces ? form.SaveForGravityAnalysisWithoutBraces() : form.SaveForGravityAnalysis();
  }
  // Either view is enough here, whereas the gravity saves below pass on the state of PlaneView
  // alone.
  bool HasView() const override { return form.PlaneView || form.View3D; }
  void ResetModelAndPlanes() override {
    form.DeselectAll();
    form.ResetModel();
    form.ShowPlaneComboBox->clear();
    // After clear() has removed the items, this also blanks the text field an editable combo box
    // would otherwise be free to keep.
    form.ShowPlaneComboBox->setCurrentText(QString());
  }
  std::string ChooseInputFile() override { return form.ChooseOpenFile().toStdString(); }

 private:
  TMainForm& form;
};

// Runs `run` on the solver runs of the window.
template <class Run>
void RunSolver(TMainForm& form, Run run) {
  // Host, launcher and runs live for this one call, so no run state passes from one command to the
  // next. They are declared in order of dependence: runs is built from the other two and is
  // destroyed before them. A callable must therefore not keep the reference it is given after it
  // returns.
  MainFormRunHost host(form);
  SolverProcessLauncher launcher(form.SolverFolder);
  SolverRuns runs(host, launcher);
  run(runs);
}

}  // namespace

void TMainForm::OutputSettingExecute() {
  UpdateSaveButton();
  auto* form = new TOutputSettingForm(this);
  form->MainForm = this;
  form->LoadSettings();
  ShowAbove(form);
}

void TMainForm::AnalysisSetting1Click() {
  UpdateSaveButton();
  // Leaves drawing: a click in the plane view after the dialog opens selects
  // instead of drawing an element.
  if (IsDrawMode()) {
    SelectSpeedButtonClick();
    SetModeButtonDown(SelectSpeedButton);
  }
  auto* form = new TAnalysisSettingForm(this, this);
  form->MainForm = this;
  form->ShowAnalysisTitle();
  form->ShowGeometricNonlinearOption();
  AnalysisSettingForm = form;
  ShowAbove(form);
}

// The command history is emptied before the dialog opens, so it stays empty even if the user
// closes the dialog without a change.
void TMainForm::DefineAnalysisMethodClick() {
  CommandHistoryCenter::Instance()->Clear();
  AnalysisSetting1Click();
}

void TMainForm::LaunchSolver() {
  RunSolver(*this, [](SolverRuns& runs) { runs.Launch(); });
}

void TMainForm::RunAnalysisExecute() {
  RunSolver(*this, [](SolverRuns& runs) { runs.RunAll(); });
}

// Differs from the MRF command below only in the flag handed to RunGravity.
void TMainForm::RunGravityAnalysis1Click() {
  RunSolver(*this, [](SolverRuns& runs) { runs.RunGravity(false); });
}

void TMainForm::RunMRFGravityAnalysis1Click() {
  RunSolver(*this, [](SolverRuns& runs) { runs.RunGravity(true); });
}

// The leading :: is needed: inside the class the plain name finds this member, which takes no
// arguments, and hides the free function. The lambda lets the core release the window's result
// readers without knowing the window.
bool TMainForm::SaveForGravityAnalysis() {
  return ::SaveForGravityAnalysis(session, PlaneView != nullptr, [this] { FreeResultReaders(); });
}

bool TMainForm::SaveForGravityAnalysisWithoutBraces() {
  return ::SaveForGravityAnalysisWithoutBraces(session, PlaneView != nullptr, [this] { FreeResultReaders(); });
}

// On failure Alpha and Beta keep their earlier values. The reader is touched only after a
// successful read, so EigenReader is not dereferenced when the file could not be read.
bool TMainForm::ReadEigenFile() {
  if (!Results.ReadEigenFile(session.resultStem)) return false;
  Alpha = Results.EigenReader->Alpha;
  Beta = Results.EigenReader->Beta;
  return true;
}
