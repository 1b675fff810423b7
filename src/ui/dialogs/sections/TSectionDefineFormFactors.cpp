// The "Property" buttons' opener of the modification-factors dialog.
#include "dialogs/sections/TSectionDefineForm.h"

// Until the factors dialog is part of the program the buttons open nothing.
std::function<void(SectionFlyweight*)> TSectionDefineForm::OpenFactorsDialog = [](SectionFlyweight*) {};
