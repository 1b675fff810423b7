// The "Property" buttons' opener of the modification-factors dialog.
#include "dialogs/define/TModifyParametersForm.h"
#include "dialogs/sections/TSectionDefineForm.h"

// Each click opens a new dialog, owned by the application, on the section
// or, with none, on the registry's default factors.
std::function<void(SectionFlyweight*)> TSectionDefineForm::OpenFactorsDialog = [](SectionFlyweight* section) {
  auto* dialog = new TModifyParametersForm(nullptr);
  if (section)
    dialog->SetSection(section);
  else
    dialog->ShowParameters();
  dialog->ShowCentred();
};
