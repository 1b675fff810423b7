// The main window's openers of the definition dialogs. Each use makes a new
// modeless dialog owned by the application.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "app/TMainForm.h"
#include "dialogs/define/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"
#include "dialogs/define/TDefineInteractionSurfaceForm.h"
#include "dialogs/define/TDefineJEPForm.h"
#include "dialogs/define/TDefinePEPForm.h"
#include "dialogs/define/TDefineREZForm.h"
#include "dialogs/define/TListDefinitionForm.h"
#include "dialogs/define/TMaterialDefineForm.h"

// Enables the definition items of the menu and opens their dialogs. Menu actions are matched with
// the table by their exact text, so a changed caption, even one space fewer in "Define Joint
// Element Properties", leaves that item unconnected here. A matching item is enabled and its
// trigger tied to the opener beside the text; a second call on the same menu would connect it
// twice and open two dialogs per click. The openers then follow one pattern: some update the save
// button or clear the command history first, and a new form is created and shown centred.
void TMainForm::ConnectDefineItems(QMenu* define) {
  const std::pair<const char*, void (TMainForm::*)()> openers[] = {
      {"Define Material Properties", &TMainForm::DefineMaterialExecute},
      {"Define Frame Sections", &TMainForm::DefineFrameSectionExecute},
      {"Define Rigid End Zones", &TMainForm::DefineREZExecute},
      {"Define Joint  Element Properties", &TMainForm::DefineJEPExecute},
      {"Define Panel Element Properties", &TMainForm::DefinePEPExecute},
      {"Define Velocity-dependent Element Properties", &TMainForm::DefineVelocityDepElementActionExecute},
      {"Define Interaction Surfaces", &TMainForm::DefineInteractionSurfaceExecute},
      {"Define Force Groups", &TMainForm::DefineFGroupExecute},
      {"Define Energy Groups", &TMainForm::DefineEGroupExecute},
      {"Define Static Load Cases", &TMainForm::DefineStaticLoad1Click},
      {"Define Constraints (Rigid Diaphragms)", &TMainForm::DefineConstraint1Click},
  };
  for (QAction* a : define->actions())
    for (const auto& [text, opener] : openers)
      if (a->text() == QString::fromLatin1(text)) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, opener);
      }
}

void TMainForm::DefineMaterialExecute() {
  // Override cursors form a stack, so this one needs the matching restore at the end; a return
  // added in between would leave the wait cursor on for the whole application.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ClearCommandHistory();
  UpdateSaveButton();
  auto* form = new TMaterialDefineForm(nullptr);
  form->MainForm = this;
  form->ShowCentred();
  QApplication::restoreOverrideCursor();
}

void TMainForm::DefineREZExecute() {
  ClearCommandHistory();
  UpdateSaveButton();
  auto* form = new TDefineREZForm(nullptr);
  // The window is handed over before the form is shown, so the pointer is already set for whatever
  // runs during showing.
  form->MainForm = this;
  form->ShowCentred();
}

void TMainForm::DefineFGroupExecute() {
  UpdateSaveButton();
  (new TDefineForceGpForm(nullptr))->ShowCentred();
}

void TMainForm::DefineEGroupExecute() {
  UpdateSaveButton();
  (new TDefineEnergyGpForm(nullptr))->ShowCentred();
}

void TMainForm::DefineStaticLoad1Click() {
  UpdateSaveButton();
  (new TDefineStaticLoadForm(nullptr))->ShowCentred();
}

// Opens the same dialog as DefineStaticLoad1Click, but also clears the command history and leaves
// a draw mode for selecting before the dialog appears.
void TMainForm::SpeedButton4Click() {
  ClearCommandHistory();
  UpdateSaveButton();
  if (IsDrawMode()) {
    SelectSpeedButtonClick();
    SetModeButtonDown(SelectSpeedButton);
  }
  (new TDefineStaticLoadForm(nullptr))->ShowCentred();
}

void TMainForm::DefineConstraint1Click() {
  UpdateSaveButton();
  auto* form = new TDefineConstraintForm(nullptr);
  form->MainForm = this;
  form->ShowCentred();
}

// This opener and the two after it touch neither the command history nor the save button.
void TMainForm::DefineJEPExecute() {
  auto* form = new TDefineJEPForm(nullptr);
  form->MainForm = this;
  form->ShowCentred();
}

void TMainForm::DefinePEPExecute() {
  auto* form = new TDefinePEPForm(nullptr);
  form->MainForm = this;
  form->ShowCentred();
}

void TMainForm::DefineVelocityDepElementActionExecute() {
  auto* form = new TDEFINE_VELOCITY_DEP_ELEMENT_FORM(nullptr);
  form->MainForm = this;
  form->ShowCentred();
}

void TMainForm::DefineInteractionSurfaceExecute() {
  UpdateSaveButton();
  (new TDefineInteractionSurfaceForm(nullptr))->ShowCentred();
}
