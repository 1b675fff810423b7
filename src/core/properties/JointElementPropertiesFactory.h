#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "properties/JointElementProperties.h"
#include "properties/TagIndexedList.h"

// The single registry of joint-element property sets, in order of addition.
// Tags are compared case-sensitively.
//
// The registry owns every set it accepted. Removing a set or clearing the
// registry only takes sets out of the list; joint elements and dialogs that
// still refer to them keep a valid set until the model reset calls
// DestroyUnlisted.
class JointElementPropertiesFactory {
 public:
  static JointElementPropertiesFactory* Instance();

  JointElementPropertiesFactory(const JointElementPropertiesFactory&) = delete;
  JointElementPropertiesFactory& operator=(const JointElementPropertiesFactory&) = delete;

  // False for a tag that cannot be written to the project file ("Invalid
  // Tag!" is shown).
  static bool IsWritableTag(const std::string& tag);
  // False with "Invalid Tag!" for an empty tag or "Undefined!"; false without
  // a message for a tag a listed set already has; true otherwise.
  bool IsValidTag(const std::string& tag) const;

  // Appends the set, which the registry owns from then on, and returns true.
  // The tag is not looked at (callers test it first). False only for null or
  // a set that is already listed. A set removed earlier may be added again.
  bool AddProperties(JointElementProperties* properties);
  // The first listed set with that tag, or null.
  JointElementProperties* GetProperties(const std::string& tag) const;
  // Looks for the listed set with the tag of `properties`. When no joint
  // element uses it, releases its material links, takes it out of the list
  // (it stays alive) and returns true. When joint elements use it, shows
  // "This properties has been assigned to some elements!" and returns false;
  // no set of that tag: false without a message.
  bool RemoveProperties(JointElementProperties* properties);
  // Gives the set the tag `newTag`; the lookup follows. False, with nothing
  // changed, when another listed set has that tag.
  bool RenameProperties(JointElementProperties* properties, const std::string& newTag);

  // Empties the list; the sets stay alive until DestroyUnlisted.
  void Clear();
  // Destroys every owned set that is not in the list. Called by the model
  // reset after all registries were cleared.
  void DestroyUnlisted();

  // Both lines of every set in list order; nothing before or after.
  void Write(std::ostream& os) const;

  // The listed sets in order of addition, and their tags.
  const std::vector<JointElementProperties*>& GetAllProperties() const { return properties.Items(); }
  std::vector<std::string> GetTags() const;
  int Count() const { return static_cast<int>(properties.size()); }
  bool IsEmpty() const { return properties.empty(); }

 private:
  JointElementPropertiesFactory() = default;

  TagIndexedList<JointElementProperties> properties;
  // Every set the registry accepted, listed or not.
  std::vector<std::unique_ptr<JointElementProperties>> owned;
  std::unordered_set<const JointElementProperties*> ownedSet;
};
