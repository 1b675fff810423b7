#include "analysis/TOutputSettingForm.h"
#include "app/TMainForm.h"

void TMainForm::OutputSettingExecute() {
  UpdateSaveButton();
  auto* form = new TOutputSettingForm(this);
  form->MainForm = this;
  form->LoadSettings();
  form->show();
}
