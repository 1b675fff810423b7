#include "properties/PanelElementPropertiesFactory.h"

#include "properties/WritableTag.h"
#include "util/UserPort.h"

PanelElementPropertiesFactory* PanelElementPropertiesFactory::Instance() {
  static PanelElementPropertiesFactory* instance = new PanelElementPropertiesFactory();
  return instance;
}

bool PanelElementPropertiesFactory::IsWritableTag(const std::string& tag) { return ::IsWritableTag(tag); }

bool PanelElementPropertiesFactory::IsValidTag(const std::string& tag) const {
  if (tag.empty() || tag == "Undefined!") {
    UserPort::Current().Notify("Invalid Tag!");
    return false;
  }
  return !properties.Has(tag);
}

bool PanelElementPropertiesFactory::AddProperties(PanelElementProperties* p) {
  if (!p || properties.Contains(p)) return false;
  if (ownedSet.insert(p).second) owned.emplace_back(p);
  properties.Append(p, p->GetTag());
  return true;
}

PanelElementProperties* PanelElementPropertiesFactory::GetProperties(const std::string& tag) const {
  return properties.First(tag);
}

bool PanelElementPropertiesFactory::RemoveProperties(PanelElementProperties* p) {
  if (!p) return false;
  PanelElementProperties* listed = properties.First(p->GetTag());
  if (!listed) return false;
  if (listed->IsInUse()) {
    UserPort::Current().Notify("This properties has been assigned to some elements!");
    return false;
  }
  listed->ReleaseMaterial();
  properties.Remove(listed, listed->GetTag());
  return true;
}

bool PanelElementPropertiesFactory::RenameProperties(PanelElementProperties* p, const std::string& newTag) {
  if (!p) return false;
  if (newTag == p->tag) return true;
  if (properties.Has(newTag)) return false;  // another listed set holds it
  properties.Rename(p, p->tag, newTag);
  p->tag = newTag;
  return true;
}

void PanelElementPropertiesFactory::Clear() { properties.Clear(); }

void PanelElementPropertiesFactory::DestroyUnlisted() {
  std::erase_if(owned, [this](const std::unique_ptr<PanelElementProperties>& p) {
    if (properties.Contains(p.get())) return false;
    ownedSet.erase(p.get());
    return true;
  });
}

void PanelElementPropertiesFactory::Write(std::ostream& os) const {
  for (const PanelElementProperties* p : properties.Items()) p->Write(os);
}

std::vector<std::string> PanelElementPropertiesFactory::GetTags() const {
  std::vector<std::string> tags;
  tags.reserve(properties.size());
  for (const PanelElementProperties* p : properties.Items()) tags.push_back(p->GetTag());
  return tags;
}
