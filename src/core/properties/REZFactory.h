#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "properties/REZ.h"
#include "properties/TagIndexedList.h"
#include "util/OwnedObjects.h"

// The single registry of rigid end zones, in order of addition. Tags are
// compared exactly (case-sensitive) and are unique on adding.
//
// The registry owns every zone it accepted. Removing a zone or clearing the
// registry only takes zones out of the list; line elements that still refer
// to them keep a valid zone until the model reset calls DestroyUnlisted.
class REZFactory {
 public:
  static REZFactory* Instance();

  REZFactory(const REZFactory&) = delete;
  REZFactory& operator=(const REZFactory&) = delete;

  // False with "Invalid Tag!" for an empty tag or "Undefined!", false with
  // "Duplicate Tag!" for a listed tag, true otherwise.
  bool IsValidTag(const std::string& tag) const;
  // Appends the zone and takes it over. A listed tag shows "duplicate!" and
  // adds nothing; the caller keeps the zone then (false).
  bool AddREZ(REZ* zone);
  // The first listed zone of that tag in list order, or none.
  REZ* GetREZ(const std::string& tag) const;
  // The zone that stands for `tag` where a file names a zone it does not
  // define: one per tag, owned here, never listed, without offsets, so that
  // its elements write the tag back as the file had it. A zone added later
  // under that tag takes over its elements.
  REZ* ZoneNamingNothing(const std::string& tag);
  // Takes the listed zone of the given zone's tag out of the list (it stays
  // alive) and answers true when no element uses it; "It has observers!"
  // and false otherwise. None or an unlisted tag: false, no message.
  bool RemoveREZ(REZ* zone);
  // Takes every listed zone that no element uses out of the list (they stay
  // alive until the reset); the others keep their order.
  void PurgeUnused();
  // Gives the zone a new tag; a listed zone stays findable under it only.
  // Nothing is refused here: callers check the tag first.
  void RenameREZ(REZ* zone, const std::string& newTag);

  // Empties the list; the zones stay alive until DestroyUnlisted.
  void Clear();
  // Destroys every owned zone that is not in the list. Called by the model
  // reset after the line elements are gone.
  void DestroyUnlisted();

  // Every zone's line in list order; nothing for an empty registry.
  void Write(std::ostream& os) const;

  // Whether the tag survives the project file; "Invalid Tag!" otherwise.
  static bool IsWritableTag(const std::string& tag);

  const std::vector<REZ*>& GetZones() const { return zones.Items(); }
  std::vector<std::string> GetZoneTags() const;
  int Count() const { return static_cast<int>(zones.size()); }
  bool IsEmpty() const { return zones.empty(); }

 private:
  REZFactory() = default;

  // Listed zones in order of addition, indexed by tag.
  TagIndexedList<REZ> zones;
  // Every zone the registry took over, listed or not.
  OwnedObjects<REZ> owned;
  // The zones of ZoneNamingNothing by tag, until Clear.
  std::unordered_map<std::string, REZ*> namingNothing;
};
