#include "editing/AreaLoadAssignment.h"

#include <algorithm>
#include <cmath>

#include "editing/DefinitionFields.h"
#include "editing/SelectionNeed.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/WritableTag.h"
#include "util/UserPort.h"

bool ApplyAreaLoad(const std::vector<AREA*>& areas, const std::string& caseName, AreaLoadOption option,
                   const std::string& loadText) {
  const ElementDB* store = ElementDB::Instance();
  if (std::none_of(areas.begin(), areas.end(), [store](const AREA* a) { return store->areas.Contains(a); })) {
    UserPort::Current().Notify(
        areas.empty() ? NothingSelectedNotice(SelectionNeed::kAreas, "No area load was assigned", Selection::Lists{})
                      : "No area load was assigned: the AREAs it was to go to are no longer in the model.");
    return false;
  }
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
    UserPort::Current().Notify(
        WithRefusal("Invalid Value", FieldRefusal("Load", loadText, FieldKind::Single)));
    return false;
  }
  // The load over the whole of each area is spread to its beams or corners:
  // a load whose total over an area is beyond a float would spread as an
  // infinity, which a save could not write.
  if (option != AreaLoadOption::kDelete)
    for (const AREA* area : areas) {
      if (!store->areas.Contains(area)) continue;
      float result = value;
      if (option == AreaLoadOption::kAdd) {
        auto held = area->loads.find(caseName);
        if (held != area->loads.end()) result += held->second;
      }
      if (result == 0) continue;
      if (!std::isfinite(result) || !std::isfinite(static_cast<float>(static_cast<double>(result) * area->area))) {
        UserPort::Current().Notify("The load is too large for the area " + area->name +
                                   ": its total over the area is beyond the numbers a project keeps. "
                                   "Nothing was changed.");
        return false;
      }
    }
  if (!loadCase) loadCase = cases->GetLoadCase(caseName);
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
