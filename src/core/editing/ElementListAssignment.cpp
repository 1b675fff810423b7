/*
 * Turns the ticks of a check list into a section, property set or group on the selected elements.
 * Each Fill function copies a registry into an AssignmentList and ticks what a single selected
 * element already has; the click rules then change the ticks, the current item and the release
 * flag. The matching Assign function scans for the last tick, lets Choose settle what OK gives,
 * and then sets or releases it on the elements the store still lists. A refusal is told in one
 * message and leaves the elements untouched. List entries are bare addresses without ownership, so
 * Choose asks the registry again before one is used.
 */
#include "editing/ElementListAssignment.h"

#include <algorithm>

#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"
#include "properties/AbsGroup.h"
#include "properties/EnergyGpDB.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGpDB.h"
#include "properties/ForceGroup.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/SectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "util/UserPort.h"

void AssignmentList::Clear() {
  items.clear();
  entries.clear();
  checked.clear();
  current = -1;
}

// The three vectors grow together, so one index names the same item in each; Choose relies on that
// when it goes from `current` to the entry and its text. A ticked item does not become current
// here, which is left to the scan at OK.
void AssignmentList::Append(const std::string& text, const void* entry, bool check) {
  items.push_back(text);
  entries.push_back(entry);
  checked.push_back(check);
}

int AssignmentList::CheckedCount() const { return static_cast<int>(std::count(checked.begin(), checked.end(), true)); }

void AssignmentList::ClickOnly(int index) {
  // An index outside the list leaves the ticks, the current item and the flag as they were.
  if (index < 0 || index >= Count()) return;
  std::fill(checked.begin(), checked.end(), false);
  checked[index] = true;
  current = index;
  // Something is ticked again, so an earlier untick must no longer ask for a release.
  released = false;
}

// Reads the tick that `current` already carries, so the user's change must be in `checked` before
// the call. Ticks {1,1,0} with current 1 become {0,1,0}; ticks {1,0,0} with current 1 become all
// clear and current -1.
void AssignmentList::ApplyCheckRule() {
  if (current < 0 || current >= Count()) return;
  // Saved first, because the fill wipes this tick along with the others.
  const bool keep = checked[current];
  std::fill(checked.begin(), checked.end(), false);
  if (keep)
    checked[current] = true;
  else
    current = -1;
  // An empty choice could also mean that nothing was ever ticked; this flag lets Choose tell the
  // two apart.
  released = !keep;
}

// Leaves the other ticks and `released` alone, so several items can be ticked at once.
void AssignmentList::ToggleCheck(int index) {
  if (index < 0 || index >= Count()) return;
  checked[index] = !checked[index];
  current = index;
}

void AssignmentList::TakeLastChecked() {
  // Runs to the end instead of stopping at the first tick: ticks at 0 and 2 leave `current` at 2.
  for (int i = 0; i < Count(); ++i)
    if (checked[i]) current = i;
}

// The range test covers both -1 and an index past the end. A non-null result therefore also proves
// that `current` is a valid index into `items`.
const void* AssignmentList::CurrentEntry() const {
  return current >= 0 && current < Count() ? entries[current] : nullptr;
}

ListOutcome NothingAssigned(const std::string& why) {
  UserPort::Current().Notify("Nothing was assigned: " + why + ".");
  return ListOutcome::kNothing;
}

bool IsListedElement(const LineElement* element) { return ElementDB::Instance()->IsListed(element); }
bool IsListedElement(const PanelElement* element) { return ElementDB::Instance()->panels.Contains(element); }
bool IsListedElement(const JointElement* element) { return ElementDB::Instance()->joints.Contains(element); }

