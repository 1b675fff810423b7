#include "properties/SectionFlyweightFactory.h"

#include <algorithm>

#include "model/UnitControlCenter.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/BCSectionThirdFlyweight.h"
#include "properties/FiberSectionFlyweight.h"
#include "properties/WritableTag.h"
#include "util/UserPort.h"

namespace {

const char* const kUndefined = "Undefined!";
const char* const kNoParent = "GUI_PARENT_SECTION_NONE";

std::string TagOf(const SectionFlyweight* s) { return s->GetTag(); }

// Sections that the project reader builds from their "Section" line, in its
// second pass after every section of a "GUI_Section" line: the kinds with
// entered properties (kept as their solver line only). A fiber section is
// written as its rectangle's "GUI_Section" line and read back from it in
// the first pass, so it is written among the others of that pass.
bool ReadFromSolverLine(const SectionFlyweight* s) {
  return dynamic_cast<const BCSectionFlyweight*>(s) || dynamic_cast<const BCSectionSecondFlyweight*>(s) ||
         dynamic_cast<const BCSectionThirdFlyweight*>(s);
}

}  // namespace

SectionFlyweightFactory* SectionFlyweightFactory::Instance() {
  static SectionFlyweightFactory* instance = new SectionFlyweightFactory();
  return instance;
}

SectionFlyweightFactory::SectionFlyweightFactory()
    : DefaultFactors(SectionProperty::Count, 1.0), Units(UnitControlCenter::Instance()) {}

SectionFlyweight* SectionFlyweightFactory::GetSection(const std::string& tag) {
  Current = nullptr;
  Current = sections.First(tag);
  return Current;
}

bool SectionFlyweightFactory::IsValidTag(const std::string& tag) const {
  if (tag.empty() || tag == kUndefined) {
    UserPort::Current().Notify("Invalid Tag!");
    return false;
  }
  return !sections.Has(tag);
}

bool SectionFlyweightFactory::IsWritableTag(const std::string& tag) { return ::IsWritableTag(tag); }

bool SectionFlyweightFactory::AddSection(SectionFlyweight* section) {
  return section != nullptr && section->AddToFactory(this);
}

bool SectionFlyweightFactory::Append(SectionFlyweight* section) {
  if (sections.Has(section->GetTag())) return false;
  sections.Append(section, section->GetTag());
  // A section that was removed and is added again is owned already.
  owned.Adopt(section);
  return true;
}

bool SectionFlyweightFactory::RemoveSection(SectionFlyweight* section) {
  if (!section) return false;
  // Tags are unique in the list, so at most one section matches.
  SectionFlyweight* listed = sections.First(section->GetTag());
  if (!listed) return false;
  if (listed->IsInUse()) {
    UserPort::Current().Notify("This section has been assigned to some elements!");
    return false;
  }
  listed->DetachAll();
  sections.Remove(listed, listed->GetTag());
  return true;
}

void SectionFlyweightFactory::PurgeDerivedSections() {
  std::vector<SectionFlyweight*> kept;
  std::unordered_set<const SectionFlyweight*> purged;
  for (SectionFlyweight* s : sections.Items()) {
    if (s->ParentSection == kNoParent || s->IsInUse()) {
      kept.push_back(s);
    } else {
      s->DetachAll();
      purged.insert(s);
    }
  }
  if (purged.empty()) return;
  sections.Reset(kept, TagOf);
  if (purged.count(Current)) Current = nullptr;
  owned.DestroyIf([&purged](const SectionFlyweight* s) { return purged.count(s) != 0; });
}

bool SectionFlyweightFactory::RenameSection(SectionFlyweight* section, const std::string& newTag) {
  if (!section || newTag.empty()) return false;
  if (section->Tag == newTag) return true;
  bool listed = sections.Contains(section);
  if (listed && sections.Has(newTag)) return false;
  std::string oldTag = section->Tag;
  section->Tag = newTag;
  if (listed) sections.Rename(section, oldTag, newTag);
  return true;
}

void SectionFlyweightFactory::Write(std::ostream& os) const {
  os << "\n% SECTION DATA %\n";
  // The sections read back from their "GUI_Section" line come first, then
  // those read back from their "Section" line, each group in registry order:
  // reading the file registers them in exactly this order, so a saved file
  // read and saved again is the same file.
  for (const bool solverLine : {false, true})
    for (const SectionFlyweight* s : sections.Items()) {
      if (ReadFromSolverLine(s) != solverLine) continue;
      s->Write(os);
      os << "\n";
    }
}

void SectionFlyweightFactory::Clear() { sections.Clear(); }

void SectionFlyweightFactory::DestroyUnlisted() {
  owned.DestroyIf([this](const SectionFlyweight* s) {
    if (sections.Contains(s)) return false;
    if (Current == s) Current = nullptr;
    return true;
  });
}

std::vector<std::string> SectionFlyweightFactory::GetSectionTags() const {
  std::vector<std::string> tags;
  tags.reserve(sections.size());
  for (const SectionFlyweight* s : sections.Items()) tags.push_back(s->GetTag());
  return tags;
}
