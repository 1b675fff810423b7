#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "properties/TagIndexedList.h"
#include "properties/VelocityDepProperties.h"

// The single registry of damper property sets, in order of addition.
// Tags are compared case-sensitively.
//
// The registry owns every set it accepted. Removing a set or clearing the
// registry only takes sets out of the list; damper elements and dialogs that
// still refer to them keep a valid set until the model reset calls
// DestroyUnlisted.
class VelocityDepPropertiesFactory {
 public:
  static VelocityDepPropertiesFactory* Instance();

  VelocityDepPropertiesFactory(const VelocityDepPropertiesFactory&) = delete;
  VelocityDepPropertiesFactory& operator=(const VelocityDepPropertiesFactory&) = delete;

  // False for a tag that cannot be written to the project file ("Invalid
  // Tag!" is shown).
  static bool IsWritableTag(const std::string& tag);
  // False with "Invalid Tag!" for an empty tag or "Undefined!"; false without
  // a message for a tag a listed set already has; true otherwise.
  bool IsValidTag(const std::string& tag) const;

  // Appends the set, which the registry owns from then on, and returns true.
  // The tag is not looked at (callers test it first). False only for null or
  // a set that is already listed. A set removed earlier may be added again.
  bool AddProperties(VelocityDepProperties* properties);
  // The first listed set with that tag, or null.
  VelocityDepProperties* GetProperties(const std::string& tag) const;
  // Looks for the listed set with the tag of `properties`. When no damper
  // element uses it, releases its section link, takes it out of the list
  // (it stays alive) and returns true. When damper elements use it, shows
  // "This properties has been assigned to some elements!" and returns false;
  // no set of that tag: false without a message.
  bool RemoveProperties(VelocityDepProperties* properties);
  // Gives the set the tag `newTag`; the lookup follows. False, with nothing
  // changed, when another listed set has that tag.
  bool RenameProperties(VelocityDepProperties* properties, const std::string& newTag);

  // Empties the list; the sets stay alive until DestroyUnlisted.
  void Clear();
  // Destroys every owned set that is not in the list. Called by the model
  // reset after all registries were cleared.
  void DestroyUnlisted();

  // Both lines of every set in list order; nothing before or after.
  void Write(std::ostream& os) const;

  // The listed sets in order of addition, and their tags.
  const std::vector<VelocityDepProperties*>& GetAllProperties() const { return properties.Items(); }
  std::vector<std::string> GetTags() const;
  int Count() const { return static_cast<int>(properties.size()); }
  bool IsEmpty() const { return properties.empty(); }

 private:
  VelocityDepPropertiesFactory() = default;

  TagIndexedList<VelocityDepProperties> properties;
  // Every set the registry accepted, listed or not.
  std::vector<std::unique_ptr<VelocityDepProperties>> owned;
  std::unordered_set<const VelocityDepProperties*> ownedSet;
};
