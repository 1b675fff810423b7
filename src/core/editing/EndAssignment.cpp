#include "editing/EndAssignment.h"

#include <cmath>
#include <unordered_map>

#include "editing/ElementListAssignment.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "util/UserPort.h"

AssignmentList FillZoneList(const std::vector<LineElement*>& elements) {
  AssignmentList list;
  const REZ* own = elements.size() == 1 ? elements.front()->GetREZ() : nullptr;
  for (REZ* zone : REZFactory::Instance()->GetZones())
    list.Append(zone->GetTag(), zone, own != nullptr && zone == own);
  return list;
}

ListOutcome AssignZoneFromList(AssignmentList& list, const std::vector<LineElement*>& elements) {
  list.current = -1;
  list.TakeLastChecked();
  REZFactory* zones = REZFactory::Instance();
  if (elements.empty()) return NothingAssigned("no line element is selected");
  if (zones->IsEmpty()) return NothingAssigned("no rigid end zone is defined");
  REZ* zone = static_cast<REZ*>(const_cast<void*>(list.CurrentEntry()));
  // With nothing ticked the zones are released only when the user unticked
  // the ticked one.
  if (!zone && !list.released) return NothingAssigned("no rigid end zone is ticked");
  if (zone && zones->GetREZ(zone->GetTag()) != zone)
    return NothingAssigned("the rigid end zone " + list.items[list.current] + " is no longer defined");
  for (LineElement* e : elements) {
    if (!IsListedElement(e)) continue;
    if (zone)
      e->SetREZ(zone);
    else
      e->ReleaseREZ();
  }
  return zone ? ListOutcome::kAssigned : ListOutcome::kReleased;
}

namespace {

// True when nobody but `element` uses the zone.
bool OnlyUser(const REZ* zone, const LineElement* element) {
  return zone->ElementCount() == 0 || (zone->ElementCount() == 1 && zone->Elements().Contains(element));
}

void Overwrite(REZ* zone, const std::array<float, 3>& i, const std::array<float, 3>& j) {
  zone->iEnd = i;
  zone->jEnd = j;
  zone->UpdateLengths();
}

}  // namespace

bool ApplyOffsetLengths(const std::vector<LineElement*>& elements, const std::string& iText,
                        const std::string& jText) {
  float li = 0, lj = 0;
  if (!ParseFieldFloat(iText, li) || !ParseFieldFloat(jText, lj)) {
    UserPort::Current().Notify("Incorrect Input!");
    return false;
  }
  REZFactory* zones = REZFactory::Instance();
  // Who shares a zone is decided before any element changes: an element
  // leaving a shared zone must not make the zone look like another
  // element's own.
  std::unordered_map<const REZ*, int> usersAtStart;
  for (const LineElement* e : elements)
    if (const REZ* zone = e->GetREZ()) usersAtStart.emplace(zone, zone->ElementCount());
  for (LineElement* e : elements) {
    if (!IsListedElement(e)) continue;
    const float length = static_cast<float>(e->GetLength());
    std::array<float, 3> vi{}, vj{};
    if (length > 0 && e->HasBothNodes()) {
      const Node* a = e->GetNodeI();
      const Node* b = e->GetNodeJ();
      const float d[3] = {std::fabs(b->X() - a->X()), std::fabs(b->Y() - a->Y()), std::fabs(b->Z() - a->Z())};
      for (int k = 0; k < 3; ++k) {
        vi[k] = d[k] * li / length;
        vj[k] = d[k] * lj / length;
      }
    }
    REZ* own = e->GetREZ();
    if (own && own->ElementCount() == 1 && usersAtStart[own] == 1) {
      Overwrite(own, vi, vj);
      continue;
    }
    if (own) e->ReleaseREZ();
    const std::string base = e->Name() + "_REZ";
    std::string name = base;
    REZ* zone = zones->GetREZ(name);
    for (int n = 1; zone && !OnlyUser(zone, e); ++n) {
      name = base + "_" + std::to_string(n);
      zone = zones->GetREZ(name);
    }
    if (zone) {
      Overwrite(zone, vi, vj);
    } else {
      zone = new REZ(name, vi, vj);
      zones->AddREZ(zone);
    }
    e->SetREZ(zone);
  }
  return true;
}

StiffnessFields DefaultStiffnessFields() {
  StiffnessFields fields;
  const char* texts[6] = {"4", "4", "2", "4", "4", "2"};
  for (int i = 0; i < 6; ++i) fields[i].SetText(texts[i]);
  return fields;
}

void ShowStiffness(const std::vector<LineElement*>& elements, StiffnessFields& fields) {
  if (elements.size() != 1) return;
  const LineElement* e = elements.front();
  const float values[6] = {e->KZii, e->KZjj, e->KZij, e->KYii, e->KYjj, e->KYij};
  for (int i = 0; i < 6; ++i) fields[i].Show(values[i]);
}

void ApplyStiffnessPreset(StiffnessPreset preset, StiffnessFields& fields) {
  auto set = [&fields](int first, const char* a, const char* b, const char* c) {
    fields[first].SetText(a);
    fields[first + 1].SetText(b);
    fields[first + 2].SetText(c);
  };
  switch (preset) {
    case StiffnessPreset::kPinZI: set(0, "0", "3", "0"); break;
    case StiffnessPreset::kPinZJ: set(0, "3", "0", "0"); break;
    case StiffnessPreset::kPinYI: set(3, "0", "3", "0"); break;
    case StiffnessPreset::kPinYJ: set(3, "3", "0", "0"); break;
    case StiffnessPreset::kDefault:
      set(0, "4", "4", "2");
      set(3, "4", "4", "2");
      break;
  }
}

bool ApplyStiffness(const std::vector<LineElement*>& elements, const StiffnessFields& fields) {
  float v[6];
  for (int i = 0; i < 6; ++i)
    if (!fields[i].Read(v[i])) return false;
  for (LineElement* e : elements) {
    if (!IsListedElement(e)) continue;
    e->KZii = v[0];
    e->KZjj = v[1];
    e->KZij = v[2];
    e->KYii = v[3];
    e->KYjj = v[4];
    e->KYij = v[5];
  }
  return true;
}
