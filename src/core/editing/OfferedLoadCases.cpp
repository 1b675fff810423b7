/*
 * Collects the load case names in registry order, leaving out the cases that report themselves as
 * area load cases.
 */
#include "editing/OfferedLoadCases.h"

#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"

std::vector<std::string> OfferedLoadCaseNames() {
  std::vector<std::string> names;
  for (const LoadCase* loadCase : LoadCaseFactory::Instance()->GetLoadCases())
    if (!loadCase->IsAreaLoadCase()) names.push_back(loadCase->Name());
  return names;
}
