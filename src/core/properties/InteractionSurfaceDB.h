#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "properties/InteractionSurface.h"
#include "properties/TagIndexedList.h"
#include "util/OwnedObjects.h"

// The single registry of interaction surfaces, in order of addition. Names
// are compared exactly (case-sensitive) and are unique on adding.
//
// The registry owns every surface it accepted. Removing a surface or
// clearing the registry only takes surfaces out of the list; sections that
// still refer to them keep a valid surface until the model reset calls
// DestroyUnlisted.
class InteractionSurfaceDB {
 public:
  static InteractionSurfaceDB* Instance();

  InteractionSurfaceDB(const InteractionSurfaceDB&) = delete;
  InteractionSurfaceDB& operator=(const InteractionSurfaceDB&) = delete;

  // Appends the surface and takes it over; false, changing nothing and
  // showing nothing, when a listed surface has the same name (the caller
  // keeps a refused surface).
  bool AddSurface(InteractionSurface* surface);
  // The first listed surface of that name in list order; none for
  // "Undefined!" (the file's word for no surface), even if a surface was
  // given that name.
  InteractionSurface* GetSurface(const std::string& name) const;
  // Takes the listed surface of the given surface's name out of the list
  // (it stays alive). Shows "The Interaction doesn't exsist!" for none or a
  // name that is not listed, and "It has observers!" while a section uses
  // the surface; both give false.
  bool RemoveSurface(InteractionSurface* surface);
  // Gives the surface a new name; a listed surface stays findable under it
  // only. Nothing is refused here: the dialogs check the name first.
  void RenameSurface(InteractionSurface* surface, const std::string& newName);

  // Empties the list; the surfaces stay alive until DestroyUnlisted.
  void Clear();
  // Destroys every owned surface that is not in the list. Called by the
  // model reset after the sections were destroyed.
  void DestroyUnlisted();

  // Every surface's line in list order; nothing for an empty registry.
  void Write(std::ostream& os) const;

  // Whether the name survives the project file; "Invalid Tag!" otherwise.
  static bool IsWritableTag(const std::string& name);

  const std::vector<InteractionSurface*>& GetSurfaces() const { return surfaces.Items(); }
  std::vector<std::string> GetSurfaceNames() const;
  int Count() const { return static_cast<int>(surfaces.size()); }
  bool IsEmpty() const { return surfaces.empty(); }

 private:
  InteractionSurfaceDB() = default;

  // Listed surfaces in order of addition, indexed by name.
  TagIndexedList<InteractionSurface> surfaces;
  // Every surface the registry took over, listed or not.
  OwnedObjects<InteractionSurface> owned;
};
