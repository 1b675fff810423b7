#include "editing/PEPDefinition.h"

#include <memory>

#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "util/UserPort.h"

namespace {
constexpr const char* kNotSelected = "Panel properties must be selected!";
}

PEPDefinition::PEPDefinition() {
  materialTags = MaterialFlyweightFactory::Instance()->GetMaterialTags();
  thickness.SetText("0");
  FillPropertyList();
}

void PEPDefinition::FillPropertyList() {
  listTags = PanelElementPropertiesFactory::Instance()->GetTags();
  ++listVersion;
}

PanelElementProperties* PEPDefinition::Chosen() const {
  // A removed set stays alive until the model reset: it counts as none.
  if (chosen && PanelElementPropertiesFactory::Instance()->GetProperties(chosen->GetTag()) == chosen) return chosen;
  return nullptr;
}

const std::string& PEPDefinition::TagChanged(const std::string& text) {
  tagText = DropTagBlanks(text);
  return tagText;
}

void PEPDefinition::ListChanged(const std::string& text, Action current) {
  listText = text;
  const PanelElementPropertiesFactory* registry = PanelElementPropertiesFactory::Instance();
  chosen = registry->GetProperties(text);
  if (!chosen) return;
  tagText = chosen->GetTag();
  materialText = chosen->GetMaterial() ? chosen->GetMaterial()->GetTag() : std::string();
  thickness.Show(chosen->thickness);
  color = chosen->color;
  if (current == Action::AddCopy)
    tagText = CopyTag(chosen->GetTag(), [registry](const std::string& t) { return registry->IsValidTag(t); });
}

void PEPDefinition::Ok(Action action) {
  UserPort& user = UserPort::Current();
  switch (action) {
    case Action::AddNew:
      if (user.Confirm("Add New Panel Properties", kPleaseNote)) AddNew();
      break;
    case Action::AddCopy:
      if (!Chosen()) {
        user.Notify(kNotSelected);
        return;
      }
      if (user.Confirm("Add Copy of Panel Properties", kPleaseNote)) AddNew();
      break;
    case Action::Edit:
      Edit();
      break;
    case Action::Delete: {
      chosen = nullptr;
      PanelElementProperties* set =
          listText.empty() ? nullptr : PanelElementPropertiesFactory::Instance()->GetProperties(listText);
      if (!set) return;
      chosen = set;
      if (user.Confirm("Delete " + set->GetTag() + "?", kPleaseNote) &&
          PanelElementPropertiesFactory::Instance()->RemoveProperties(set))
        chosen = nullptr;
      break;
    }
  }
  listText.clear();
  FillPropertyList();
}

bool PEPDefinition::AddNew() {
  PanelElementPropertiesFactory* registry = PanelElementPropertiesFactory::Instance();
  if (tagText.empty()) {
    UserPort::Current().Notify("A Tag must be entered!");
    return false;
  }
  if (!registry->IsValidTag(tagText)) {
    UserPort::Current().Notify("Duplicate Tag!");
    return false;
  }
  if (!PanelElementPropertiesFactory::IsWritableTag(tagText)) return false;
  float t = 0;
  if (!thickness.Read(t)) {
    UserPort::Current().Notify("Please define the properties completely!");
    return false;
  }
  auto set = std::make_unique<PanelElementProperties>(tagText);
  if (MaterialFlyweight* m = MaterialFlyweightFactory::Instance()->GetMaterial(materialText)) set->SetMaterial(m);
  set->thickness = t;
  set->color = color;
  if (!registry->AddProperties(set.get())) return false;
  chosen = set.release();
  listText = tagText;
  listTags.push_back(tagText);
  return true;
}

void PEPDefinition::Edit() {
  PanelElementPropertiesFactory* registry = PanelElementPropertiesFactory::Instance();
  if (tagText.empty()) {
    UserPort::Current().Notify("A Section Tag must be entered!");
    return;
  }
  PanelElementProperties* set = Chosen();
  if (!set) {
    UserPort::Current().Notify(kNotSelected);
    return;
  }
  if (tagText != set->GetTag()) {
    if (!registry->IsValidTag(tagText)) {
      UserPort::Current().Notify("Duplicate Section Tag!");
      return;
    }
    if (!PanelElementPropertiesFactory::IsWritableTag(tagText)) return;
  }
  float t = 0;
  if (!thickness.Read(t)) {
    UserPort::Current().Notify("Please define the properties completely!");
    return;
  }
  registry->RenameProperties(set, tagText);
  set->SetMaterial(MaterialFlyweightFactory::Instance()->GetMaterial(materialText));
  set->thickness = t;
  set->color = color;
}
