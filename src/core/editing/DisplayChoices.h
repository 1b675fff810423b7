#pragma once

#include <string>
#include <vector>

class AbsGroup;
class DisplaySettings;
class ElementDB;
class GroupRegistry;
class NodeDB;

// The logic of the Show Groups and Show Loads dialogs, apart from their
// widgets.

// The entries of the group list: every group name in registry order, then
// "All Groups" when there is at least one group; empty otherwise.
std::vector<std::string> GroupListEntries(const GroupRegistry& registry);

// The groups the group display shows for the chosen text: every group for
// "All Groups", the group of exactly that name otherwise (possibly none).
std::vector<AbsGroup*> ChosenGroups(const GroupRegistry& registry, const std::string& text);

// Applies the load case chosen in the Show Loads dialog: for an empty name
// tells "Please Select a Load Tag!" and answers "Show Load Case - Error"
// with the settings untouched; otherwise prepares the element and nodal
// load drawing of the case, sets DisplayElementLoad and DisplayNodalLoad to
// whether each store has a load of it and DisplayLoadTag to `showValues`,
// and answers "Show Load Case - Ready". The caller pushes and repaints.
std::string ApplyLoadDisplay(DisplaySettings& display, ElementDB& elements, NodeDB& nodes,
                             const std::string& caseName, bool showValues);
