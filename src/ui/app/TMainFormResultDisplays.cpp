// The main window's result displays: "Show Mode Shape", "Show Deformed
// Shape" and "Show Plastic Hinges" with their dialogs and playback timers,
// and the four items of the "Analyze" menu that open the project's text
// files in the desktop's editor. The reading, checking and stepping are
// ResultDisplays'; here the commands reset the display, attach the readers
// and open the dialogs.
#include <QCoreApplication>
#include <QMdiSubWindow>

#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "results/ResultDisplayTexts.h"
#include "results/ResultDisplays.h"
#include "results/ResultFileNames.h"
#include "results/TSetPlasticHingeDisplayForm.h"
#include "results/TSetShowDeformShapeForm.h"
#include "results/TSetShowModeShapeForm.h"
#include "util/UserPort.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

void LetPendingMessagesRun() { QCoreApplication::processEvents(); }

// The result displays' view of the main window.
class MainFormResultHost final : public ResultDisplayHost {
 public:
  explicit MainFormResultHost(TMainForm& form) : form(form) {}

  void LetPendingMessagesRun() override { ::LetPendingMessagesRun(); }
  void SetTimerInterval(int timer, int ms) override { Timer(timer).setInterval(ms); }
  bool TimerActive(int timer) const override { return Timer(timer).isActive(); }
  void StopTimer(int timer) override { Timer(timer).stop(); }
  void StartPlayback(int timer) override {
    if (timer == 1) form.ModeShapeAniExecute();
    if (timer == 2) form.DeformedShapeAniExecute();
    if (timer == 3) form.PlasticHingeAniExecute();
  }
  void SetStatus(int panel, const std::string& text) override {
    form.SetStatusText(panel, QString::fromStdString(text));
  }
  void ShowResultShape(bool hingeOverlay) override {
    form.StructureMode = form.ModeShapeMode = form.GroupMode = false;
    form.DeformedShapeMode = true;
    form.HingeMode = hingeOverlay;
    form.PressDisplayButton();
  }
  void ShowModeShape() override {
    form.StructureMode = form.DeformedShapeMode = form.HingeMode = false;
    form.ModeShapeMode = true;
    form.PressDisplayButton();
  }
  void RefreshViews() override { form.RefreshViews(); }
  // A playback frame is drawn at once, in the timer's tick.
  void PaintViews() override {
    if (form.PlaneView) form.PlaneView->PaintNow();
    if (form.View3D) form.View3D->PaintNow();
  }
  void ShowStructure() override { form.SpeedButton9Click(); }

 private:
  QTimer& Timer(int timer) const { return timer == 1 ? form.Timer1 : timer == 2 ? form.Timer2 : form.Timer3; }
  TMainForm& form;
};

}  // namespace

ResultDisplays& TMainForm::ResultDisplayLogic() {
  if (!resultDisplays_) {
    resultDisplayHost_ = std::make_unique<MainFormResultHost>(*this);
    resultDisplays_ = std::make_unique<ResultDisplays>(
        Results, *resultDisplayHost_,
        ResultDisplays::Memory{HingeDisplayScale, HingeStateIndex, ResultDisplayOptions, ModeNumber, HingeStep,
                               HingeLegendText});
  }
  return *resultDisplays_;
}

