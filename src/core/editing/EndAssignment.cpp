/*
 * Backs two parts of a line-element dialog: rigid end zones and the six end-stiffness
 * coefficients. Both fill their fields from the selection, blank where the elements differ, and on
 * OK check the typed texts before changing an element, so a refused text leaves the model as it
 * was. A zone is either picked from a list of the REZFactory registry or built from two offset
 * lengths, where the code must decide whether to rewrite the element's zone or give it another.
 * Only fields reported as touched are written; the others keep each element's own value.
 */
#include "editing/EndAssignment.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "editing/ElementListAssignment.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "util/UserPort.h"

namespace {

// True when nobody but `element` uses the zone.
bool OnlyUser(const REZ* zone, const LineElement* element) {
  // A zone without elements counts as well, so a leftover zone of a fitting name can be taken
  // over.
  return zone->ElementCount() == 0 || (zone->ElementCount() == 1 && zone->Elements().Contains(element));
}

// True when the zone carries a name this dialog gives the element:
// "<name>_REZ" or "<name>_REZ_n".
bool NamedForElement(const REZ* zone, const LineElement* element) {
  // For an element "B1", "B1_REZ" and "B1_REZ_12" pass; "B1_REZ_" fails the size test and
  // "B1_REZ_2a" the digit test.
  const std::string base = element->Name() + "_REZ";
  const std::string& tag = zone->GetTag();
  if (tag == base) return true;
  if (tag.size() <= base.size() + 1 || tag.compare(0, base.size(), base) != 0 || tag[base.size()] != '_')
    return false;
  for (std::size_t k = base.size() + 1; k < tag.size(); ++k)
    if (tag[k] < '0' || tag[k] > '9') return false;
  return true;
}

// The lengths follow from the vectors, so they are updated only once both ends are set.
void Overwrite(REZ* zone, const std::array<float, 3>& i, const std::array<float, 3>& j) {
  zone->iEnd = i;
  zone->jEnd = j;
  zone->UpdateLengths();
}

// The beam-columns among the elements that the store still lists.
std::vector<LineElement*> ZoneHolders(const std::vector<LineElement*>& elements) {
  std::vector<LineElement*> holders;
  for (LineElement* e : elements)
    if (e->Kind() == kBeamColumn && IsListedElement(e)) holders.push_back(e);
  return holders;
}

// The vector along the element for an offset length: d × length / L.
std::array<float, 3> AlongElement(LineElement* e, float offset) {
  std::array<float, 3> v{};
  const float length = static_cast<float>(e->GetLength());
  // Written as a negation so that a NaN length also gives the zero vector; it keeps the division
  // below from a zero length.
  if (!(length > 0) || !e->HasBothNodes()) return v;
  const Node* a = e->GetNodeI();
  const Node* b = e->GetNodeJ();
  // Absolute differences: the vector carries no sign, whichever way the element runs. For
  // differences 3, -4, 0, a length of 5 and an offset of 0.5 it is 0.3, 0.4, 0.
  const float d[3] = {std::fabs(b->X() - a->X()), std::fabs(b->Y() - a->Y()), std::fabs(b->Z() - a->Z())};
  for (int k = 0; k < 3; ++k) v[k] = d[k] * offset / length;
  return v;
}

// Tells the user how many selected elements take no zone.
void TellLeftOut(std::size_t leftOut) {
  if (leftOut == 0) return;
  UserPort::Current().Notify("Trusses and dampers take no rigid end zone: " + std::to_string(leftOut) +
                             (leftOut == 1 ? " selected element was" : " selected elements were") +
                             " left as " + (leftOut == 1 ? "it was." : "they were."));
}

}  // namespace