namespace {

// The list of a registry's entries; `own` is the entry of the one selected
// element (null when not exactly one is selected or it has none).
template <class T, class TagOf>
AssignmentList FillFrom(const std::vector<T*>& registry, const void* own, TagOf tagOf) {
  AssignmentList list;
  // `current` stays -1 even when an item is ticked. The scan at OK makes that item current, so OK
  // on an untouched list gives the element the entry it already has.
  for (T* entry : registry) list.Append(tagOf(entry), entry, own != nullptr && entry == own);
  return list;
}

// The tag finds the candidate and the address decides, so a different set registered under the
// same tag does not count as the ticked one.
template <class Registry, class T>
bool RegistryHolds(const Registry* registry, const T* entry) {
  return registry->GetProperties(entry->GetTag()) == entry;
}

// The same test as RegistryHolds, with the group's name as the key.
bool GroupHeld(const GroupRegistry* registry, const AbsGroup* group) {
  return registry->FindGroup(group->Name()) == group;
}

// The words of one list dialog's refusals.
struct ListWords {
  const char* entry;     // "section"
  const char* selected;  // "line element"
};

// What OK is to give after the scan of the ticks: the entry of the current
// item, or none to release. It does not proceed (and the user is told why)
// when nothing is to change: no element selected, no entry defined, nothing
// ticked without the user unticking it, or the ticked entry no longer
// registered.
struct Target {
  bool proceed = false;
  const void* entry = nullptr;
};

// The first test that fails gives the only message, in the order selection, registry, tick,
// registration. The ticks themselves are not read, only `current` and `released`, so
// TakeLastChecked has to run before this. `holds` comes from the caller because sections, property
// sets and groups are looked up in different ways.
template <class Holds>
Target Choose(const AssignmentList& list, bool anySelected, bool registryEmpty, const ListWords& words,
              Holds holds) {
  const std::string entry = words.entry;
  if (!anySelected) {
    NothingAssigned(std::string("no ") + words.selected + " is selected");
    return {};
  }
  if (registryEmpty) {
    NothingAssigned("no " + entry + " is defined");
    return {};
  }
  const void* current = list.CurrentEntry();
  if (!current) {
    // Proceeding with a null entry tells the caller to release. An item ticked and then unticked
    // under the check-box rule leaves current -1 and released true, which ends here.
    if (list.released) return {true, nullptr};
    NothingAssigned("no " + entry + " is ticked");
    return {};
  }
  // The list was filled earlier, so the entry may have left the registry since then.
  if (!holds(current)) {
    NothingAssigned("the " + entry + " " + list.items[list.current] + " is no longer defined");
    return {};
  }
  return {true, current};
}

// An element the store no longer lists is passed over and the rest are still handled. `set` holds
// for the whole run, so one call either gives the entry or releases it, not a mixture.
template <class Element, class Give, class Release>
void GiveEach(const std::vector<Element*>& elements, bool set, Give give, Release release) {
  for (Element* e : elements) {
    if (!IsListedElement(e)) continue;
    if (set)
      give(e);
    else
      release(e);
  }
}

// Refusals have returned before this is reached, so a null entry can only mean a release.
ListOutcome Done(const void* entry) { return entry ? ListOutcome::kAssigned : ListOutcome::kReleased; }

}  // namespace

AssignmentList FillSectionList(const std::vector<LineElement*>& elements) {
  // With two or more elements nothing is ticked, even when they share one section; OK without a
  // click is then refused as "no section is ticked".
  const SectionFlyweight* own = elements.size() == 1 ? elements.front()->GetSection() : nullptr;
  return FillFrom(SectionFlyweightFactory::Instance()->Sections(), own,
                  [](const SectionFlyweight* s) { return s->GetTag(); });
}

ListOutcome AssignSection(AssignmentList& list, const std::vector<LineElement*>& elements) {
  // Has to come before Choose: a tick set by FillSectionList has not made its item current yet.
  list.TakeLastChecked();
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  const Target target = Choose(
      list, !elements.empty(), sections->IsEmpty(), {"section", "line element"},
      [sections](const void* s) { return sections->IsRegistered(static_cast<const SectionFlyweight*>(s)); });
  if (!target.proceed) return ListOutcome::kNothing;
  // all_of is also true for an empty list, but Choose has already refused an empty selection, so
  // the message is given for real dampers only. Standing after Choose, the test stops a release as
  // well.
  if (std::all_of(elements.begin(), elements.end(), [](const LineElement* e) { return e->Kind() == kDamper; }))
    return NothingAssigned("sections go to beam-columns and trusses, and every selected line element is a damper");
  // The list stores its entries as const void*, so the type and the write access are restored
  // here. A null entry stays null and leads to the release branch.
  auto* section = static_cast<SectionFlyweight*>(const_cast<void*>(target.entry));
  for (LineElement* e : elements) {
    // GiveEach tests only the listing, so this loop is written out to skip dampers too: of two
    // listed trusses and one damper, the two trusses get the section.
    if (!IsListedElement(e) || e->Kind() == kDamper) continue;
    if (section)
      e->SetSection(section);
    else
      e->ReleaseSection();
  }
  return Done(section);
}

AssignmentList FillVDPList(const std::vector<LineElement*>& elements) {
  const VelocityDepProperties* own = elements.size() == 1 ? elements.front()->GetVelocityDepProperties() : nullptr;
  return FillFrom(VelocityDepPropertiesFactory::Instance()->GetAllProperties(), own,
                  [](const VelocityDepProperties* s) { return s->GetTag(); });
}

