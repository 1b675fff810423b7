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
  // True when the user's last change unticked the current item under the
  // check-box rule, leaving nothing ticked on purpose: OK then releases.
  // Nothing ticked without it (nothing was ever ticked, or the registry is
  // empty) makes OK change nothing.
  bool released = false;

  void Clear();
  void Append(const std::string& text, const void* entry, bool check);
  int Count() const { return static_cast<int>(items.size()); }
  int CheckedCount() const;

  // The click rule of the section, damper and material lists: every item is
  // unchecked, then the clicked item is checked and current.
  void ClickOnly(int index);
  // The check-box rule: when the current item is checked, it stays the only
  // checked item; when it is unchecked, nothing is checked, no item is
  // current and the list is `released`.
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

// What OK of a list dialog did. kNothing: the user was told why, in one
// message through the user port, and nothing changed; the dialog stays open
// and the selection stays.
enum class ListOutcome { kAssigned, kReleased, kNothing };
// Tells the user "Nothing was assigned: " + `why` + "." and gives kNothing.
ListOutcome NothingAssigned(const std::string& why);

// True when the element store still lists the element: an element deleted
// while a dialog is open stays alive (for undo) but is not assigned.
bool IsListedElement(const LineElement* element);
bool IsListedElement(const PanelElement* element);
bool IsListedElement(const JointElement* element);

// --- sections -----------------------------------------------------------------
// Every section tag; with exactly one selected element, its section checked.
AssignmentList FillSectionList(const std::vector<LineElement*>& elements);
// OK: the last checked item wins, and every selected beam-column and truss
// gets its section (dampers are skipped). Nothing changes, and the user is
// told why, with no element selected, only dampers selected, no section
// defined, nothing ticked, or the ticked section no longer registered.
ListOutcome AssignSection(AssignmentList& list, const std::vector<LineElement*>& elements);

// --- property sets ------------------------------------------------------------
AssignmentList FillVDPList(const std::vector<LineElement*>& elements);
// Every kind of line element gets the set; nothing changes (and the user is
// told why) when no selected element is a damper, the set being written
// for dampers only.
ListOutcome AssignVDP(AssignmentList& list, const std::vector<LineElement*>& elements);
AssignmentList FillJEPList(const std::vector<JointElement*>& joints);
// Releases the sets only when the user unticked the ticked item.
ListOutcome AssignJEP(AssignmentList& list, const std::vector<JointElement*>& joints);
AssignmentList FillPEPList(const std::vector<PanelElement*>& panels);
ListOutcome AssignPEP(AssignmentList& list, const std::vector<PanelElement*>& panels);

// --- groups -------------------------------------------------------------------
// The selected elements of a group dialog.
struct GroupSelection {
  std::vector<LineElement*> lines;
  std::vector<PanelElement*> panels;
  std::vector<JointElement*> joints;
};
AssignmentList FillForceGroupList(const GroupSelection& selection);
AssignmentList FillEnergyGroupList(const GroupSelection& selection);
// What OK of a group dialog did, and the group assigned (null when released
// or nothing was done).
struct GroupOutcome {
  ListOutcome outcome;
  AbsGroup* group;
};
// OK: no item is current before the scan, so only a ticked group is
// assigned; with nothing ticked the selected elements leave their group
// only when the user unticked it (the list is `released`), otherwise
// nothing changes and the user is told why. Force groups: line elements
// and panels; energy groups: joints too.
GroupOutcome AssignForceGroup(AssignmentList& list, const GroupSelection& selection);
GroupOutcome AssignEnergyGroup(AssignmentList& list, const GroupSelection& selection);
