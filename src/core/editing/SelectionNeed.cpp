/*
 * Decides whether a selection holds something a command can work on and, when it does not, tells
 * the user what to select. One switch tests the lists and a second supplies the words, so a new
 * need takes a case in both. The test runs first, and the message is built and sent through the
 * current UserPort only when it fails. Nothing here changes the selection.
 */
#include "editing/SelectionNeed.h"

#include <algorithm>

#include "model/LineElement.h"
#include "util/UserPort.h"

namespace {

bool Holds(const Selection::Lists& whole, SelectionNeed need) {
  switch (need) {
    case SelectionNeed::kLineElements:
      return !whole.lineElements.empty();
    case SelectionNeed::kPrimeNodes:
      return !whole.nodes.empty();
    case SelectionNeed::kNodes:
      return !whole.nodes.empty() || !whole.secondaryNodes.empty();
    case SelectionNeed::kElements:
      // Areas do not count here: a selection of areas alone fails this need but meets kAnything.
      return !whole.lineElements.empty() || !whole.panelElements.empty() || !whole.jointElements.empty();
    case SelectionNeed::kLineOrPanelElements:
      return !whole.lineElements.empty() || !whole.panelElements.empty();
    // The singular and plural needs share one test, so several panels also satisfy kPanelElement;
    // only the wording differs.
    case SelectionNeed::kPanelElement:
    case SelectionNeed::kPanelElements:
      return !whole.panelElements.empty();
    case SelectionNeed::kJointElement:
    case SelectionNeed::kJointElements:
      return !whole.jointElements.empty();
    case SelectionNeed::kDampers:
      // One damper among other line elements is enough, and an empty list gives false. The lambda
      // dereferences each entry, so the list must hold no null pointers.
      return std::any_of(whole.lineElements.begin(), whole.lineElements.end(),
                         [](const LineElement* e) { return e->Kind() == kDamper; });
    case SelectionNeed::kArea:
    case SelectionNeed::kAreas:
      return !whole.areas.empty();
    case SelectionNeed::kAnything:
      return !whole.Empty();
  }
  return false;
}

// What the user is to select, and what the selection lacks.
struct Wording {
  // Both pointers refer to string literals, so a Wording can be copied and kept without owning
  // anything.
  const char* objects;
  const char* none;
};

Wording WordingOf(SelectionNeed need, const Selection::Lists& whole) {
  switch (need) {
    case SelectionNeed::kLineElements:
      return {"the line elements", "no line element"};
    case SelectionNeed::kPrimeNodes:
      // Secondary nodes alone are a selection, just not one of these nodes.
      return {"the nodes", whole.secondaryNodes.empty() ? "no node" : "no prime node"};
    case SelectionNeed::kNodes:
      return {"the nodes", "no node"};
    case SelectionNeed::kElements:
      return {"the elements", "no line, panel or joint element"};
    case SelectionNeed::kLineOrPanelElements:
      return {"the line or panel elements", "no line or panel element"};
    case SelectionNeed::kPanelElement:
      return {"a panel element", "no panel element"};
    case SelectionNeed::kJointElement:
      return {"a joint element", "no joint element"};
    case SelectionNeed::kPanelElements:
      return {"the panel elements", "no panel element"};
    case SelectionNeed::kJointElements:
      return {"the joint elements", "no joint element"};
    case SelectionNeed::kDampers:
      return {"the dampers", "no damper"};
    case SelectionNeed::kArea:
      return {"an AREA", "no AREA"};
    case SelectionNeed::kAreas:
      return {"the AREAs", "no AREA"};
    case SelectionNeed::kAnything:
      return {"the AREAs, nodes or elements", "nothing"};
  }
  return {"", ""};
}

}  // namespace

std::string NothingSelectedNotice(SelectionNeed need, const std::string& outcome, const Selection::Lists& whole) {
  // The selection is not tested again here, so call this only once the need is known to be unmet.
  // With kPrimeNodes and two secondary nodes selected, the text ends "select the nodes first (no
  // prime node selected)."
  const Wording words = WordingOf(need, whole);
  return outcome + ": select " + words.objects + " first (" + words.none + " selected).";
}

bool HasSelectionFor(const Selection::Lists& whole, SelectionNeed need, const std::string& outcome) {
  if (Holds(whole, need)) return true;
  UserPort::Current().Notify(NothingSelectedNotice(need, outcome, whole));
  return false;
}
