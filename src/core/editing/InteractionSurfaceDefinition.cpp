/*
 * Keeps the form state of the interaction surface dialog and applies it to the surface registry.
 * Picking a list entry loads a surface into the form and remembers it as the target of Edit; Add
 * builds a new surface from the form, while Delete goes by the List's text. Add and Edit validate
 * the whole form before they change the registry, and on refusal the typed entries stay. The
 * remembered surface is a plain pointer that this class does not own.
 */
#include "editing/InteractionSurfaceDefinition.h"

#include <memory>

#include "properties/ConcreteInteractionSurface.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/SteelInteractionSurface.h"
#include "util/UserPort.h"

namespace {

// Both tables are indexed by table row, with the name at row 0, so row r labels values[r - 1]. Row
// 5, for instance, reads pME for steel and pMC for concrete, yet both show values[4].
constexpr std::array<const char*, InteractionSurfaceDefinition::kRowCount> kSteelKeys = {
    "Tag", "pMA", "pPA", "pMB", "pPB", "pME", "pPE", "pMF", "pPF", "Alpha1", "Alpha2"};
constexpr std::array<const char*, InteractionSurfaceDefinition::kRowCount> kRCKeys = {
    "Tag", "pMA", "pPA", "pMB", "pPB", "pMC", "pPC", "pMD", "pPD", "Alpha1", "Alpha2"};

// The kind of a surface is its class, so it is fixed once the object is made.
bool IsSteel(const InteractionSurface* surface) {
  return dynamic_cast<const SteelInteractionSurface*>(surface) != nullptr;
}

}  // namespace

InteractionSurfaceDefinition::InteractionSurfaceDefinition() { FillSurfaceList(); }

const char* InteractionSurfaceDefinition::Key(int row) const {
  return type == kRC ? kRCKeys[row] : kSteelKeys[row];
}

const std::string& InteractionSurfaceDefinition::Value(int row) const {
  return row == 0 ? name : values[row - 1].Text();
}

void InteractionSurfaceDefinition::ValueChanged(int row, const std::string& text) {
  if (row == 0)
    name = text;
  else
    values[row - 1].SetText(text);
}

// The version rises with each refill, which lets a view notice that the names were fetched again.
void InteractionSurfaceDefinition::FillSurfaceList() {
  listNames = InteractionSurfaceDB::Instance()->GetSurfaceNames();
  ++listVersion;
}

void InteractionSurfaceDefinition::ClearValues() {
  name.clear();
  for (NumberField& v : values) v = NumberField();
}

InteractionSurface* InteractionSurfaceDefinition::Current() const {
  if (current && InteractionSurfaceDB::Instance()->GetSurface(current->GetName()) == current) return current;
  return nullptr;
}

// A text that names no surface still clears `current`, so a following Edit does nothing even
// though the table keeps showing the earlier values.
void InteractionSurfaceDefinition::ListChanged(const std::string& text) {
  listText = text;
  current = InteractionSurfaceDB::Instance()->GetSurface(text);
  if (!current) return;
  type = IsSteel(current) ? kSteel : kRC;
  name = current->GetName();
  for (int i = 0; i < 10; ++i) values[i].Show(current->coefficients[i]);
}

// Stops at the first field that fails, leaving `read` partly filled; callers pass a local array
// and drop it on false.
bool InteractionSurfaceDefinition::ReadValues(std::array<double, 10>& read) const {
  for (int i = 0; i < 10; ++i)
    if (!values[i].Read(read[i])) return false;
  return true;
}

const char* InteractionSurfaceDefinition::DuplicateMessage(bool steel) {
  return steel ? "Add to DataBase failed" : "Duplicate Interaction Surface!";
}

void InteractionSurfaceDefinition::Ok(Action action) {
  switch (action) {
    case Action::Add:
      AddNewSurface();
      break;
    case Action::Edit:
      EditSurface();
      break;
    case Action::Delete:
      DeleteSurface();
      break;
  }
}

void InteractionSurfaceDefinition::AddNewSurface() {
  UserPort& user = UserPort::Current();
  if (name.empty()) {
    user.Notify("Input Error!");
    return;
  }
  std::array<double, 10> v{};
  if (!ReadValues(v)) {
    user.Notify("Please define a section completely!");
    return;
  }
  InteractionSurfaceDB* registry = InteractionSurfaceDB::Instance();
  const bool steel = type == kSteel;
  // Forgetting the current surface here means Edit has no target until a list entry is picked or
  // an Add succeeds.
  if (registry->GetSurface(name)) {
    current = nullptr;
    user.Notify(DuplicateMessage(steel));
    return;
  }
  if (!InteractionSurfaceDB::IsWritableTag(name)) return;
  std::unique_ptr<InteractionSurface> surface;
  if (steel)
    surface = std::make_unique<SteelInteractionSurface>(name, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                                                        v[8], v[9]);
  else
    surface = std::make_unique<ConcreteInteractionSurface>(name, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                                           v[7], v[8], v[9]);
  // The registry is handed a borrowed pointer first: if it refuses, the unique_ptr still owns the
  // surface and frees it. After success, release() gives up that ownership, and `current` merely
  // points at the registered object.
  if (!registry->AddSurface(surface.get())) {
    current = nullptr;
    user.Notify(DuplicateMessage(steel));
    return;
  }
  current = surface.release();
  listNames.push_back(name);
  listText = name;
  ClearValues();
}

void InteractionSurfaceDefinition::EditSurface() {
  InteractionSurface* surface = Current();
  if (!surface) return;
  UserPort& user = UserPort::Current();
  InteractionSurfaceDB* registry = InteractionSurfaceDB::Instance();
  // Every check comes before the first change, so that a refused Edit
  // leaves the surface as it was.
  if (name.empty() || IsSteel(surface) != (type == kSteel)) {
    user.Notify("Input Error!");
    return;
  }
  // An unchanged name skips these checks, as the lookup would find the surface itself and report
  // it as a duplicate.
  if (name != surface->GetName()) {
    if (registry->GetSurface(name)) {
      user.Notify(DuplicateMessage(IsSteel(surface)));
      return;
    }
    if (!InteractionSurfaceDB::IsWritableTag(name)) return;
  }
  std::array<double, 10> v{};
  if (!ReadValues(v)) {
    user.Notify("Please define a section completely!");
    return;
  }
  // The rename goes through the registry, which looks surfaces up by name, whereas the
  // coefficients are written directly.
  if (name != surface->GetName()) registry->RenameSurface(surface, name);
  surface->coefficients = v;
  // A further Edit needs a new pick from the List.
  current = nullptr;
}

void InteractionSurfaceDefinition::DeleteSurface() {
  InteractionSurfaceDB* registry = InteractionSurfaceDB::Instance();
  // The name row and `current` play no part in choosing what is removed. The form is cleared after
  // the registry reports a removal; otherwise it stays as it was.
  if (!registry->RemoveSurface(registry->GetSurface(listText))) return;
  ClearValues();
  listText.clear();
  FillSurfaceList();
}
