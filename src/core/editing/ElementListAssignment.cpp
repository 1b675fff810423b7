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

void AssignmentList::Clear() {
  items.clear();
  entries.clear();
  checked.clear();
  current = -1;
}

void AssignmentList::Append(const std::string& text, const void* entry, bool check) {
  items.push_back(text);
  entries.push_back(entry);
  checked.push_back(check);
}

int AssignmentList::CheckedCount() const { return static_cast<int>(std::count(checked.begin(), checked.end(), true)); }

void AssignmentList::ClickOnly(int index) {
  if (index < 0 || index >= Count()) return;
  std::fill(checked.begin(), checked.end(), false);
  checked[index] = true;
  current = index;
}

void AssignmentList::ApplyCheckRule() {
  if (current < 0 || current >= Count()) return;
  const bool keep = checked[current];
  std::fill(checked.begin(), checked.end(), false);
  if (keep)
    checked[current] = true;
  else
    current = -1;
}

void AssignmentList::ToggleCheck(int index) {
  if (index < 0 || index >= Count()) return;
  checked[index] = !checked[index];
  current = index;
}

void AssignmentList::TakeLastChecked() {
  for (int i = 0; i < Count(); ++i)
    if (checked[i]) current = i;
}

const void* AssignmentList::CurrentEntry() const {
  return current >= 0 && current < Count() ? entries[current] : nullptr;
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
  for (T* entry : registry) list.Append(tagOf(entry), entry, own != nullptr && entry == own);
  return list;
}

// The current item's entry when `holds` says the registry still has it;
// null otherwise. `stale` tells the two nulls apart.
template <class T, class Holds>
T* CurrentOf(const AssignmentList& list, Holds holds, bool& stale) {
  stale = false;
  T* entry = static_cast<T*>(const_cast<void*>(list.CurrentEntry()));
  if (entry && !holds(entry)) {
    stale = true;
    return nullptr;
  }
  return entry;
}

template <class Registry, class T>
bool RegistryHolds(const Registry* registry, const T* entry) {
  return registry->GetProperties(entry->GetTag()) == entry;
}

bool GroupHeld(const GroupRegistry* registry, const AbsGroup* group) {
  return registry->FindGroup(group->Name()) == group;
}

}  // namespace

AssignmentList FillSectionList(const std::vector<LineElement*>& elements) {
  const SectionFlyweight* own = elements.size() == 1 ? elements.front()->GetSection() : nullptr;
  return FillFrom(SectionFlyweightFactory::Instance()->Sections(), own,
                  [](const SectionFlyweight* s) { return s->GetTag(); });
}

bool AssignSection(AssignmentList& list, const std::vector<LineElement*>& elements) {
  list.TakeLastChecked();
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  if (elements.empty() || sections->IsEmpty()) return false;
  bool stale = false;
  auto* section = CurrentOf<SectionFlyweight>(
      list, [sections](const SectionFlyweight* s) { return sections->IsRegistered(s); }, stale);
  if (stale) return false;
  for (LineElement* e : elements) {
    if (!IsListedElement(e) || e->Kind() == kDamper) continue;
    if (section)
      e->SetSection(section);
    else
      e->ReleaseSection();
  }
  return true;
}

AssignmentList FillVDPList(const std::vector<LineElement*>& elements) {
  const VelocityDepProperties* own = elements.size() == 1 ? elements.front()->GetVelocityDepProperties() : nullptr;
  return FillFrom(VelocityDepPropertiesFactory::Instance()->GetAllProperties(), own,
                  [](const VelocityDepProperties* s) { return s->GetTag(); });
}

bool AssignVDP(AssignmentList& list, const std::vector<LineElement*>& elements) {
  list.TakeLastChecked();
  VelocityDepPropertiesFactory* sets = VelocityDepPropertiesFactory::Instance();
  if (elements.empty() || sets->IsEmpty()) return false;
  bool stale = false;
  auto* set = CurrentOf<VelocityDepProperties>(
      list, [sets](const VelocityDepProperties* s) { return RegistryHolds(sets, s); }, stale);
  if (stale) return false;
  for (LineElement* e : elements) {
    if (!IsListedElement(e)) continue;
    if (set)
      e->SetVelocityDepProperties(set);
    else
      e->ReleaseVelocityDepProperties();
  }
  return true;
}

AssignmentList FillJEPList(const std::vector<JointElement*>& joints) {
  const JointElementProperties* own = joints.size() == 1 ? joints.front()->GetProperties() : nullptr;
  return FillFrom(JointElementPropertiesFactory::Instance()->GetAllProperties(), own,
                  [](const JointElementProperties* s) { return s->GetTag(); });
}

