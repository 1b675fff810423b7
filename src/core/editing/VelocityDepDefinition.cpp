/*
 * Carries a damper property set between its stored form and the dialog's boxes. ShowFields turns
 * the set's codes into box and radio indices and fills the number fields those codes use. On the
 * way back, ReadFields parses the chosen fields into readNumbers and readSection, and StoreFields
 * copies them into the set. StoreFields does no checking, so ReadFields must have succeeded first,
 * with the same radio choices.
 */
#include "editing/VelocityDepDefinition.h"

#include <vector>

#include "properties/SectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"

namespace {
// Sets are compared with these codes and given them, so the spelling matters: a stored code that
// no longer matched would send ShowFields into its else branch.
constexpr const char* kKelvinModel = "KELVIN_MODEL";
constexpr const char* kMaxwellModel = "MAXWELL_MODEL";
constexpr const char* kBySectionCode = "DEFINED_By_SECTION";
constexpr const char* kByStiffnessCode = "DEFINED_By_STIFFNESS";
constexpr const char* kByDamperCode = "DEFINED_By_DAMPER";
constexpr const char* kByBilinearCode = "DEFINED_By_BILINEAR_DAMPER";
// The names of the number fields as the dialog labels them.
constexpr const char* kFieldLabels[VelocityDepDefinition::kFieldCount] = {"Stiffness", "C",  "η",
                                                                          "Fr",        "C1", "C2"};
}  // namespace

VelocityDepDefinition::VelocityDepDefinition()
    : PropertySetDefinition({"Add New Damper Properties", "Add Copy of Damper Properties",
                             "damper properties must be selected!", "A Tag must be entered!", "Duplicate Tag!", true}),
      sectionTags(SectionFlyweightFactory::Instance()->GetSectionTags()) {
  color = {0.5f, 1.0f, 0.5f};
}

void VelocityDepDefinition::ListChanged(const std::string& text, Action current) {
  // ShowFields is not told the action, so this flag tells it that a copy is being shown. It is
  // cleared afterwards so that a later showing does not count as a copy.
  copying = current == Action::AddCopy;
  PropertySetDefinition::ListChanged(text, current);
  copying = false;
}

void VelocityDepDefinition::NotFound(const std::string& text) {
  // An emptied List is no name to report.
  if (!text.empty()) UserPort::Current().Notify(text);
}

void VelocityDepDefinition::ShowFields(const VelocityDepProperties& set) {
  // Any code other than the one tested for shows as the second choice, here and for the spring and
  // damper below.
  modelIndex = set.model == kKelvinModel ? kKelvin : kMaxwell;
  if (set.springDefinition == kBySectionCode) {
    springIndex = kBySection;
    // A set without a section leaves the box's earlier text standing.
    if (!copying && set.GetSection()) sectionText = set.GetSection()->GetTag();
  } else {
    springIndex = kByStiffness;
    fields[kStiffness].Show(set.stiffness);
  }
  if (set.damperDefinition == kByDamperCode) {
    dampingIndex = kByDamper;
    fields[kC].Show(set.coefficient);
    fields[kEta].Show(set.exponent);
  } else {
    dampingIndex = kByBilinearDamper;
    fields[kFr].Show(set.Fr);
    fields[kC1].Show(set.C1);
    fields[kC2].Show(set.C2);
  }
}

std::string VelocityDepDefinition::ReadFields(const VelocityDepProperties* /*set*/) {
  std::vector<int> read;
  if (springIndex == kByStiffness) read.push_back(kStiffness);
  if (dampingIndex == kByDamper)
    read.insert(read.end(), {kC, kEta});
  else
    read.insert(read.end(), {kFr, kC1, kC2});
  // The first field that does not convert ends the reading with its refusal. With a section spring
  // and a plain damper only C and η are read, so bad text in a field not chosen does no harm.
  for (int f : read)
    if (!fields[f].Read(readNumbers[f])) return fields[f].Refusal(kFieldLabels[f], FieldKind::Single);
  // Cleared first, so that a section found by an earlier reading cannot be stored by this one.
  readSection = nullptr;
  if (springIndex == kBySection) {
    readSection = SectionFlyweightFactory::Instance()->GetSection(sectionText);
    if (!readSection) UserPort::Current().Notify("Undefined Section!");
  }
  return {};
}

std::unique_ptr<VelocityDepProperties> VelocityDepDefinition::MakeSet(const std::string& tag) const {
  // Only the tag and the codes are given here; the numbers and the section come from StoreFields.
  return std::make_unique<VelocityDepProperties>(
      tag, modelIndex == kKelvin ? kKelvinModel : kMaxwellModel,
      springIndex == kBySection ? kBySectionCode : kByStiffnessCode,
      dampingIndex == kByDamper ? kByDamperCode : kByBilinearCode);
}

void VelocityDepDefinition::StoreFields(VelocityDepProperties& set) const {
  set.model = modelIndex == kKelvin ? kKelvinModel : kMaxwellModel;
  if (springIndex == kBySection) {
    set.springDefinition = kBySectionCode;
    // A section that names none keeps an edited set's old link.
    if (readSection) set.SetSection(readSection);
  } else {
    set.springDefinition = kByStiffnessCode;
    // A spring given by stiffness holds no section, so an earlier link is dropped.
    set.RemoveSection();
    set.stiffness = readNumbers[kStiffness];
  }
  // Only the chosen law's numbers are written: a set switched to the bilinear damper keeps its old
  // coefficient and exponent.
  if (dampingIndex == kByDamper) {
    set.damperDefinition = kByDamperCode;
    set.coefficient = readNumbers[kC];
    set.exponent = readNumbers[kEta];
  } else {
    set.damperDefinition = kByBilinearCode;
    set.Fr = readNumbers[kFr];
    set.C1 = readNumbers[kC1];
    set.C2 = readNumbers[kC2];
  }
}
