#pragma once

#include <string>
#include <vector>

class AbsGroup;
class GroupRegistry;
class JointElement;
class LineElement;
class PanelElement;

// The check list of an element assignment dialog without its widget: one
// item per registry entry, in registry order, each remembering the entry it
// was filled from, a check mark per item and the list's current item.
struct AssignmentList {
  std::vector<std::string> items;
  // The registry entry each item stands for.
  std::vector<const void*> entries;
  std::vector<bool> checked;
  // The current item, -1 for none.
  int current = -1;

  void Clear();
  void Append(const std::string& text, const void* entry, bool check);
  int Count() const { return static_cast<int>(items.size()); }
  int CheckedCount() const;

  // The click rule of the section, damper and material lists: every item is
  // unchecked, then the clicked item is checked and current.
  void ClickOnly(int index);
  // The check-box rule: when the current item is checked, it stays the only
  // checked item; when it is unchecked, nothing is checked and no item is
  // current.
  void ApplyCheckRule();
  // The user toggles the check box of `index`, which becomes current (the
  // panel list applies no rule to it).
  void ToggleCheck(int index);
  // The scan before assigning: every checked item, first to last, becomes
  // current, so the last checked wins; with none checked the current item
  // stays as it was.
  void TakeLastChecked();
  // The entry of the current item, null without one.
  const void* CurrentEntry() const;
};

// True when the element store still lists the element: an element deleted
// while a dialog is open stays alive (for undo) but is not assigned.
bool IsListedElement(const LineElement* element);
bool IsListedElement(const PanelElement* element);
bool IsListedElement(const JointElement* element);

// --- sections -----------------------------------------------------------------
// Every section tag; with exactly one selected element, its section checked.
AssignmentList FillSectionList(const std::vector<LineElement*>& elements);
// OK: the last checked item wins; nothing with no element or no section.
// Dampers are skipped; with no current item the others lose their section,
// else they get the current item's section, unless the registry no longer
// holds it (then every element keeps its own). True when something could
// be assigned.
bool AssignSection(AssignmentList& list, const std::vector<LineElement*>& elements);

// --- property sets ------------------------------------------------------------
AssignmentList FillVDPList(const std::vector<LineElement*>& elements);
// Every kind of line element gets the set (none: released).
bool AssignVDP(AssignmentList& list, const std::vector<LineElement*>& elements);
AssignmentList FillJEPList(const std::vector<JointElement*>& joints);
void AssignJEP(AssignmentList& list, const std::vector<JointElement*>& joints);
AssignmentList FillPEPList(const std::vector<PanelElement*>& panels);
void AssignPEP(AssignmentList& list, const std::vector<PanelElement*>& panels);

// --- groups -------------------------------------------------------------------
// The selected elements of a group dialog.
struct GroupSelection {
  std::vector<LineElement*> lines;
  std::vector<PanelElement*> panels;
  std::vector<JointElement*> joints;
};
AssignmentList FillForceGroupList(const GroupSelection& selection);
AssignmentList FillEnergyGroupList(const GroupSelection& selection);
// OK: no item is current before the scan, so with nothing checked every
// selected element leaves its group. Force groups: line elements and
// panels; energy groups: joints too. Answers the group assigned (null when
// none, or when the registry no longer holds the checked one).
AbsGroup* AssignForceGroup(AssignmentList& list, const GroupSelection& selection);
AbsGroup* AssignEnergyGroup(AssignmentList& list, const GroupSelection& selection);

