// The main window's result commands.
#include "app/TMainForm.h"
#include "results/TDisplayResponseTimeHistoryForm.h"

// --- plot functions window -----------------------------------------------------

void TMainForm::SpeedButton30Click() {
  auto* form = new TDisplayResponseTimeHistoryForm(this);
  form->SetResultSource(session.resultStem, ResultChunkBudget);
  form->show();
}
