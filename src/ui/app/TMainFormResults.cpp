// The main window's result commands: the plot functions window and the
// energy distribution window. Both show results of the model that is open
// when they are made (its node and element names, its result files, its
// energy history), so both close when the model is reset, as the data
// viewers do: after Close All, Open, Reopen or New Model no window shows
// the closed model's results.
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
  // Closed windows free themselves; ShowEnergyForm follows (a guarded
  // pointer), so it never names a freed window.
  ShowAbove(ShowEnergyForm);
}