AssignmentList FillZoneList(const std::vector<LineElement*>& elements) {
  AssignmentList list;
  // With several elements selected no item starts ticked, even if they all share one zone.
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
  // The list keeps its entries as untyped const pointers; the cast back holds because FillZoneList
  // put REZ pointers in.
  REZ* zone = static_cast<REZ*>(const_cast<void*>(list.CurrentEntry()));
  // With nothing ticked the zones are released only when the user unticked
  // the ticked one.
  if (!zone && !list.released) return NothingAssigned("no rigid end zone is ticked");
  if (zone && zones->GetREZ(zone->GetTag()) != zone)
    return NothingAssigned("the rigid end zone " + list.items[list.current] + " is no longer defined");
  const std::vector<LineElement*> holders = ZoneHolders(elements);
  if (holders.empty())
    return NothingAssigned("no beam-column is selected (trusses and dampers take no rigid end zone)");
  // Told only after every refusal above is passed, so the notice goes with an assignment or
  // release that really happens.
  TellLeftOut(static_cast<std::size_t>(std::count_if(elements.begin(), elements.end(), [](const LineElement* e) {
    return e->Kind() != kBeamColumn && IsListedElement(e);
  })));
  for (LineElement* e : holders) {
    // A null zone gets this far only when the user unticked the ticked item, so it means release.
    if (zone)
      e->SetREZ(zone);
    else
      e->ReleaseREZ();
  }
  return zone ? ListOutcome::kAssigned : ListOutcome::kReleased;
}

OffsetLengthFields ShowOffsetLengths(const std::vector<LineElement*>& elements) {
  std::vector<double> iLengths, jLengths;
  for (const LineElement* e : elements) {
    if (e->Kind() != kBeamColumn) continue;
    const REZ* zone = e->GetREZ();
    // No zone counts as length 0, so a beam-column with 0.5 and one without a zone differ and the
    // field comes up blank.
    iLengths.push_back(zone ? zone->GetILength() : 0.0);
    jLengths.push_back(zone ? zone->GetJLength() : 0.0);
  }
  OffsetLengthFields fields;
  fields.i.ShowCommon(iLengths);
  fields.j.ShowCommon(jLengths);
  return fields;
}

OffsetOutcome ApplyOffsetLengths(const std::vector<LineElement*>& elements, const OffsetLengthFields& fields) {
  const bool iTyped = fields.i.Touched();
  const bool jTyped = fields.j.Touched();
  if (!iTyped && !jTyped) return OffsetOutcome::kUntouched;
  float li = 0, lj = 0;
  // A length that does not convert is named after the dialog's own words.
  std::string why;
  // Only the first refused field is named: End-J is not read when End-I fails.
  if (iTyped && !ParseFieldFloat(fields.i.Text(), li))
    why = fields.i.Refusal("End-I Offset Length", FieldKind::Single);
  else if (jTyped && !ParseFieldFloat(fields.j.Text(), lj))
    why = fields.j.Refusal("End-J Offset Length", FieldKind::Single);
  if (!why.empty()) {
    UserPort::Current().Notify(WithRefusal("Incorrect Input!", why));
    return OffsetOutcome::kRefused;
  }
  const std::vector<LineElement*> holders = ZoneHolders(elements);
  if (holders.empty()) {
    NothingAssigned("no beam-column is selected (trusses and dampers take no rigid end zone)");
    return OffsetOutcome::kNothing;
  }
  std::size_t leftOut = 0;
  for (const LineElement* e : elements)
    if (e->Kind() != kBeamColumn && IsListedElement(e)) ++leftOut;
  TellLeftOut(leftOut);

  REZFactory* zones = REZFactory::Instance();
  // Who shares a zone is decided before any element changes: an element
  // leaving a shared zone must not make the zone look like another
  // element's own.
  std::unordered_map<const REZ*, int> usersAtStart;
  // A zone shared by several holders is entered once; the repeats find the same count, as no
  // element has changed yet.
  for (const LineElement* e : holders)
    if (const REZ* zone = e->GetREZ()) usersAtStart.emplace(zone, zone->ElementCount());
  for (LineElement* e : holders) {
    REZ* own = e->GetREZ();
    // Copies, not references: the old zone may be released or overwritten before they are used. An
    // untouched end of an element without a zone gets zeros.
    const std::array<float, 3> vi = iTyped ? AlongElement(e, li) : own ? own->iEnd : std::array<float, 3>{};
    const std::array<float, 3> vj = jTyped ? AlongElement(e, lj) : own ? own->jEnd : std::array<float, 3>{};
    // The element's zone already has these vectors: nothing to change.
    if (own && own->iEnd == vi && own->jEnd == vj) continue;
    // Both counts are needed. If B2 and B1 share "B1_REZ" and B2 has just left it, the count is
    // now 1, but the map still says 2, so B1 goes through the name search below.
    if (own && own->ElementCount() == 1 && usersAtStart[own] == 1 && NamedForElement(own, e)) {
      Overwrite(own, vi, vj);
      continue;
    }
    // Released before the search, so that the element itself no longer counts as a user of its old
    // zone.
    if (own) e->ReleaseREZ();
    const std::string base = e->Name() + "_REZ";
    std::string name = base;
    REZ* zone = zones->GetREZ(name);
    // Ends at a name not registered (null) or at a zone nobody else uses. With "B1_REZ" used by
    // another element and "B1_REZ_1" not registered, the new zone becomes "B1_REZ_1".
    for (int n = 1; zone && !OnlyUser(zone, e); ++n) {
      name = base + "_" + std::to_string(n);
      zone = zones->GetREZ(name);
    }
    if (zone) {
      Overwrite(zone, vi, vj);
    } else {
      zone = new REZ(name, vi, vj);
      // Registered at once, so the name searches of later elements in this loop see it.
      zones->AddREZ(zone);
    }
    e->SetREZ(zone);
  }
  return OffsetOutcome::kApplied;
}