void TMainForm::ConnectResultDisplays() {
  for (QAction* a : {SpeedButton10, SpeedButton11, SpeedButton23, ModeShape1, DeformedShape1, PlasticHinge1,
                     Opentheiptfile1, ECHO1, Eigen1, OpentheENERGYfile1})
    a->setEnabled(true);
  connect(SpeedButton10, &QAction::triggered, this, &TMainForm::SpeedButton10Click);
  connect(ModeShape1, &QAction::triggered, this, &TMainForm::SpeedButton10Click);
  connect(SpeedButton11, &QAction::triggered, this, &TMainForm::SpeedButton11Click);
  connect(DeformedShape1, &QAction::triggered, this, &TMainForm::SpeedButton11Click);
  connect(SpeedButton23, &QAction::triggered, this, &TMainForm::SpeedButton23Click);
  connect(PlasticHinge1, &QAction::triggered, this, &TMainForm::SpeedButton23Click);
  connect(&Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  connect(&Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);
  connect(&Timer3, &QTimer::timeout, this, &TMainForm::Timer3Timer);
  connect(Opentheiptfile1, &QAction::triggered, this, &TMainForm::Opentheiptfile1Click);
  connect(ECHO1, &QAction::triggered, this, &TMainForm::ECHO1Click);
  connect(Eigen1, &QAction::triggered, this, &TMainForm::Eigen1Click);
  connect(OpentheENERGYfile1, &QAction::triggered, this, &TMainForm::OpentheENERGYfile1Click);
}

void TMainForm::CloseResultDialogs() {
  for (QDialog* dialog : std::initializer_list<QDialog*>{SetShowDeformShapeForm, SetShowModeShapeForm,
                                                          SetPlasticHingeDisplayForm})
    if (dialog) dialog->close();
}

namespace {

// The first steps of every result command: the playbacks stop, what they
// queued runs, and the load display goes off.
void StopPlaybacksAndLoads(TMainForm& form) {
  form.StopTimers();
  LetPendingMessagesRun();
  form.display.DisplayLoadTag = form.display.DisplayNodalLoad = form.display.DisplayElementLoad = false;
}

void ShowStructureOnly(TMainForm& form) {
  form.ModeShapeMode = form.DeformedShapeMode = form.GroupMode = form.HingeMode = false;
  form.StructureMode = true;
}

// Without a project the result stem is empty: the name built from it is
// told as missing and nothing is looked up.
bool HasProject(const TMainForm& form, const char* extension) {
  if (!form.session.resultStem.empty()) return true;
  UserPort::Current().Notify(DoesNotExistMessage(ResultTextFileName(std::string(), extension)));
  return false;
}

}  // namespace

// --- deformed shape ----------------------------------------------------------------

void TMainForm::SpeedButton11Click() {
  StopPlaybacksAndLoads(*this);
  DeselectAll();
  FreeResultReaders();
  NodeDB::Instance()->ClearNodeResults();
  ShowStructureOnly(*this);
  PushDisplayFlags();
  ShowDisplay();
  if (!HasProject(*this, kHeaderExtension)) return;
  if (!Results.AttachNodeHistory(session.resultStem, ResultChunkBudget)) return;
  if (!RequireSteps(Results.NodeParts.Readers().front()->FileName(), Results.header.nodeSteps)) {
    Results.NodeParts.Free();
    return;
  }
  if (!PlaneView) return;
  ReleaseDrawButtons();
  // The structure stays shown, and its button pressed, until OK shows the
  // deformed shape.
  ShowStructureOnly(*this);
  SetShowDeformShapeForm = new TSetShowDeformShapeForm(this);
  SetShowDeformShapeForm->Init();
  ShowAbove(SetShowDeformShapeForm);
}

void TMainForm::DeformedShapeAniExecute() {
  if (SetShowDeformShapeForm) SetShowDeformShapeForm->close();
  Timer2.start();
}

void TMainForm::Timer2Timer() { ResultDisplayLogic().DeformedTick(); }

// --- mode shape ------------------------------------------------------------------------

void TMainForm::SpeedButton10Click() {
  StopPlaybacksAndLoads(*this);
  FreeResultReaders();
  DeselectAll();
  HingeMode = false;
  PushDisplayFlags();
  ShowDisplay();
  if (!HasProject(*this, kModeShapeExtension)) return;
  const bool usable = Results.OpenModeShape(session.projectPath);
  // No file: told already, nothing made.
  if (!Results.ModeShapeReader) return;
  if (!PlaneView) return;
  if (QWidget* frame = PlaneView->parentWidget()) frame->showNormal();
  ShowStructureOnly(*this);
  ShowDisplay();
  if (!usable) {
    UserPort::Current().Notify(" ModeShape3DReader fail ");
    return;
  }
  // The structure stays shown, and its button pressed, until OK shows the
  // mode shape.
  SetShowModeShapeForm = new TSetShowModeShapeForm(this);
  SetShowModeShapeForm->Init();
  ShowAbove(SetShowModeShapeForm);
}

void TMainForm::ModeShapeAniExecute() {
  if (SetShowModeShapeForm) SetShowModeShapeForm->close();
  Timer1.start();
}

void TMainForm::Timer1Timer() { ResultDisplayLogic().SwingTick(); }

// --- plastic hinges --------------------------------------------------------------------

void TMainForm::SetHingeSymbolScale(float s) { ApplyHingeSymbolScale(s); }

void TMainForm::SpeedButton23Click() {
  StopPlaybacksAndLoads(*this);
  ElementDB::Instance()->ClearElementResults();
  FreeResultReaders();
  DeselectAll();
  ShowStructureOnly(*this);
  PushDisplayFlags();
  ShowDisplay();
  if (!HasProject(*this, kHeaderExtension)) return;
  if (!Results.AttachElementHistory(session.resultStem, ResultChunkBudget)) return;
  if (!RequireSteps(Results.ElementParts.Readers().front()->FileName(), Results.header.elementSteps)) {
    Results.ElementParts.Free();
    return;
  }
  if (Results.header.nodeSteps == Results.header.elementSteps &&
      !Results.AttachNodeHistory(session.resultStem, ResultChunkBudget)) {
    Results.ElementParts.Free();
    return;
  }
  if (!PlaneView) return;
  // The structure stays shown, and its button pressed, until OK shows the
  // hinges.
  ShowStructureOnly(*this);
  SetPlasticHingeDisplayForm = new TSetPlasticHingeDisplayForm(this);
  SetPlasticHingeDisplayForm->Init();
  ShowAbove(SetPlasticHingeDisplayForm);
}

void TMainForm::PlasticHingeAniExecute() {
  if (SetPlasticHingeDisplayForm) SetPlasticHingeDisplayForm->close();
  Timer3.start();
}

void TMainForm::Timer3Timer() { ResultDisplayLogic().HingeTick(); }

// --- result text files -----------------------------------------------------------------

namespace {

void OpenResultTextFile(const TMainForm& form, const char* extension) {
  const std::string name = ResultTextFileName(form.session.resultStem, extension);
  const std::string path = form.session.resultStem.empty() ? std::string() : FindResultFile(name);
  if (path.empty()) {
    UserPort::Current().Notify(DoesNotExistMessage(name));
    return;
  }
  if (!TMainForm::OpenTextFile(path))
    UserPort::Current().Notify("Cannot open " + name + " in the text editor!");
}

}  // namespace

void TMainForm::Opentheiptfile1Click() { OpenResultTextFile(*this, ".ipt"); }
void TMainForm::ECHO1Click() { OpenResultTextFile(*this, kEchoExtension); }
void TMainForm::Eigen1Click() { OpenResultTextFile(*this, kEigenExtension); }
void TMainForm::OpentheENERGYfile1Click() { OpenResultTextFile(*this, kEnergyExtension); }
