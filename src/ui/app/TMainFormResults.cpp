// The main window's result commands: the energy distribution window.

#include "app/TMainForm.h"
#include "results/EnergyLayout.h"
#include "results/TShowEnergyForm.h"
#include "util/UserPort.h"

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
  ShowEnergyForm->show();
}
