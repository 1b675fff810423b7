#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "properties/SectionFlyweight.h"
#include "properties/TagIndexedList.h"
#include "util/OwnedObjects.h"

class UnitControlCenter;

// The single registry of frame sections, in the order they were added (also
// the order of writing and of the dialogs' lists). Tags are unique among
// registered sections and compared exactly (case-sensitive).
//
// The registry owns every section it accepted. Removing a section or
// clearing the registry only takes sections out of the list; whoever still
// refers to them keeps a valid object until the model reset calls
// DestroyUnlisted. PurgeDerivedSections destroys what it takes out (nothing
// uses it).
class SectionFlyweightFactory {
 public:
  static SectionFlyweightFactory* Instance();

  SectionFlyweightFactory(const SectionFlyweightFactory&) = delete;
  SectionFlyweightFactory& operator=(const SectionFlyweightFactory&) = delete;

  // The registered section of that tag, or null; also kept as Current.
  SectionFlyweight* GetSection(const std::string& tag);
  SectionFlyweight* GetCurrent() const { return Current; }
  // False with "Invalid Tag!" for an empty tag or "Undefined!"; false
  // silently for a registered tag; true otherwise.
  bool IsValidTag(const std::string& tag) const;
  // Whether a registered section has the tag; shows nothing.
  bool IsTaken(const std::string& tag) const { return sections.Has(tag); }
  // Whether the tag survives a save and a read; shows "Invalid Tag!" if not.
  static bool IsWritableTag(const std::string& tag);
  // Appends the section and takes it over; false (the caller keeps it) for
  // an empty or taken tag. Shows nothing.
  bool AddSection(SectionFlyweight* section);
  // Takes the registered section with the tag of `section` out of the list
  // when nothing uses it, after unlinking its materials and surface; it stays
  // alive. A section in use shows "This section has been assigned to some
  // elements!" and stays; an unknown tag gives false silently.
  bool RemoveSection(SectionFlyweight* section);
  // Destroys every derived section (one with a parent) that nothing uses;
  // the others keep their order.
  void PurgeDerivedSections();
  // Gives `section` the tag `newTag`. False, with nothing changed, for an
  // empty tag or when another registered section has it.
  bool RenameSection(SectionFlyweight* section, const std::string& newTag);

  // An empty line, "% SECTION DATA %", then each section's lines followed by
  // an empty line: first the sections kept with a "GUI_Section" line, then
  // those kept as their "Section" line only (entered properties, fiber
  // sections), each in registry order, which is the order reading the file
  // gives them.
  void Write(std::ostream& os) const;

  // Empties the list; the sections stay alive until DestroyUnlisted.
  void Clear();
  // Destroys every owned section that is not in the list. Called by the
  // model reset after all registries were cleared, before the materials and
  // surfaces are destroyed.
  void DestroyUnlisted();

  // The registered sections in order.
  const std::vector<SectionFlyweight*>& Sections() const { return sections.Items(); }
  std::vector<std::string> GetSectionTags() const;
  int Count() const { return static_cast<int>(sections.size()); }
  bool IsEmpty() const { return sections.empty(); }
  bool IsRegistered(const SectionFlyweight* section) const { return sections.Contains(section); }

  // Modification factors that the section dialog gives the sections it
  // builds; eight entries in the order of the properties.
  std::vector<double> DefaultFactors;

 private:
  friend class SectionFlyweight;  // AddToFactory registers through Append

  SectionFlyweightFactory();
  // Appends `section` unless its tag is taken; the registration step of
  // SectionFlyweight::AddToFactory.
  bool Append(SectionFlyweight* section);

  SectionFlyweight* Current = nullptr;
  UnitControlCenter* Units;
  TagIndexedList<SectionFlyweight> sections;
  // Every section the registry accepted, listed or not.
  OwnedObjects<SectionFlyweight> owned;
};