bool ApplyOffsetLengths(const std::vector<LineElement*>& elements, const std::string& iText,
                        const std::string& jText) {
  OffsetLengthFields fields;
  fields.i.SetText(iText);
  fields.j.SetText(jText);
  // Only a refused text gives false; a selection without beam-columns is reported to the user and
  // still returns true.
  return ApplyOffsetLengths(elements, fields) != OffsetOutcome::kRefused;
}

StiffnessFields DefaultStiffnessFields() {
  StiffnessFields fields;
  const char* texts[6] = {"4", "4", "2", "4", "4", "2"};
  for (int i = 0; i < 6; ++i) fields[i].SetText(texts[i]);
  return fields;
}

namespace {

float* Coefficient(LineElement* e, int index) {
  // This order is shared by the default texts, the presets and the labels in ApplyStiffness;
  // change them together. The index must be 0 to 5, and the pointer leads into the element, so
  // writing through it changes the model.
  float* const all[6] = {&e->KZii, &e->KZjj, &e->KZij, &e->KYii, &e->KYjj, &e->KYij};
  return all[index];
}

}  // namespace

void ShowStiffness(const std::vector<LineElement*>& elements, StiffnessFields& fields) {
  if (elements.empty()) return;
  for (int i = 0; i < 6; ++i) {
    std::vector<double> values;
    values.reserve(elements.size());
    for (LineElement* e : elements) values.push_back(*Coefficient(e, i));
    fields[i].ShowCommon(values);
  }
}

void ApplyStiffnessPreset(StiffnessPreset preset, StiffnessFields& fields) {
  // `first` is 0 for the KZ triple and 3 for the KY triple, each in the order ii, jj, ij.
  auto set = [&fields](int first, const char* a, const char* b, const char* c) {
    fields[first].SetText(a);
    fields[first + 1].SetText(b);
    fields[first + 2].SetText(c);
  };
  switch (preset) {
    // A pin leaves its own end without stiffness and nothing to carry over, and the other end
    // drops from 4 to 3. The pin presets leave the other axis's triple alone; only the default
    // sets both.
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
  static const char* const kLabels[6] = {"KZii", "KZjj", "KZij", "KYii", "KYjj", "KYij"};
  float v[6] = {};
  bool typed[6] = {};
  for (int i = 0; i < 6; ++i) {
    typed[i] = fields[i].Touched();
    // An edit left as shown stands for each element's own value; a typed
    // one that does not convert is named.
    if (typed[i] && !fields[i].Read(v[i])) {
      // Returns before the element loop, so one bad text among six keeps the good ones from being
      // applied too.
      UserPort::Current().Notify(fields[i].Refusal(kLabels[i], FieldKind::Single));
      return false;
    }
  }
  for (LineElement* e : elements) {
    if (!IsListedElement(e)) continue;
    for (int i = 0; i < 6; ++i)
      if (typed[i]) *Coefficient(e, i) = v[i];
  }
  return true;
}
