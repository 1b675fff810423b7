#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "properties/MaterialFlyweight.h"
#include "properties/TagIndexedList.h"
#include "util/OwnedObjects.h"

class UnitControlCenter;

// The single registry of the model's materials, in the order they were
// added (also the order of writing and of the dialogs' lists). Tags are
// unique among registered materials and compared exactly (case-sensitive);
// the tag "Undefined!" stands for no material and is never found.
//
// The registry owns every material it accepted. Removing a material or
// clearing the registry only takes materials out of the list; whoever still
// refers to them keeps a valid object until the model reset calls
// DestroyUnlisted. The purge destroys what it takes out (nothing uses it).
class MaterialFlyweightFactory {
 public:
  static MaterialFlyweightFactory* Instance();

  MaterialFlyweightFactory(const MaterialFlyweightFactory&) = delete;
  MaterialFlyweightFactory& operator=(const MaterialFlyweightFactory&) = delete;

  // Appends the material and takes it over; false (the caller keeps it) when
  // a registered material has the same tag.
  bool AddMaterial(MaterialFlyweight* material);
  // The registered material of that tag; null for "Undefined!" and for a tag
  // no material has.
  MaterialFlyweight* GetMaterial(const std::string& tag) const;
  // False for an empty tag, "Undefined!" and a registered tag; shows nothing
  // (the dialog words the refusal).
  bool IsValidTag(const std::string& tag) const;
  // Whether the tag survives a save and a read; shows "Invalid Tag!" if not.
  static bool IsWritableTag(const std::string& tag);
  // Takes the registered material with the tag of `material` out of the
  // list when no section, joint or panel property set uses it. False, with
  // nothing changed and nothing shown, when no material has the tag or the
  // one that has it is in use. The removed material stays alive.
  bool RemoveMaterial(const MaterialFlyweight* material);
  // Destroys every registered material not in use; the others keep their
  // order.
  void PurgeUnusedMaterials();
  // Gives `material` the tag `newTag`; its users write the new tag from
  // then on. False, with nothing changed, when another registered material
  // has that tag.
  bool RenameMaterial(MaterialFlyweight* material, const std::string& newTag);

  // Empties the list; the materials stay alive until DestroyUnlisted.
  void Clear();
  // Destroys every owned material that is not in the list. Called by the
  // model reset after the registries that refer to materials were cleared
  // and their unlisted entries destroyed.
  void DestroyUnlisted();

  // An empty line, "% MATERIAL DATA %", then each material's line followed
  // by an empty line.
  void Write(std::ostream& os) const;

  const std::vector<MaterialFlyweight*>& GetMaterials() const { return materials.Items(); }
  std::vector<std::string> GetMaterialTags() const;
  int Count() const { return static_cast<int>(materials.size()); }
  bool IsEmpty() const { return materials.empty(); }

 private:
  friend class MaterialFlyweight;  // AddToFactory registers through Append

  MaterialFlyweightFactory();
  // Appends `material` unless its tag is taken; the registration step of
  // MaterialFlyweight::AddToFactory.
  bool Append(MaterialFlyweight* material);

  TagIndexedList<MaterialFlyweight> materials;
  // Every material the registry accepted, listed or not.
  OwnedObjects<MaterialFlyweight> owned;
  UnitControlCenter* unitCenter;
};
