#include "editing/ListDefinition.h"

#include "editing/DefinitionFields.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/WritableTag.h"

ListDefinition::ListDefinition(ListDefinitionKind kind) : kind(kind) { FillLists(); }

std::vector<std::string> ListDefinition::RegistryTags() const {
  switch (kind) {
    case ListDefinitionKind::ForceGroups:
      return ForceGpDB::Instance()->GetGroupNames();
    case ListDefinitionKind::EnergyGroups:
      return EnergyGpDB::Instance()->GetGroupNames();
    case ListDefinitionKind::Constraints:
      return ConstraintDB::Instance()->GetConstraintNames();
    case ListDefinitionKind::StaticLoadCases: {
      std::vector<std::string> names;
      for (const LoadCase* c : LoadCaseFactory::Instance()->GetLoadCases())
        if (!c->IsAreaLoadCase()) names.push_back(c->Name());
      return names;
    }
  }
  return {};
}

void ListDefinition::FillLists() { tags = RegistryTags(); }

const std::string& ListDefinition::TagChanged(const std::string& text) {
  tagText = DropTagBlanks(text);
  return tagText;
}

void ListDefinition::PickListEntry(int index) {
  if (index >= 0 && index < static_cast<int>(tags.size())) tagText = tags[index];
}

bool ListDefinition::Refused(const std::string& text) const {
  if (text.empty()) return true;
  return kind != ListDefinitionKind::StaticLoadCases && text == "0";
}

bool ListDefinition::Add() {
  if (Refused(tagText)) return false;
  const std::string tag = tagText;
  // A load case may be called "0" (project files carry such a case); every
  // other tag must survive the project file.
  const bool writable = (kind == ListDefinitionKind::StaticLoadCases && tag == "0") || IsWritableTag(tag);
  if (writable) {
    switch (kind) {
      case ListDefinitionKind::ForceGroups:
        ForceGpDB::Instance()->AddGroup(tag);
        break;
      case ListDefinitionKind::EnergyGroups:
        EnergyGpDB::Instance()->AddGroup(tag);
        break;
      case ListDefinitionKind::Constraints:
        ConstraintDB::Instance()->CreateConstraint(tag);
        break;
      case ListDefinitionKind::StaticLoadCases:
        LoadCaseFactory::Instance()->AddLoadCase(tag);
        break;
    }
  }
  tagText.clear();
  FillLists();
  return true;
}

bool ListDefinition::Delete() {
  if (Refused(tagText)) return false;
  const std::string tag = tagText;
  switch (kind) {
    case ListDefinitionKind::ForceGroups:
      ForceGpDB::Instance()->RemoveGroup(tag);
      break;
    case ListDefinitionKind::EnergyGroups:
      EnergyGpDB::Instance()->RemoveGroup(tag);
      break;
    case ListDefinitionKind::Constraints:
      ConstraintDB::Instance()->DeleteConstraint(tag);
      break;
    case ListDefinitionKind::StaticLoadCases:
      LoadCaseFactory::Instance()->RemoveLoadCase(tag);
      break;
  }
  tagText.clear();
  FillLists();
  return true;
}

Constraint* ListDefinition::EditTarget() const {
  if (kind != ListDefinitionKind::Constraints) return nullptr;
  // Only a registered constraint is edited; looking a name up never makes one.
  Constraint* c = ConstraintDB::Instance()->GetRegistered(tagText);
  if (!c || c->MemberCount() < 2) return nullptr;
  return c;
}

void ListDefinition::Finish() {
  if (kind == ListDefinitionKind::Constraints) ConstraintDB::Instance()->UpdateVisibleConstraints();
}
