#include "editing/ListDefinition.h"

#include <set>
#include <unordered_set>

#include "editing/DefinitionFields.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/AREA.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "properties/AnalysisCommand.h"
#include "properties/AnalysisFactory.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/WritableTag.h"
#include "util/ShortText.h"
#include "util/UserPort.h"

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

// True when the registry of `kind` holds an entry named `tag`.
bool Registered(ListDefinitionKind kind, const std::string& tag) {
  switch (kind) {
    case ListDefinitionKind::ForceGroups:
      return ForceGpDB::Instance()->FindGroup(tag) != nullptr;
    case ListDefinitionKind::EnergyGroups:
      return EnergyGpDB::Instance()->FindGroup(tag) != nullptr;
    case ListDefinitionKind::Constraints:
      return ConstraintDB::Instance()->GetRegistered(tag) != nullptr;
    case ListDefinitionKind::StaticLoadCases:
      return LoadCaseFactory::Instance()->HasLoadCase(tag);
  }
  return false;
}

// "N1, N2, N3, N4, N5, and 7 more": the names of `objects`, each once, at
// most five in the box and every one in its details.
template <class Objects, class NameOf>
ListedText FewNames(const Objects& objects, NameOf nameOf) {
  constexpr std::size_t kNamed = 5;
  constexpr ListStyle kInSentence{"", ", ", ", ", ", and "};
  std::vector<std::string> names;
  std::unordered_set<const void*> seen;
  for (const auto* object : objects)
    if (seen.insert(object).second) names.push_back(nameOf(object));
  return ListedText().AddNames(names, kNamed, kInSentence);
}

// What uses the load case `name`: "nodal loads on N1, N2; element loads on
// E3; the analysis G" (loads of the case, and the analyses that combine
// it); empty when nothing does.
ListedText LoadCaseUses(const std::string& name) {
  ListedText text;
  auto use = [&text](const char* what, const ListedText& names) {
    if (!text.Empty()) text += "; ";
    text += what;
    text += names;
  };
  if (const LoadCase* c = LoadCaseFactory::Instance()->FindLoadCase(name)) {
    if (!c->Nodes().empty()) use("nodal loads on ", FewNames(c->Nodes(), [](const Node* n) { return n->Name(); }));
    if (!c->LineElements().empty())
      use("element loads on ", FewNames(c->LineElements(), [](const LineElement* e) { return e->Name(); }));
    if (!c->Areas().empty()) use("area loads on ", FewNames(c->Areas(), [](const AREA* a) { return a->name; }));
  }
  std::vector<const AnalysisCommand*> analyses;
  for (const AnalysisCommand* a : AnalysisFactory::Instance()->Queue())
    if (a->caseFactors.count(name)) analyses.push_back(a);
  if (!analyses.empty())
    use(analyses.size() == 1 ? "the analysis " : "the analyses ",
        FewNames(analyses, [](const AnalysisCommand* a) { return a->Tag(); }));
  return text;
}

}  // namespace

bool ListDefinition::Add() {
  if (Refused(tagText)) return false;
  const std::string tag = tagText;
  // The force group registry says so itself; the others add nothing
  // silently, so the dialog says it for them.
  if (kind != ListDefinitionKind::ForceGroups && Registered(kind, tag)) UserPort::Current().Notify("Duplication");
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
  // A constraint with member nodes, and a load case that loads or analyses
  // use, stay; the user is told why and the tag stays in the box.
  if (kind == ListDefinitionKind::Constraints) {
    const Constraint* c = ConstraintDB::Instance()->GetRegistered(tag);
    if (!c) {
      UserPort::Current().Notify("Nothing was deleted: no constraint is named " + tag + ".");
      return false;
    }
    if (c->HasMembers()) {
      ListedText notice("The constraint " + tag + " was not deleted because it has member nodes: ");
      notice += FewNames(c->Members(), [](const Node* n) { return n->Name(); });
      notice += ".";
      notice.Notify();
      return false;
    }
  }
  if (kind == ListDefinitionKind::StaticLoadCases) {
    const ListedText uses = LoadCaseUses(tag);
    if (!uses.Empty()) {
      ListedText notice("The load case " + tag + " was not deleted because it is in use: ");
      notice += uses;
      notice += ".";
      notice.Notify();
      return false;
    }
  }
  CallsOf(kind).remove(tag);
  tagText.clear();
  FillLists();
  return true;
}

Constraint* ListDefinition::EditTarget() const {
  if (kind != ListDefinitionKind::Constraints) return nullptr;
  // Only a registered constraint is edited; looking a name up never makes one.
  UserPort& user = UserPort::Current();
  if (tagText.empty()) {
    user.Notify("No constraint was edited: type or pick the name of the constraint to edit first.");
    return nullptr;
  }
  Constraint* c = ConstraintDB::Instance()->GetRegistered(tagText);
  if (!c) {
    user.Notify("No constraint was edited: no constraint is named " + tagText + ".");
    return nullptr;
  }
  // Its membership is edited among two or more member nodes.
  if (const int members = c->MemberCount(); members < 2) {
    user.Notify("No constraint was edited: the constraint " + tagText + " has " +
                (members == 0 ? std::string("no member nodes") : std::string("1 member node")) +
                ", and its membership is edited from two member nodes on.");
    return nullptr;
  }
  return c;
}

void ListDefinition::Finish() {
  if (kind == ListDefinitionKind::Constraints) ConstraintDB::Instance()->UpdateVisibleConstraints();
}
