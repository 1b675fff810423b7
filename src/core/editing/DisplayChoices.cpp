/*
 * Builds the group list, resolves the picked text to groups, and turns a picked load case into
 * display flags plus a status text, leaving lookups to the registry and the two stores.
 */
#include "editing/DisplayChoices.h"

#include "editing/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "properties/AbsGroup.h"
#include "util/UserPort.h"

std::vector<std::string> GroupListEntries(const GroupRegistry& registry) {
  std::vector<std::string> entries = registry.GetGroupNames();
  if (!entries.empty()) entries.push_back("All Groups");
  return entries;
}

std::vector<AbsGroup*> ChosenGroups(const GroupRegistry& registry, const std::string& text) {
  return registry.GetGroups(text);
}

std::string ApplyLoadDisplay(DisplaySettings& display, ElementDB& elements, NodeDB& nodes,
                             const std::string& caseName, bool showValues) {
  if (caseName.empty()) {
    UserPort::Current().Notify("Please Select a Load Tag!");
    return "Show Load Case - Error";
  }
  // Each flag comes from its own store, so a case with nodal loads alone switches element load
  // drawing off.
  display.DisplayElementLoad = elements.SetDisplayedElementLoad(caseName);
  display.DisplayNodalLoad = nodes.PrepareLoadDisplay(caseName);
  display.DisplayLoadTag = showValues;
  return "Show Load Case - Ready";
}
