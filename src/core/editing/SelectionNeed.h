#pragma once

#include <string>

#include "editing/Selection.h"

// What a command of the main window works on. A command started while the
// selection holds none of it does nothing, and says so in one message built
// the same way for every command:
//   "<what was not done>: select <the objects> first (<none> selected)."
// for example "No section was assigned: select the line elements first (no
// line element selected)."
enum class SelectionNeed {
  kLineElements,
  kPrimeNodes,            // the nodes of the model's grid and the new nodes
  kNodes,                 // prime or secondary nodes
  kElements,              // line, panel or joint elements
  kLineOrPanelElements,
  kPanelElement,
  kJointElement,
  kPanelElements,         // as kPanelElement, for a command on all of them
  kJointElements,
  kDampers,               // line elements of which one at least is a damper
  kArea,
  kAreas,
  kAnything,              // AREAs, nodes or elements
};

// True when `whole` holds something of `need`. Otherwise the user is told
// NothingSelectedNotice(need, outcome, whole) and the answer is false.
bool HasSelectionFor(const Selection::Lists& whole, SelectionNeed need, const std::string& outcome);

// The message of a command that did nothing (`outcome`, such as "No section
// was assigned") because `whole` holds nothing of `need`.
std::string NothingSelectedNotice(SelectionNeed need, const std::string& outcome, const Selection::Lists& whole);
