/*
 * Keeps a list of registered materials, looked up by tag, and beside it the owned set of materials
 * it accepted. AddMaterial goes through the material's AddToFactory and back into Append, which
 * fills both. RemoveMaterial and Clear touch the list alone, whereas PurgeUnusedMaterials and
 * DestroyUnlisted also destroy objects.
 */
#include "properties/MaterialFlyweightFactory.h"

#include <algorithm>

#include "model/UnitControlCenter.h"
#include "properties/WritableTag.h"

namespace {

const char* const kUndefined = "Undefined!";

}  // namespace

MaterialFlyweightFactory* MaterialFlyweightFactory::Instance() {
  static MaterialFlyweightFactory* instance = new MaterialFlyweightFactory();
  return instance;
}

// Materials carry units of the unit registry, which thus exists first.
MaterialFlyweightFactory::MaterialFlyweightFactory() : unitCenter(UnitControlCenter::Instance()) {}

bool MaterialFlyweightFactory::AddMaterial(MaterialFlyweight* material) {
  return material != nullptr && material->AddToFactory(this);
}

bool MaterialFlyweightFactory::Append(MaterialFlyweight* material) {
  // The tag is tested before anything is stored, so a refused material is not adopted and stays
  // with the caller.
  if (materials.Has(material->GetTag())) return false;
  materials.Append(material, material->GetTag());
  // A material that was removed and is added again is owned already.
  owned.Adopt(material);
  return true;
}

MaterialFlyweight* MaterialFlyweightFactory::GetMaterial(const std::string& tag) const {
  if (tag == kUndefined) return nullptr;
  return materials.First(tag);
}

bool MaterialFlyweightFactory::IsValidTag(const std::string& tag) const {
  return !tag.empty() && tag != kUndefined && !materials.Has(tag);
}

// The leading :: picks the free function; without it the member would call itself without end.
bool MaterialFlyweightFactory::IsWritableTag(const std::string& tag) { return ::IsWritableTag(tag); }

bool MaterialFlyweightFactory::RemoveMaterial(const MaterialFlyweight* material) {
  if (!material) return false;
  // The lookup goes by tag, not by pointer, so the material taken out may be a different object
  // from the argument.
  MaterialFlyweight* listed = materials.First(material->GetTag());
  if (!listed || listed->IsInUse()) return false;
  materials.Remove(listed, listed->GetTag());
  return true;
}

void MaterialFlyweightFactory::PurgeUnusedMaterials() {
  std::vector<MaterialFlyweight*> kept;
  std::unordered_set<const MaterialFlyweight*> purged;
  for (MaterialFlyweight* m : materials.Items()) {
    if (m->IsInUse())
      kept.push_back(m);
    else
      purged.insert(m);
  }
  if (purged.empty()) return;
  // The list is rebuilt from the survivors before the others are destroyed, so it holds no pointer
  // to a dead material.
  materials.Reset(kept, [](const MaterialFlyweight* m) { return m->GetTag(); });
  owned.DestroyIf([&purged](const MaterialFlyweight* m) { return purged.count(m) != 0; });
}

bool MaterialFlyweightFactory::RenameMaterial(MaterialFlyweight* material, const std::string& newTag) {
  if (!material) return false;
  if (material->tag == newTag) return true;
  // Uniqueness binds listed materials only: an unlisted one may take a tag that is already
  // registered.
  bool listed = materials.Contains(material);
  if (listed && materials.Has(newTag)) return false;
  // Copied before the assignment, because Rename needs the tag the material was listed under as
  // well as the new one.
  std::string oldTag = material->tag;
  material->tag = newTag;
  if (listed) materials.Rename(material, oldTag, newTag);
  return true;
}

void MaterialFlyweightFactory::Clear() { materials.Clear(); }

void MaterialFlyweightFactory::DestroyUnlisted() {
  owned.DestroyIf([this](const MaterialFlyweight* m) { return !materials.Contains(m); });
}

void MaterialFlyweightFactory::Write(std::ostream& os) const {
  os << "\n% MATERIAL DATA %\n";
  for (const MaterialFlyweight* m : materials.Items()) {
    m->Write(os);
    os << "\n";
  }
}

std::vector<std::string> MaterialFlyweightFactory::GetMaterialTags() const {
  std::vector<std::string> tags;
  tags.reserve(materials.size());
  for (const MaterialFlyweight* m : materials.Items()) tags.push_back(m->GetTag());
  return tags;
}
