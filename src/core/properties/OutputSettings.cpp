/*
 * Keeps the output options in one shared object and writes them as a GUI record, followed by a
 * solver record when solverOutputOn is set.
 */
#include "properties/OutputSettings.h"

OutputSettings* OutputSettings::Instance() {
  static OutputSettings* instance = new OutputSettings();
  return instance;
}

// These values repeat the member initialisers in the header; change both together.
void OutputSettings::Reset() {
  nodeInterval = 1;
  elementInterval = 1;
  envelopeInterval = 0;
  energyGroupInterval = 1;
  forceGroupInterval = 1;
  nodeCode = 2;
  elementCode = 2;
  solverOutputOn = true;
}

void OutputSettings::WriteValues(std::ostream& os) const {
  os << nodeInterval << "  " << elementInterval << "  " << envelopeInterval << "  " << nodeCode
     << "  " << elementCode << "  " << energyGroupInterval << "  " << forceGroupInterval << "\n";
}

void OutputSettings::Write(std::ostream& os) const {
  os << "GUI_Output  OutFlag  ";
  WriteValues(os);
  if (!solverOutputOn) return;
  os << "Output  OutFlag  ";
  WriteValues(os);
}
