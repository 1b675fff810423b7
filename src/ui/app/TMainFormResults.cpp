// The main window's result commands: the plot functions window and the
// energy distribution window.
#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "results/EnergyLayout.h"
#include "results/TDisplayResponseTimeHistoryForm.h"
#include "results/TShowEnergyForm.h"
#include "util/UserPort.h"

// --- plot functions window -----------------------------------------------------

void TMainForm::SpeedButton30Click() {
  auto* form = new TDisplayResponseTimeHistoryForm(this);
  form->SetResultSource(session.resultStem, ResultChunkBudget);
  ShowAbove(form);
}

// --- energy distribution window ------------------------------------------------

void TMainForm::SpeedButton29Click() {
  FreeResultReaders();
  // Tells the user why when the header or the energy file is missing or
  // short; no window then.
  if (!Results.ReadEnergy(session.resultStem)) return;
  const ReadEnergy3D& reader = *Results.EnergyReader;
  if (!EnergyLayout::HasEnergyColumns(reader.Columns)) {
    UserPort::Current().Notify(EnergyLayout::NoEnergyColumnsMessage(reader.FileName()));
    return;
  }
  ShowEnergyForm = new TShowEnergyForm(this, Results.header.energyRows, reader.ColumnCount(), reader.Columns);
  ShowAbove(ShowEnergyForm);
}
