#include "properties/JointElementPropertiesFactory.h"

#include "properties/WritableTag.h"
#include "util/UserPort.h"

JointElementPropertiesFactory* JointElementPropertiesFactory::Instance() {
  static JointElementPropertiesFactory* instance = new JointElementPropertiesFactory();
  return instance;
}

bool JointElementPropertiesFactory::IsWritableTag(const std::string& tag) { return ::IsWritableTag(tag); }

bool JointElementPropertiesFactory::IsValidTag(const std::string& tag) const {
  if (tag.empty() || tag == "Undefined!") {
    UserPort::Current().Notify("Invalid Tag!");
    return false;
  }
  return !properties.Has(tag);
}

bool JointElementPropertiesFactory::AddProperties(JointElementProperties* p) {
  if (!p || properties.Contains(p)) return false;
  if (ownedSet.insert(p).second) owned.emplace_back(p);
  properties.Append(p, p->GetTag());
  return true;
}

JointElementProperties* JointElementPropertiesFactory::GetProperties(const std::string& tag) const {
  return properties.First(tag);
}

bool JointElementPropertiesFactory::RemoveProperties(JointElementProperties* p) {
  if (!p) return false;
  JointElementProperties* listed = properties.First(p->GetTag());
  if (!listed) return false;
  if (listed->IsInUse()) {
    UserPort::Current().Notify("This properties has been assigned to some elements!");
    return false;
  }
  listed->ReleaseMaterials();
  properties.Remove(listed, listed->GetTag());
  return true;
}

bool JointElementPropertiesFactory::RenameProperties(JointElementProperties* p, const std::string& newTag) {
  if (!p) return false;
  if (newTag == p->tag) return true;
  if (properties.Has(newTag)) return false;  // another listed set holds it
  properties.Rename(p, p->tag, newTag);
  p->tag = newTag;
  return true;
}

void JointElementPropertiesFactory::Clear() { properties.Clear(); }

void JointElementPropertiesFactory::DestroyUnlisted() {
  std::erase_if(owned, [this](const std::unique_ptr<JointElementProperties>& p) {
    if (properties.Contains(p.get())) return false;
    ownedSet.erase(p.get());
    return true;
  });
}

void JointElementPropertiesFactory::Write(std::ostream& os) const {
  for (const JointElementProperties* p : properties.Items()) p->Write(os);
}

std::vector<std::string> JointElementPropertiesFactory::GetTags() const {
  std::vector<std::string> tags;
  tags.reserve(properties.size());
  for (const JointElementProperties* p : properties.Items()) tags.push_back(p->GetTag());
  return tags;
}
