// The main window's opener of the section dialog.
#include <QApplication>

#include "app/TMainForm.h"
#include "dialogs/sections/TSectionDefineForm.h"

void TMainForm::SpeedButton2Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ClearCommandHistory();
  UpdateSaveButton();
  if (IsDrawMode()) {
    SelectSpeedButtonClick();
    SetModeButtonDown(SelectSpeedButton);
  }
  // Made without a parent, so the main window does not own it. The pointer back is set by hand,
  // before the dialog is shown.
  auto* form = new TSectionDefineForm(nullptr);
  form->MainForm = this;
  form->ShowCentred();
  QApplication::restoreOverrideCursor();
}
