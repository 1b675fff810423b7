#pragma once

#include <array>
#include <string>

#include "editing/DefinitionFields.h"

class SectionFlyweight;

// The logic of the modification factors dialog: the eight properties of one
// frame section with its eight modification factors, or, with no section,
// the section registry's eight default factors. The dialog's edits are held
// as texts; OK stores all of them or none.
class ModifyParametersDefinition {
 public:
  static constexpr int kCount = 8;
  // Labels of the eight rows, in the order of the properties.
  static const std::array<const char*, kCount> kLabels;

  ModifyParametersDefinition() = default;

  // The dialog edits this section from now on (not owned); then shows it.
  void SetSection(SectionFlyweight* section);
  SectionFlyweight* Section() const { return section; }
  // Fills the edits: the section's properties and factors, or without a
  // section the registry's default factors and empty property edits.
  void ShowParameters();

  const std::string& PropertyText(int k) const { return properties[k].Text(); }
  const std::string& FactorText(int k) const { return factors[k].Text(); }
  void PropertyChanged(int k, const std::string& text) { properties[k].SetText(text); }
  void FactorChanged(int k, const std::string& text) { factors[k].SetText(text); }

  // "Defaults", at once: a section's properties are recomputed from its
  // dimensions (its factors stay); without a section the default factors
  // become 1. Then everything is shown again.
  void Defaults();

  // OK: reads every edit; when one does not convert shows "Input error!",
  // stores nothing and gives false (the dialog stays open). Otherwise
  // stores all, shows the success text and gives true (the dialog closes).
  // A section whose properties were changed keeps them as entered
  // (EnteredProperties) through saving and reading back.
  bool Ok();

 private:
  SectionFlyweight* section = nullptr;
  std::array<NumberField, kCount> properties;
  std::array<NumberField, kCount> factors;
};
