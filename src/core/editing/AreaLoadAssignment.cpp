#include "editing/AreaLoadAssignment.h"

#include "editing/DefinitionFields.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/WritableTag.h"
#include "util/UserPort.h"

bool ApplyAreaLoad(const std::vector<AREA*>& areas, const std::string& caseName, AreaLoadOption option,
                   const std::string& loadText) {
  if (caseName.empty()) {
    UserPort::Current().Notify("Please select a load case.");
    return false;
  }
  LoadCaseFactory* cases = LoadCaseFactory::Instance();
  LoadCase* loadCase = cases->FindLoadCase(caseName);
  if (!loadCase && !IsWritableLoadCaseTag(caseName)) return false;
  // The number first, so that a bad one creates no case.
  float value = 0;
  if (option != AreaLoadOption::kDelete && !ParseFieldFloat(loadText, value)) {
    UserPort::Current().Notify("Invalid Value");
    return false;
  }
  if (!loadCase) loadCase = cases->GetLoadCase(caseName);
  const ElementDB* store = ElementDB::Instance();
  for (AREA* area : areas) {
    // An AREA deleted since the dialog opened stays alive, unlisted.
    if (!store->areas.Contains(area)) continue;
    switch (option) {
      case AreaLoadOption::kAdd: area->AddLoad(loadCase, value); break;
      case AreaLoadOption::kReplace: area->SetLoad(loadCase, value); break;
      case AreaLoadOption::kDelete: area->RemoveLoad(loadCase); break;
    }
  }
  return true;
}