void AssignJEP(AssignmentList& list, const std::vector<JointElement*>& joints) {
  list.TakeLastChecked();
  JointElementPropertiesFactory* sets = JointElementPropertiesFactory::Instance();
  bool stale = false;
  auto* set = CurrentOf<JointElementProperties>(
      list, [sets](const JointElementProperties* s) { return RegistryHolds(sets, s); }, stale);
  if (stale) return;
  for (JointElement* j : joints) {
    if (!IsListedElement(j)) continue;
    if (set)
      j->SetProperties(set);
    else
      j->ReleaseProperties();
  }
}

AssignmentList FillPEPList(const std::vector<PanelElement*>& panels) {
  const PanelElementProperties* own = panels.size() == 1 ? panels.front()->GetProperties() : nullptr;
  return FillFrom(PanelElementPropertiesFactory::Instance()->GetAllProperties(), own,
                  [](const PanelElementProperties* s) { return s->GetTag(); });
}

void AssignPEP(AssignmentList& list, const std::vector<PanelElement*>& panels) {
  list.TakeLastChecked();
  PanelElementPropertiesFactory* sets = PanelElementPropertiesFactory::Instance();
  bool stale = false;
  auto* set = CurrentOf<PanelElementProperties>(
      list, [sets](const PanelElementProperties* s) { return RegistryHolds(sets, s); }, stale);
  if (stale) return;
  for (PanelElement* p : panels) {
    if (!IsListedElement(p)) continue;
    if (set)
      p->SetProperties(set);
    else
      p->ReleaseProperties();
  }
}

namespace {

// The group of the one selected element (line elements first, then panels,
// then joints); null unless exactly one element is selected.
template <class GroupOf>
const AbsGroup* OwnGroup(const GroupSelection& s, GroupOf groupOf) {
  if (s.lines.size() + s.panels.size() + s.joints.size() != 1) return nullptr;
  if (!s.lines.empty()) return groupOf(s.lines.front());
  if (!s.panels.empty()) return groupOf(s.panels.front());
  return groupOf(s.joints.front());
}

AssignmentList FillGroups(const GroupRegistry& registry, const AbsGroup* own) {
  return FillFrom(registry.Groups(), own, [](const AbsGroup* g) { return g->Name(); });
}

}  // namespace

AssignmentList FillForceGroupList(const GroupSelection& selection) {
  struct Of {
    const AbsGroup* operator()(const LineElement* e) const { return e->GetForceGroup(); }
    const AbsGroup* operator()(const PanelElement* e) const { return e->GetForceGroup(); }
    const AbsGroup* operator()(const JointElement*) const { return nullptr; }
  };
  return FillGroups(*ForceGpDB::Instance(), OwnGroup(selection, Of{}));
}

AssignmentList FillEnergyGroupList(const GroupSelection& selection) {
  struct Of {
    const AbsGroup* operator()(const LineElement* e) const { return e->GetEnergyGroup(); }
    const AbsGroup* operator()(const PanelElement* e) const { return e->GetEnergyGroup(); }
    const AbsGroup* operator()(const JointElement* e) const { return e->GetEnergyGroup(); }
  };
  return FillGroups(*EnergyGpDB::Instance(), OwnGroup(selection, Of{}));
}

AbsGroup* AssignForceGroup(AssignmentList& list, const GroupSelection& selection) {
  list.current = -1;
  list.TakeLastChecked();
  const GroupRegistry* registry = ForceGpDB::Instance();
  bool stale = false;
  auto* group = CurrentOf<AbsGroup>(list, [registry](const AbsGroup* g) { return GroupHeld(registry, g); }, stale);
  if (stale) return nullptr;
  auto* force = static_cast<ForceGroup*>(group);
  for (LineElement* e : selection.lines) {
    if (!IsListedElement(e)) continue;
    if (force)
      e->SetForceGroup(force);
    else
      e->ReleaseForceGroup();
  }
  for (PanelElement* p : selection.panels) {
    if (!IsListedElement(p)) continue;
    if (force)
      p->SetForceGroup(force);
    else
      p->ReleaseForceGroup();
  }
  return group;
}

AbsGroup* AssignEnergyGroup(AssignmentList& list, const GroupSelection& selection) {
  list.current = -1;
  list.TakeLastChecked();
  const GroupRegistry* registry = EnergyGpDB::Instance();
  bool stale = false;
  auto* group = CurrentOf<AbsGroup>(list, [registry](const AbsGroup* g) { return GroupHeld(registry, g); }, stale);
  if (stale) return nullptr;
  auto* energy = static_cast<EnergyGroup*>(group);
  for (LineElement* e : selection.lines) {
    if (!IsListedElement(e)) continue;
    if (energy)
      e->SetEnergyGroup(energy);
    else
      e->ReleaseEnergyGroup();
  }
  for (PanelElement* p : selection.panels) {
    if (!IsListedElement(p)) continue;
    if (energy)
      p->SetEnergyGroup(energy);
    else
      p->ReleaseEnergyGroup();
  }
  for (JointElement* j : selection.joints) {
    if (!IsListedElement(j)) continue;
    if (energy)
      j->SetEnergyGroup(energy);
    else
      j->ReleaseEnergyGroup();
  }
  return group;
}