ListOutcome AssignVDP(AssignmentList& list, const std::vector<LineElement*>& elements) {
  list.TakeLastChecked();
  VelocityDepPropertiesFactory* sets = VelocityDepPropertiesFactory::Instance();
  const Target target = Choose(
      list, !elements.empty(), sets->IsEmpty(), {"velocity-dependent property set", "line element"},
      [sets](const void* s) { return RegistryHolds(sets, static_cast<const VelocityDepProperties*>(s)); });
  if (!target.proceed) return ListOutcome::kNothing;
  // One damper in the selection is enough to go on, and the other kinds are not filtered out
  // below, unlike in AssignSection.
  if (std::none_of(elements.begin(), elements.end(), [](const LineElement* e) { return e->Kind() == kDamper; }))
    return NothingAssigned(
        "velocity-dependent properties are kept for dampers only, and no selected line element is a damper");
  auto* set = static_cast<VelocityDepProperties*>(const_cast<void*>(target.entry));
  GiveEach(
      elements, set != nullptr, [set](LineElement* e) { e->SetVelocityDepProperties(set); },
      [](LineElement* e) { e->ReleaseVelocityDepProperties(); });
  return Done(set);
}

AssignmentList FillJEPList(const std::vector<JointElement*>& joints) {
  const JointElementProperties* own = joints.size() == 1 ? joints.front()->GetProperties() : nullptr;
  return FillFrom(JointElementPropertiesFactory::Instance()->GetAllProperties(), own,
                  [](const JointElementProperties* s) { return s->GetTag(); });
}

ListOutcome AssignJEP(AssignmentList& list, const std::vector<JointElement*>& joints) {
  list.TakeLastChecked();
  JointElementPropertiesFactory* sets = JointElementPropertiesFactory::Instance();
  const Target target = Choose(
      list, !joints.empty(), sets->GetAllProperties().empty(), {"joint element property set", "joint element"},
      [sets](const void* s) { return RegistryHolds(sets, static_cast<const JointElementProperties*>(s)); });
  if (!target.proceed) return ListOutcome::kNothing;
  auto* set = static_cast<JointElementProperties*>(const_cast<void*>(target.entry));
  // A null set makes the flag false, so the first lambda does not run with a null pointer.
  GiveEach(
      joints, set != nullptr, [set](JointElement* j) { j->SetProperties(set); },
      [](JointElement* j) { j->ReleaseProperties(); });
  return Done(set);
}

AssignmentList FillPEPList(const std::vector<PanelElement*>& panels) {
  const PanelElementProperties* own = panels.size() == 1 ? panels.front()->GetProperties() : nullptr;
  return FillFrom(PanelElementPropertiesFactory::Instance()->GetAllProperties(), own,
                  [](const PanelElementProperties* s) { return s->GetTag(); });
}

ListOutcome AssignPEP(AssignmentList& list, const std::vector<PanelElement*>& panels) {
  // Panel ticks made with ToggleCheck do not clear one another, so this scan decides between them:
  // ticks at 1 and 4 give the set of item 4.
  list.TakeLastChecked();
  PanelElementPropertiesFactory* sets = PanelElementPropertiesFactory::Instance();
  const Target target = Choose(
      list, !panels.empty(), sets->GetAllProperties().empty(), {"panel element property set", "panel element"},
      [sets](const void* s) { return RegistryHolds(sets, static_cast<const PanelElementProperties*>(s)); });
  if (!target.proceed) return ListOutcome::kNothing;
  auto* set = static_cast<PanelElementProperties*>(const_cast<void*>(target.entry));
  GiveEach(
      panels, set != nullptr, [set](PanelElement* p) { p->SetProperties(set); },
      [](PanelElement* p) { p->ReleaseProperties(); });
  return Done(set);
}

