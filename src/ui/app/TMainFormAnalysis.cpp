#include "analysis/TOutputSettingForm.h"
#include "app/TMainForm.h"

void TMainForm::OutputSettingExecute() {
  UpdateSaveButton();
  auto* form = new TOutputSettingForm(this);
  form->MainForm = this;
  form->LoadSettings();
  form->show();
}

bool TMainForm::ReadEigenFile() {
  if (!Results.ReadEigenFile(session.resultStem)) return false;
  Alpha = Results.EigenReader->Alpha;
  Beta = Results.EigenReader->Beta;
  return true;
}
