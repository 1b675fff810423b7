/*
 * Tracks interaction surfaces in an ordered list indexed by name and, separately, in a set of
 * owned objects. Adding enters a surface in both, while removing or clearing changes the list
 * alone. DestroyUnlisted later deletes whatever is owned but no longer listed.
 */
#include "properties/InteractionSurfaceDB.h"

#include "properties/WritableTag.h"
#include "util/UserPort.h"

InteractionSurfaceDB* InteractionSurfaceDB::Instance() {
  // Never deleted, so no destructor runs at program exit.
  static InteractionSurfaceDB* instance = new InteractionSurfaceDB();
  return instance;
}

bool InteractionSurfaceDB::AddSurface(InteractionSurface* surface) {
  // Both tests come before Adopt, so a refused surface never becomes owned.
  if (!surface || surfaces.Has(surface->GetName())) return false;
  surfaces.Append(surface, surface->GetName());
  // A surface removed earlier and added again is owned already.
  owned.Adopt(surface);
  return true;
}

InteractionSurface* InteractionSurfaceDB::GetSurface(const std::string& name) const {
  if (name == "Undefined!") return nullptr;
  return surfaces.First(name);
}

bool InteractionSurfaceDB::RemoveSurface(InteractionSurface* surface) {
  // The entry is found by name; the given object itself when it is listed.
  InteractionSurface* listed = nullptr;
  // An unlisted object may share its name with a listed one; the use check and the removal then
  // apply to the listed one.
  if (surface) listed = surfaces.Contains(surface) ? surface : surfaces.First(surface->GetName());
  if (!listed) {
    UserPort::Current().Notify("The Interaction doesn't exsist!");
    return false;
  }
  if (listed->IsInUse()) {
    UserPort::Current().Notify("It has observers!");
    return false;
  }
  surfaces.Remove(listed, listed->GetName());
  return true;
}

void InteractionSurfaceDB::RenameSurface(InteractionSurface* surface, const std::string& newName) {
  if (!surface) return;
  // The index needs the old name to find the entry, so this runs before the name is overwritten.
  surfaces.Rename(surface, surface->name, newName);
  surface->name = newName;
}

void InteractionSurfaceDB::Clear() { surfaces.Clear(); }

void InteractionSurfaceDB::DestroyUnlisted() {
  owned.DestroyIf([this](const InteractionSurface* s) { return !surfaces.Contains(s); });
}

void InteractionSurfaceDB::Write(std::ostream& os) const {
  for (const InteractionSurface* s : surfaces.Items()) s->Write(os);
}

// The leading :: selects the free function; without it this method would call itself endlessly.
bool InteractionSurfaceDB::IsWritableTag(const std::string& name) { return ::IsWritableTag(name); }

std::vector<std::string> InteractionSurfaceDB::GetSurfaceNames() const {
  std::vector<std::string> names;
  names.reserve(surfaces.size());
  for (const InteractionSurface* s : surfaces.Items()) names.push_back(s->GetName());
  return names;
}