namespace {

// The group of the one selected element (line elements first, then panels,
// then joints); null unless exactly one element is selected.
template <class GroupOf>
const AbsGroup* OwnGroup(const GroupSelection& s, GroupOf groupOf) {
  // The three counts are added, so one line element and one joint make 2 and no group is ticked.
  if (s.lines.size() + s.panels.size() + s.joints.size() != 1) return nullptr;
  if (!s.lines.empty()) return groupOf(s.lines.front());
  if (!s.panels.empty()) return groupOf(s.panels.front());
  // The total is 1 and the other two lists are empty, so `joints` holds the one element.
  return groupOf(s.joints.front());
}

AssignmentList FillGroups(const GroupRegistry& registry, const AbsGroup* own) {
  return FillFrom(registry.Groups(), own, [](const AbsGroup* g) { return g->Name(); });
}

// The scan of a group dialog's OK: no item is current before it.
Target ChooseGroup(AssignmentList& list, const GroupSelection& s, const GroupRegistry* registry, const char* entry) {
  // TakeLastChecked keeps `current` when it finds no tick, so without this reset an item that is
  // current but unticked would be assigned. `released` is left alone, so a deliberate untick still
  // reaches Choose.
  list.current = -1;
  list.TakeLastChecked();
  const bool anySelected = !s.lines.empty() || !s.panels.empty() || !s.joints.empty();
  return Choose(
      list, anySelected, registry->Groups().empty(), {entry, "element"},
      [registry](const void* g) { return GroupHeld(registry, static_cast<const AbsGroup*>(g)); });
}

}  // namespace

AssignmentList FillForceGroupList(const GroupSelection& selection) {
  // The overloads let OwnGroup use one functor for three element types. A joint answers null, so a
  // single selected joint leaves every force group unticked.
  struct Of {
    const AbsGroup* operator()(const LineElement* e) const { return e->GetForceGroup(); }
    const AbsGroup* operator()(const PanelElement* e) const { return e->GetForceGroup(); }
    const AbsGroup* operator()(const JointElement*) const { return nullptr; }
  };
  return FillGroups(*ForceGpDB::Instance(), OwnGroup(selection, Of{}));
}

AssignmentList FillEnergyGroupList(const GroupSelection& selection) {
  // Joints carry an energy group, so a single selected joint can have its group ticked here.
  struct Of {
    const AbsGroup* operator()(const LineElement* e) const { return e->GetEnergyGroup(); }
    const AbsGroup* operator()(const PanelElement* e) const { return e->GetEnergyGroup(); }
    const AbsGroup* operator()(const JointElement* e) const { return e->GetEnergyGroup(); }
  };
  return FillGroups(*EnergyGpDB::Instance(), OwnGroup(selection, Of{}));
}

GroupOutcome AssignForceGroup(AssignmentList& list, const GroupSelection& selection) {
  const Target target = ChooseGroup(list, selection, ForceGpDB::Instance(), "force group");
  if (!target.proceed) return {ListOutcome::kNothing, nullptr};
  // Choose has made sure that something is selected, so two empty lists mean joints alone. In a
  // mixed selection the joints are passed over without a message.
  if (selection.lines.empty() && selection.panels.empty())
    return {NothingAssigned("force groups hold line elements and panels, and only joint elements are selected"),
            nullptr};
  // The stored address is read back as the base type first and cast down afterwards, which lets
  // the second cast adjust the address if the derived class needs it. Null passes through both
  // casts as null.
  auto* group = static_cast<AbsGroup*>(const_cast<void*>(target.entry));
  auto* force = static_cast<ForceGroup*>(group);
  GiveEach(
      selection.lines, force != nullptr, [force](LineElement* e) { e->SetForceGroup(force); },
      [](LineElement* e) { e->ReleaseForceGroup(); });
  GiveEach(
      selection.panels, force != nullptr, [force](PanelElement* p) { p->SetForceGroup(force); },
      [](PanelElement* p) { p->ReleaseForceGroup(); });
  return {Done(group), group};
}

// Has no test of the element types after Choose, because line elements, panels and joints are all
// handled below with the same target.
GroupOutcome AssignEnergyGroup(AssignmentList& list, const GroupSelection& selection) {
  const Target target = ChooseGroup(list, selection, EnergyGpDB::Instance(), "energy group");
  if (!target.proceed) return {ListOutcome::kNothing, nullptr};
  auto* group = static_cast<AbsGroup*>(const_cast<void*>(target.entry));
  auto* energy = static_cast<EnergyGroup*>(group);
  GiveEach(
      selection.lines, energy != nullptr, [energy](LineElement* e) { e->SetEnergyGroup(energy); },
      [](LineElement* e) { e->ReleaseEnergyGroup(); });
  GiveEach(
      selection.panels, energy != nullptr, [energy](PanelElement* p) { p->SetEnergyGroup(energy); },
      [](PanelElement* p) { p->ReleaseEnergyGroup(); });
  GiveEach(
      selection.joints, energy != nullptr, [energy](JointElement* j) { j->SetEnergyGroup(energy); },
      [](JointElement* j) { j->ReleaseEnergyGroup(); });
  // After a release `group` is null, so the outcome and the pointer agree.
  return {Done(group), group};
}
