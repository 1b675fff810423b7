#include "properties/REZFactory.h"

#include <vector>

#include "model/LineElement.h"
#include "properties/WritableTag.h"
#include "util/UserPort.h"

REZFactory* REZFactory::Instance() {
  static REZFactory* instance = new REZFactory();
  return instance;
}

bool REZFactory::IsValidTag(const std::string& tag) const {
  if (tag.empty() || tag == "Undefined!") {
    UserPort::Current().Notify("Invalid Tag!");
    return false;
  }
  if (zones.Has(tag)) {
    UserPort::Current().Notify("Duplicate Tag!");
    return false;
  }
  return true;
}

bool REZFactory::AddREZ(REZ* zone) {
  if (!zone) return false;
  if (zones.Has(zone->GetTag())) {
    UserPort::Current().Notify("duplicate!");
    return false;
  }
  zones.Append(zone, zone->GetTag());
  // A zone removed earlier and added again is owned already.
  owned.Adopt(zone);
  // Elements that kept this tag without a definition now have one.
  if (!namingNothing.empty()) {
    auto found = namingNothing.find(zone->GetTag());
    if (found != namingNothing.end()) {
      std::vector<LineElement*> holders;
      for (LineElement* element : found->second->Elements()) holders.push_back(element);
      for (LineElement* element : holders) element->SetREZ(zone);
    }
  }
  return true;
}

REZ* REZFactory::ZoneNamingNothing(const std::string& tag) {
  auto [it, inserted] = namingNothing.emplace(tag, nullptr);
  if (inserted) {
    auto* zone = new REZ(tag, {}, {});
    zone->namesNothing = true;
    owned.Adopt(zone);
    it->second = zone;
  }
  return it->second;
}

REZ* REZFactory::GetREZ(const std::string& tag) const { return zones.First(tag); }

bool REZFactory::RemoveREZ(REZ* zone) {
  if (!zone) return false;
  // The entry is found by tag; the given object itself when it is listed.
  REZ* listed = zones.Contains(zone) ? zone : zones.First(zone->GetTag());
  if (!listed) return false;
  if (listed->IsInUse()) {
    UserPort::Current().Notify("It has observers!");
    return false;
  }
  zones.Remove(listed, listed->GetTag());
  return true;
}

void REZFactory::PurgeUnused() {
  // Purged zones stay alive, as removed ones do, until the model reset: a
  // dialog may still hold one as its current zone.
  zones.RemoveIf([](const REZ* zone) { return !zone->IsInUse(); },
                 [](const REZ* zone) -> const std::string& { return zone->GetTag(); },
                 [](const REZ* zone) { __builtin_prefetch(&zone->elements); });
}

void REZFactory::RenameREZ(REZ* zone, const std::string& newTag) {
  if (!zone) return;
  zones.Rename(zone, zone->tag, newTag);
  zone->tag = newTag;
}

void REZFactory::Clear() {
  zones.Clear();
  // They stay alive, as the unlisted zones do, until DestroyUnlisted.
  namingNothing.clear();
}

void REZFactory::DestroyUnlisted() {
  owned.DestroyIf([this](const REZ* zone) { return !zones.Contains(zone); });
}

void REZFactory::Write(std::ostream& os) const {
  for (const REZ* zone : zones.Items()) zone->Write(os);
}

bool REZFactory::IsWritableTag(const std::string& tag) { return ::IsWritableTag(tag); }

std::vector<std::string> REZFactory::GetZoneTags() const {
  std::vector<std::string> tags;
  const std::vector<REZ*>& items = zones.Items();
  tags.reserve(items.size());
  // Zones lie apart in memory: ask for the tags of a few zones ahead.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i + kAhead < items.size()) __builtin_prefetch(&items[i + kAhead]->tag);
    tags.push_back(items[i]->tag);
  }
  return tags;
}
