#include "properties/VelocityDepPropertiesFactory.h"

#include "properties/WritableTag.h"
#include "util/UserPort.h"

VelocityDepPropertiesFactory* VelocityDepPropertiesFactory::Instance() {
  static VelocityDepPropertiesFactory* instance = new VelocityDepPropertiesFactory();
  return instance;
}

bool VelocityDepPropertiesFactory::IsWritableTag(const std::string& tag) { return ::IsWritableTag(tag); }

bool VelocityDepPropertiesFactory::IsValidTag(const std::string& tag) const {
  if (tag.empty() || tag == "Undefined!") {
    UserPort::Current().Notify("Invalid Tag!");
    return false;
  }
  return !properties.Has(tag);
}

bool VelocityDepPropertiesFactory::AddProperties(VelocityDepProperties* p) {
  if (!p || properties.Contains(p)) return false;
  if (ownedSet.insert(p).second) owned.emplace_back(p);
  properties.Append(p, p->GetTag());
  return true;
}

VelocityDepProperties* VelocityDepPropertiesFactory::GetProperties(const std::string& tag) const {
  return properties.First(tag);
}

bool VelocityDepPropertiesFactory::RemoveProperties(VelocityDepProperties* p) {
  if (!p) return false;
  VelocityDepProperties* listed = properties.First(p->GetTag());
  if (!listed) return false;
  if (listed->IsInUse()) {
    UserPort::Current().Notify("This properties has been assigned to some elements!");
    return false;
  }
  listed->RemoveSection();
  properties.Remove(listed, listed->GetTag());
  return true;
}

bool VelocityDepPropertiesFactory::RenameProperties(VelocityDepProperties* p, const std::string& newTag) {
  if (!p) return false;
  if (newTag == p->tag) return true;
  if (properties.Has(newTag)) return false;  // another listed set holds it
  properties.Rename(p, p->tag, newTag);
  p->tag = newTag;
  return true;
}

void VelocityDepPropertiesFactory::Clear() { properties.Clear(); }

void VelocityDepPropertiesFactory::DestroyUnlisted() {
  std::erase_if(owned, [this](const std::unique_ptr<VelocityDepProperties>& p) {
    if (properties.Contains(p.get())) return false;
    ownedSet.erase(p.get());
    return true;
  });
}

void VelocityDepPropertiesFactory::Write(std::ostream& os) const {
  for (const VelocityDepProperties* p : properties.Items()) p->Write(os);
}

std::vector<std::string> VelocityDepPropertiesFactory::GetTags() const {
  std::vector<std::string> tags;
  tags.reserve(properties.size());
  for (const VelocityDepProperties* p : properties.Items()) tags.push_back(p->GetTag());
  return tags;
}
