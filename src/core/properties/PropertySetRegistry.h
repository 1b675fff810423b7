#pragma once

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "properties/TagIndexedList.h"
#include "properties/WritableTag.h"
#include "util/OwnedObjects.h"
#include "util/UserPort.h"

// The registry design shared by the joint, panel and damper property sets:
// an ordered list found by tag, a silent refusal of taken tags, removal only
// of sets no element uses (after releasing the set's own links), and
// ownership of every accepted set until the model reset.
//
// T provides GetTag(), IsInUse(), ReleaseLinks(), Write(ostream&) and a
// private `tag` that this registry may set.
template <class T>
class PropertySetRegistry {
 public:
  PropertySetRegistry(const PropertySetRegistry&) = delete;
  PropertySetRegistry& operator=(const PropertySetRegistry&) = delete;

  // False for a tag that cannot be written to the project file ("Invalid
  // Tag!" is shown).
  static bool IsWritableTag(const std::string& tag) { return ::IsWritableTag(tag); }

  // False with "Invalid Tag!" for an empty tag or "Undefined!"; false without
  // a message for a tag a listed set already has; true otherwise.
  bool IsValidTag(const std::string& tag) const {
    if (tag.empty() || tag == "Undefined!") {
      UserPort::Current().Notify("Invalid Tag!");
      return false;
    }
    return !sets.Has(tag);
  }

  // Appends the set, which the registry owns from then on, and returns true.
  // The tag is not looked at (callers test it first). False only for null or
  // a set that is already listed. A set removed earlier may be added again.
  bool AddProperties(T* set) {
    if (!set || sets.Contains(set)) return false;
    owned.Adopt(set);
    sets.Append(set, set->GetTag());
    return true;
  }

  // The first listed set with that tag, or null.
  T* GetProperties(const std::string& tag) const { return sets.First(tag); }

  // Looks for the listed set with the tag of `set`. When no element uses it,
  // releases its own links, takes it out of the list (it stays alive) and
  // returns true. When elements use it, shows "This properties has been
  // assigned to some elements!" and returns false; no set of that tag: false
  // without a message.
  bool RemoveProperties(T* set) {
    if (!set) return false;
    T* listed = sets.First(set->GetTag());
    if (!listed) return false;
    if (listed->IsInUse()) {
      UserPort::Current().Notify("This properties has been assigned to some elements!");
      return false;
    }
    listed->ReleaseLinks();
    sets.Remove(listed, listed->GetTag());
    return true;
  }

  // Gives the set the tag `newTag`; the lookup follows. False, with nothing
  // changed, when another listed set has that tag.
  bool RenameProperties(T* set, const std::string& newTag) {
    if (!set) return false;
    if (newTag == set->tag) return true;
    if (sets.Has(newTag)) return false;
    sets.Rename(set, set->tag, newTag);
    set->tag = newTag;
    return true;
  }

  // Empties the list; the sets stay alive until DestroyUnlisted.
  void Clear() { sets.Clear(); }

  // Destroys every owned set that is not in the list. Called by the model
  // reset after all registries were cleared.
  void DestroyUnlisted() {
    owned.DestroyIf([this](const T* set) { return !sets.Contains(set); });
  }

  // The lines of every set in list order; nothing before or after.
  void Write(std::ostream& os) const {
    for (const T* set : sets.Items()) set->Write(os);
  }

  // The listed sets in order of addition, and their tags.
  const std::vector<T*>& GetAllProperties() const { return sets.Items(); }
  std::vector<std::string> GetTags() const {
    std::vector<std::string> tags;
    tags.reserve(sets.size());
    for (const T* set : sets.Items()) tags.push_back(set->GetTag());
    return tags;
  }
  int Count() const { return static_cast<int>(sets.size()); }
  bool IsEmpty() const { return sets.empty(); }

 protected:
  PropertySetRegistry() = default;
  ~PropertySetRegistry() = default;

 private:
  TagIndexedList<T> sets;
  // Every set the registry accepted, listed or not.
  OwnedObjects<T> owned;
};
