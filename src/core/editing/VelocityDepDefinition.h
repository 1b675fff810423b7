#pragma once

#include <array>
#include <string>

#include "editing/PropertySetDefinition.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"

class SectionFlyweight;

// The logic of the damper property dialog: on top of the shared protocol,
// the model type, the spring given by a section or a stiffness, the damping
// force given by a damper or a bilinear damper law, and the section box
// (filled once, when the dialog is made).
class VelocityDepDefinition : public PropertySetDefinition<VelocityDepPropertiesFactory, VelocityDepProperties> {
 public:
  // Number fields: stiffness; C, eta of the damper; Fr, C1, C2 of the
  // bilinear damper.
  enum Field { kStiffness = 0, kC, kEta, kFr, kC1, kC2, kFieldCount };
  // Items of the model box and of the two "defined by" radios.
  enum Model { kKelvin = 0, kMaxwell = 1 };
  enum Spring { kBySection = 0, kByStiffness = 1 };
  enum Damping { kByDamper = 0, kByBilinearDamper = 1 };

  VelocityDepDefinition();

  // Section tags in registry order, taken once when the dialog is made.
  const std::vector<std::string>& SectionTags() const { return sectionTags; }

  // As the shared protocol; a copy leaves the section box as it is, and a
  // text that names no set is shown in a message.
  void ListChanged(const std::string& text, Action current);

  int ModelIndex() const { return modelIndex; }
  int SpringIndex() const { return springIndex; }
  int DampingIndex() const { return dampingIndex; }
  const std::string& SectionText() const { return sectionText; }
  const std::string& FieldText(int field) const { return fields[field].Text(); }

  void SetModelIndex(int index) { modelIndex = index; }
  void SetSpringIndex(int index) { springIndex = index; }
  void SetDampingIndex(int index) { dampingIndex = index; }
  void SectionChanged(const std::string& text) { sectionText = text; }
  void FieldChanged(int field, const std::string& text) { fields[field].SetText(text); }

 protected:
  void ShowFields(const VelocityDepProperties& set) override;
  // Reads the fields the radios choose; the section is looked up only
  // after every number converted ("Undefined Section!" when it names
  // none: a new set goes on unlinked, an edited one keeps its link).
  std::string ReadFields(const VelocityDepProperties* set) override;
  std::unique_ptr<VelocityDepProperties> MakeSet(const std::string& tag) const override;
  void StoreFields(VelocityDepProperties& set) const override;
  void NotFound(const std::string& text) override;
  // An added or edited set empties the Tag field; so does a deletion.
  void Changed(Action) override { ClearTag(); }

 private:
  std::vector<std::string> sectionTags;
  std::string sectionText = "Define Section";
  std::array<NumberField, kFieldCount> fields;
  int modelIndex = kKelvin;
  int springIndex = kBySection;
  int dampingIndex = kByDamper;
  bool copying = false;
  // What ReadFields took.
  std::array<float, kFieldCount> readNumbers{};
  SectionFlyweight* readSection = nullptr;
};
