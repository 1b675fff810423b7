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

namespace {

// Add and delete of one registry by name.
struct RegistryCalls {
  void (*add)(const std::string& tag);
  void (*remove)(const std::string& tag);
};

RegistryCalls CallsOf(ListDefinitionKind kind) {
  switch (kind) {
    case ListDefinitionKind::ForceGroups:
      return {[](const std::string& t) { ForceGpDB::Instance()->AddGroup(t); },
              [](const std::string& t) { ForceGpDB::Instance()->RemoveGroup(t); }};
    case ListDefinitionKind::EnergyGroups:
      return {[](const std::string& t) { EnergyGpDB::Instance()->AddGroup(t); },
              [](const std::string& t) { EnergyGpDB::Instance()->RemoveGroup(t); }};
    case ListDefinitionKind::Constraints:
      return {[](const std::string& t) { ConstraintDB::Instance()->CreateConstraint(t); },
              [](const std::string& t) { ConstraintDB::Instance()->DeleteConstraint(t); }};
    case ListDefinitionKind::StaticLoadCases:
      break;
  }
  return {[](const std::string& t) { LoadCaseFactory::Instance()->AddLoadCase(t); },
          [](const std::string& t) { LoadCaseFactory::Instance()->RemoveLoadCase(t); }};
}

}  // namespace

bool ListDefinition::Add() {
  if (Refused(tagText)) return false;
  const std::string tag = tagText;
  // A load case may be called "0" (project files carry such a case); every
  // other tag must survive the project file.
  const bool writable = (kind == ListDefinitionKind::StaticLoadCases && tag == "0") || IsWritableTag(tag);
  if (writable) CallsOf(kind).add(tag);
  tagText.clear();
  FillLists();
  return true;
}

bool ListDefinition::Delete() {
  if (Refused(tagText)) return false;
  const std::string tag = tagText;
  CallsOf(kind).remove(tag);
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
