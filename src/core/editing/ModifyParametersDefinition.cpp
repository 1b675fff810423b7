#include "editing/ModifyParametersDefinition.h"

#include <vector>

#include "properties/SectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

const std::array<const char*, ModifyParametersDefinition::kCount> ModifyParametersDefinition::kLabels = {
    "Area", "Iz", "Iy", "J", "Sz", "Sy", "Avy", "Avz"};

namespace {

// Property and factor lists are meant to hold eight entries; a shorter one
// is padded (properties with 0, factors with 1, no modification) so that
// every row has a value.
std::vector<double>& EightValues(std::vector<double>& list, double fill) {
  if (list.size() < ModifyParametersDefinition::kCount) list.resize(ModifyParametersDefinition::kCount, fill);
  return list;
}
std::vector<double>& EightFactors(std::vector<double>& list) { return EightValues(list, 1.0); }

}  // namespace

void ModifyParametersDefinition::SetSection(SectionFlyweight* newSection) {
  section = newSection;
  ShowParameters();
}

void ModifyParametersDefinition::ShowParameters() {
  if (section) {
    const std::vector<double>& values = EightFactors(section->Factors);
    EightValues(section->Properties, 0.0);
    for (int k = 0; k < kCount; ++k) {
      properties[k].Show(section->Properties[k]);
      factors[k].Show(values[k]);
    }
    return;
  }
  const std::vector<double>& values = EightFactors(SectionFlyweightFactory::Instance()->DefaultFactors);
  for (int k = 0; k < kCount; ++k) {
    properties[k] = NumberField();
    factors[k].Show(values[k]);
  }
}

void ModifyParametersDefinition::Defaults() {
  if (section) {
    section->ComputeProperties();
    section->EnteredProperties = false;
  } else {
    SectionFlyweightFactory::Instance()->DefaultFactors.assign(kCount, 1.0);
  }
  ShowParameters();
}

bool ModifyParametersDefinition::Ok() {
  std::array<double, kCount> readProperties{};
  std::array<double, kCount> readFactors{};
  bool complete = true;
  for (int k = 0; k < kCount && complete; ++k) {
    complete = factors[k].Read(readFactors[k]);
    // Held as a saved file keeps them: a shape section's solver line
    // multiplies them into the properties computed from its dimensions.
    readFactors[k] = FileRounded(readFactors[k]);
    if (complete && section) complete = properties[k].Read(readProperties[k]);
  }
  if (!complete) {
    UserPort::Current().Notify("Input error!");
    return false;
  }
  if (section) {
    std::vector<double>& stored = EightFactors(section->Factors);
    std::vector<double>& values = EightValues(section->Properties, 0.0);
    // An edit left as shown reads back its value exactly, so a property
    // that differs was typed: the section then keeps the eight values as
    // given instead of those computed from its dimensions, held as a saved
    // file keeps them, so that the project read back gives the solver the
    // same section line.
    bool typed = false;
    for (int k = 0; k < kCount; ++k) typed = typed || readProperties[k] != values[k];
    for (int k = 0; k < kCount; ++k) {
      values[k] = typed ? FileRounded(readProperties[k]) : readProperties[k];
      stored[k] = readFactors[k];
    }
    if (typed) section->EnteredProperties = true;
    UserPort::Current().Notify("Parameters of the section have been modifid successfully!");
  } else {
    std::vector<double>& stored = EightFactors(SectionFlyweightFactory::Instance()->DefaultFactors);
    for (int k = 0; k < kCount; ++k) stored[k] = readFactors[k];
    UserPort::Current().Notify("Parameters have been modifid successfully!");
  }
  return true;
}
